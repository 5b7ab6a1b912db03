/*
 * Fills a row of labels with a caption, a text or dice strip, a value and a cost, and keeps one
 * spoken line in step with them. A row is made hidden; show starts a filling by resetting the last
 * one, setText or setPicture then fills the middle and places the cost, and setCost and markChosen
 * come after. What changes the reading leads to updateReading, which builds the line afresh from
 * the labels and the words kept beside them. CoachRow holds plain pointers: the widgets belong to
 * their Qt parents.
 */
#include "ui/coach/CoachRow.h"

#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/platform/Look.h"

#include <QAccessibleWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace coach_view {

namespace {

constexpr int RowFontPixels = 16;
// Room for a value, or a cost of a hundred points and more.
constexpr int FigureWidth = 52;

// A row is one line of text to a screen reader, with no parts of its own:
// its caption alone, or its picture alone, would not say what it means.
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(QWidget* row)
        : QAccessibleWidget(row, QAccessible::StaticText)
    {
    }

    // The labels are real child widgets, which the base class would report, so these four answers
    // must agree that there are none.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QLabel* rowLabel(QWidget* row, const QString& name, Qt::Alignment alignment)
{
    // Qualified, because this function's own name hides the page's four-argument one here.
    return coach_view::rowLabel(row, name, alignment, RowFontPixels);
}

} // namespace

QAccessibleInterface* RowWidget::createAccessibleInterface()
{
    return new RowAccessible(this);
}

// Members are initialised in the order of their declaration, so m_widget must stay declared ahead
// of the labels that take it as parent.
CoachRow::CoachRow(QWidget* parent, int captionWidth)
    : m_captionWidth{captionWidth}
    , m_widget{new RowWidget(parent)}
    , m_caption{rowLabel(m_widget, QStringLiteral("Caption"), Qt::AlignLeft)}
    , m_middle{rowLabel(m_widget, QStringLiteral("Middle"), Qt::AlignLeft)}
    , m_picture{rowLabel(m_widget, QStringLiteral("Picture"), Qt::AlignLeft)}
    , m_cost{rowLabel(m_widget, QStringLiteral("Cost"), Qt::AlignRight)}
    , m_value{rowLabel(m_widget, QStringLiteral("Value"), Qt::AlignRight)}
{
    m_widget->setAutoFillBackground(true);
    platform::setColor(m_widget, QPalette::WindowText, palette::CoachInkColor);
    m_caption->setWordWrap(true);
    m_middle->setWordWrap(true);
    m_picture->setFixedSize(StripSize);
    m_cost->setFixedWidth(FigureWidth);
    m_value->setFixedWidth(FigureWidth);
    auto* layout = new QHBoxLayout(m_widget);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    layout->addWidget(m_caption);
    layout->addWidget(m_middle, 1);
    layout->addWidget(m_picture);
    // A shown middle takes the spare width by its factor of 1; while it is hidden this spacer
    // takes it, which keeps the figures at the right.
    layout->addStretch(0);
    m_figures = new QGridLayout;
    m_figures->setSpacing(4);
    m_figures->addWidget(m_value, 0, 1);
    layout->addLayout(m_figures);
    m_widget->hide();
}

// Beside a picture, which makes the row two lines high, the cost lies under
// the value; beside a line of text, before it.
void CoachRow::placeCost(bool underTheValue)
{
    m_figures->removeWidget(m_cost);
    if (underTheValue)
        m_figures->addWidget(m_cost, 1, 1);
    else
        m_figures->addWidget(m_cost, 0, 0);
}

void CoachRow::show(const QString& name, QColor background, const QString& caption, const QString& value,
                    int captionWidth)
{
    // A width given here is not kept: a row made with 120 and shown with 200 goes back to 120 at
    // the next show without one. A row made with 0 would stay at 200.
    if (const int width = captionWidth > 0 ? captionWidth : m_captionWidth; width > 0)
        m_caption->setFixedWidth(width);
    m_widget->setObjectName(name);
    platform::setColor(m_widget, QPalette::Window, background);
    m_caption->setText(caption);
    m_value->setText(value);
    // Reset before clear, which rebuilds the spoken line and would otherwise still call the row
    // the choice made.
    m_chosen = false;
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
    m_cost->clear();
    m_cost->hide();
    m_spokenCost.clear();
    updateReading();
}

void CoachRow::setText(const QString& text)
{
    m_middle->setText(text);
    m_middle->show();
    placeCost(false);
    updateReading();
}

void CoachRow::setPicture(const QPixmap& picture, const QString& text)
{
    m_picture->setPixmap(picture);
    m_pictureWords = text;
    m_picture->show();
    placeCost(true);
    updateReading();
}

// "Caption: what it shows, value, cost 1.80", each part left out when it
// is empty; the lines of a caption or a text read as one.
void CoachRow::updateReading()
{
    QString shown = m_pictureWords;
    // isHidden tells the label's own state; isVisible would also be false while the row or its
    // window is not shown.
    if (!m_middle->isHidden())
        shown = m_middle->text();
    QString line = m_caption->text();
    const auto add = [&line](const QString& part, const QString& separator) {
        if (!part.isEmpty())
            line += (line.isEmpty() ? QString() : separator) + part;
    };
    add(shown, QStringLiteral(": "));
    // The first part after the caption gets the colon: "3" with only a value reads "3: 245.10",
    // with a text between "3: Dues, 245.10".
    add(m_value->text(), shown.isEmpty() ? QStringLiteral(": ") : QStringLiteral(", "));
    add(m_spokenCost, QStringLiteral(", "));
    add(m_chosen ? QStringLiteral("the choice made") : QString(), QStringLiteral(", "));
    m_widget->setAccessibleName(spokenText(line.replace(u'\n', QStringLiteral(", "))));
}

void CoachRow::setChoice(const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice)
{
    if (choice.action.kind == strategy::ActionKind::Fix)
        setText(boxText(choice));
    else
        setPicture(QPixmap::fromImage(drawDiceStrip(faceSheet, dice, choice.action.rethrow)),
                   diceStripText(dice, choice.action.rethrow));
}

// The order matters: show wipes the row, setChoice gives the cost its cell, and setCost fills it.
// With best at 245.10, a choice worth 243.30 costs 1.80.
void CoachRow::showOption(int rank, const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice,
                          double best)
{
    show(QStringLiteral("Option%1").arg(rank), palette::rowColor(rank), QString::number(rank),
         valueText(choice.expectedTotal));
    setChoice(faceSheet, dice, choice);
    setCost(best - choice.expectedTotal);
}

void CoachRow::setCost(double cost)
{
    m_cost->setText(costText(cost));
    m_cost->show();
    // A negative cost is spoken as zero, while costText above gets it as it is.
    m_spokenCost = QStringLiteral("cost ") + valueText(std::max(cost, 0.0));
    updateReading();
}

void CoachRow::keepPictureHeight()
{
    const QMargins margins = m_widget->layout()->contentsMargins();
    m_widget->setMinimumHeight(StripSize.height() + margins.top() + margins.bottom());
}

// Holds until the next show, which sets the background and the mark anew; clear leaves both.
void CoachRow::markChosen()
{
    platform::setColor(m_widget, QPalette::Window, palette::ChosenRowColor);
    m_chosen = true;
    updateReading();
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
        // The reference is good only until the next emplace_back, which may move the rows; their
        // widgets stay where they are.
        CoachRow& row = rows.emplace_back(parent, captionWidth);
        // The size already counts the new row, so colours start from 1 in an empty vector and
        // carry on after rows made earlier.
        row.show(QString::fromUtf16(design.name), palette::rowColor(static_cast<int>(rows.size())),
                 QString::fromUtf16(design.caption), QString());
        layout.addWidget(row.widget());
    }
}

} // namespace coach_view
