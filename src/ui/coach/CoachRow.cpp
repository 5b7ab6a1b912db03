#include "ui/coach/CoachRow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/platform/Look.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>


namespace coach_view {

namespace {

constexpr int RowFontPixels = 16;
constexpr int ValueWidth = 56;

// A row is one line of text to a screen reader, with no parts of its own:
// its caption alone, or its picture alone, would not say what it means.
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(QWidget* row)
        : QAccessibleWidget(row, QAccessible::StaticText)
    {
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QLabel* rowLabel(QWidget* parent, const QString& name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(platform::comicItalic(RowFontPixels));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

QAccessibleInterface* RowWidget::createAccessibleInterface()
{
    return new RowAccessible(this);
}

CoachRow::CoachRow(QWidget* parent, int captionWidth)
    : m_captionWidth{captionWidth}
    , m_widget{new RowWidget(parent)}
    , m_caption{rowLabel(m_widget, QStringLiteral("Caption"), Qt::AlignLeft)}
    , m_middle{rowLabel(m_widget, QStringLiteral("Middle"), Qt::AlignLeft)}
    , m_picture{rowLabel(m_widget, QStringLiteral("Picture"), Qt::AlignLeft)}
    , m_value{rowLabel(m_widget, QStringLiteral("Value"), Qt::AlignRight)}
{
    m_widget->setAutoFillBackground(true);
    platform::setColor(m_widget, QPalette::WindowText, palette::OpenFontColor);
    m_caption->setWordWrap(true);
    m_middle->setWordWrap(true);
    m_picture->setFixedSize(StripSize);
    m_value->setFixedWidth(ValueWidth);
    auto* layout = new QHBoxLayout(m_widget);
    layout->setContentsMargins(6, 1, 6, 1);
    layout->setSpacing(4);
    layout->addWidget(m_caption);
    layout->addWidget(m_middle, 1);
    layout->addWidget(m_picture);
    layout->addStretch(0);
    layout->addWidget(m_value);
    m_widget->hide();
}

void CoachRow::show(const QString& name, QColor background, const QString& caption, const QString& value,
                    int captionWidth)
{
    if (const int width = captionWidth > 0 ? captionWidth : m_captionWidth; width > 0)
        m_caption->setFixedWidth(width);
    m_widget->setObjectName(name);
    platform::setColor(m_widget, QPalette::Window, background);
    m_caption->setText(caption);
    m_value->setText(value);
    clear();
    m_widget->show();
}

void CoachRow::hide()
{
    m_widget->setObjectName(QString());
    m_widget->hide();
}

void CoachRow::clear()
{
    m_middle->clear();
    m_middle->hide();
    m_picture->clear();
    m_picture->hide();
    m_pictureWords.clear();
    updateReading();
}

void CoachRow::setText(const QString& text)
{
    m_middle->setText(text);
    m_middle->show();
    updateReading();
}

void CoachRow::setPicture(const QPixmap& picture, const QString& text)
{
    m_picture->setPixmap(picture);
    m_pictureWords = text;
    m_picture->show();
    updateReading();
}

// "Caption: what it shows, value", each part left out when it is empty.
void CoachRow::updateReading()
{
    QString shown = m_pictureWords;
    if (!m_middle->isHidden())
        shown = m_middle->text().replace(u'\n', QStringLiteral(", "));
    QString line = m_caption->text();
    const auto add = [&line](const QString& part, const QString& separator) {
        if (!part.isEmpty())
            line += (line.isEmpty() ? QString() : separator) + part;
    };
    add(shown, QStringLiteral(": "));
    add(m_value->text(), shown.isEmpty() ? QStringLiteral(": ") : QStringLiteral(", "));
    m_widget->setAccessibleName(spokenText(line));
}

void CoachRow::setChoice(const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        setText(boxText(choice));
    else
        setPicture(QPixmap::fromImage(drawDiceStrip(faceSheet, dice, choice.action.rethrow)),
                   diceStripText(dice, choice.action.rethrow));
}

void CoachRow::showOption(int rank, const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice)
{
    show(QStringLiteral("Option%1").arg(rank), palette::rowColor(rank), QString::number(rank),
         valueText(choice.expectedTotal));
    setChoice(faceSheet, dice, choice);
}

void CoachRow::setValue(const QString& value)
{
    m_value->setText(value);
    updateReading();
}

void CoachRow::nameValue(const QString& name)
{
    m_value->setObjectName(name);
}

void addDesignedRows(std::vector<CoachRow>& rows, std::span<const RowDesign> designs, QWidget* parent,
                     QBoxLayout& layout, int captionWidth)
{
    for (const RowDesign& design : designs) {
        CoachRow& row = rows.emplace_back(parent, captionWidth);
        row.show(QString::fromUtf16(design.name), palette::rowColor(static_cast<int>(rows.size())),
                 QString::fromUtf16(design.caption), QString());
        layout.addWidget(row.widget());
    }
}

} // namespace coach_view
