/*
 * Asks the player in a modal dialog whether to go on with a costly choice, and turns the answer
 * into a bool. askBeforeBlunder runs the dialog, whose constructor takes its sentence from
 * question and uses it both on the label and as the spoken description. The cost is only told
 * here, never compared with a limit.
 */
#include "ui/coach/BlunderWarning.h"

#include "ui/coach/CoachTexts.h"
#include "ui/platform/Look.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace coach_view {

namespace {

constexpr int TextPixels = 17;
constexpr int TextWidth = 340;

} // namespace

BlunderWarning::BlunderWarning(const strategy::Choice& chosen, const strategy::Choice& best, double cost,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("BlunderWarning"));
    setWindowTitle(QStringLiteral("A blunder?"));
    const QString text = question(chosen, best, cost);
    setAccessibleDescription(spokenText(text));

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Question"));
    label->setFont(platform::comicItalic(TextPixels));
    label->setWordWrap(true);
    // With the width fixed, the wrapped text alone decides the label's height, and the layout fits
    // the dialog to it.
    label->setFixedWidth(TextWidth);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* const goOn = buttons->addButton(QStringLiteral("Go on"), QDialogButtonBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("GoOn"));
    QPushButton* const takeBack = buttons->addButton(QStringLiteral("Take it back"), QDialogButtonBox::RejectRole);
    takeBack->setObjectName(QStringLiteral("TakeBack"));
    // Enter goes on, as "Shoot" was pressed to; Escape takes the press back.
    goOn->setDefault(true);
    goOn->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString BlunderWarning::question(const strategy::Choice& chosen, const strategy::Choice& best, double cost)
{
    // One arg call with all three texts fills the places in a single pass, so a "%2" within a
    // choice's text would stay as it is.
    return QStringLiteral("%1? It would cost %2 points against the best choice: %3.")
        .arg(capitalised(actionText(chosen)), valueText(cost), actionText(best));
}

bool askBeforeBlunder(QWidget& over, const strategy::Choice& chosen, const strategy::Choice& best, double cost)
{
    BlunderWarning warning(chosen, best, cost, &over);
    // Closing the dialog by its title bar rejects it too, so that gives false just as "Take it
    // back" does.
    return warning.exec() == QDialog::Accepted;
}

} // namespace coach_view
