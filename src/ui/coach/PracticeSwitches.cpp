/*
 * Keeps two check boxes, a settings value and a settings file in step. A box turned by the player
 * goes through takeFromBoxes, which rebuilds the settings from both boxes and emits changed, and
 * then through save, which merges them into the file. rememberIn works the other way, from the
 * file to the boxes, and writes nothing back. Until it has given a file name, save returns at once
 * and the switches work without a file.
 */
#include "ui/coach/PracticeSwitches.h"

#include "core/runtime/SafeFile.h"
#include "ui/coach/CoachPage.h"
#include "ui/platform/Look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace coach_view {

namespace {

constexpr int SwitchFontPixels = 15;

QCheckBox* switchBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setFont(platform::comicItalic(SwitchFontPixels));
    platform::setColor(box, QPalette::WindowText, Qt::white);
    return box;
}

} // namespace

PracticeSwitches::PracticeSwitches(QWidget* parent)
    : QWidget(parent)
    , m_hideAdvice{switchBox(this, QStringLiteral("HideAdvice"), QStringLiteral("Hide the advice until I choose"))}
    , m_warnBeforeBlunder{switchBox(this, QStringLiteral("WarnBeforeBlunder"), QStringLiteral("Warn before a blunder"))}
    , m_trouble{troubleLabel(this, QStringLiteral("SettingsTrouble"), QStringLiteral("Not saved!"))}
{
    setObjectName(QStringLiteral("Practice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_hideAdvice);
    auto* second = new QHBoxLayout;
    second->addWidget(m_warnBeforeBlunder);
    second->addStretch(1);
    second->addWidget(m_trouble);
    layout->addLayout(second);

    for (QCheckBox* box : {m_hideAdvice, m_warnBeforeBlunder})
        connect(box, &QCheckBox::toggled, this, [this] {
            takeFromBoxes();
            save();
        });
}

void PracticeSwitches::rememberIn(const QString& file)
{
    m_file = file;
    const coach::PracticeSettings read = coach::readPracticeSettings(file);
    {
        // Unblocked, the first setChecked could run the toggled handler, which would take the
        // second box's old state and save it to the file just read.
        const QSignalBlocker quietHide(m_hideAdvice);
        const QSignalBlocker quietWarn(m_warnBeforeBlunder);
        m_hideAdvice->setChecked(read.hideAdvice);
        m_warnBeforeBlunder->setChecked(read.warnBeforeBlunder);
    }
    m_saved = read;
    // The blocked boxes told nobody, so the settings are taken and changed is emitted here.
    takeFromBoxes();
}

void PracticeSwitches::takeFromBoxes()
{
    m_settings = {m_hideAdvice->isChecked(), m_warnBeforeBlunder->isChecked()};
    emit changed();
}

void PracticeSwitches::save()
{
    if (m_file.isEmpty())
        return;
    try {
        // When the merge throws, m_saved keeps its old value, so the switch still counts as
        // unsaved at the next change.
        m_saved = coach::mergePracticeSettings(m_file, m_saved, m_settings);
        showTrouble({});
    } catch (const runtime::FileFailure& failure) {
        showTrouble(QStringLiteral("%1: cannot be written (%2)").arg(m_file, failure.reason()));
    }
}

// Told once on the standard error, and beside the switches while it lasts.
void PracticeSwitches::showTrouble(const QString& message)
{
    // The flag is reached through the && for a real message alone, so an empty one does not use up
    // the single report.
    if (!message.isEmpty() && !std::exchange(m_troubleTold, true))
        qWarning("%s", qUtf8Printable(message));
    tellTrouble(*m_trouble, message.isEmpty() ? QString()
                                              : message + QStringLiteral("\nThe switches hold until the program ends."));
}

} // namespace coach_view
