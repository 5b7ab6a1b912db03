#pragma once

#include "core/strategy/Advice.h"
#include "ui/platform/Accessible.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <span>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QImage;
class QLabel;
class QPixmap;

namespace coach_view {

// The widget of a row, which a screen reader reads as one line.
class RowWidget : public QWidget, public platform::AccessibleWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QAccessibleInterface* createAccessibleInterface() override;
};

// One line of the coach's window, in the sheet's colours: a caption, then a
// text or a picture, then a value, with what the choice shown costs against
// the best one beside it or, by a picture, under it. The rows are made once and filled anew
// at each refresh. Texts and pictures have labels of their own: a label
// that wraps its text would not tell its layout the height of a picture.
// A screen reader reads the row as one line, "Best keep: star, star, 6;
// throw slots 2 and 3, 245.10, cost 0.00", rather than its labels one by one.
class CoachRow
{
public:
    // A hidden row whose caption takes captionWidth, or as much as its text
    // needs when that is 0.
    CoachRow(QWidget* parent, int captionWidth);

    QWidget* widget() const { return m_widget; }

    // Shows the row with a caption and a value and nothing between them.
    // The name tells the row to whoever reads the window, screen readers and
    // tests; captionWidth, when given, replaces the row's own.
    void show(const QString& name, QColor background, const QString& caption, const QString& value,
              int captionWidth = 0);
    void hide();

    // Takes the text or picture and the cost away, leaving the caption and the value.
    void clear();
    void setText(const QString& text);
    // A strip of dice, with the words a screen reader reads for it.
    void setPicture(const QPixmap& picture, const QString& text);
    // A box with its score, or the dice with those the choice throws again ringed.
    void setChoice(const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice);
    void setValue(const QString& value);
    // What the choice shown costs against the best one.
    void setCost(double cost);
    // The choice ranked so among others, the best of them worth best: its
    // rank, what it is, its cost and its value.
    void showOption(int rank, const QImage& faceSheet, const rules::Dice& dice, const strategy::Choice& choice,
                    double best);
    // Tints the row as the choice that was made, and says so to a screen reader.
    void markChosen();
    // Keeps the row as high as a row of dice also while it shows a box, so
    // that what lies below it stays where it is from one choice to the next.
    void keepPictureHeight();
    // A value that is read on its own, by a name of its own.
    void nameValue(const QString& name);

private:
    // Tells screen readers the row's line anew.
    void updateReading();
    void placeCost(bool underTheValue);

    int m_captionWidth{};
    RowWidget* m_widget{};
    QLabel* m_caption{};
    QLabel* m_middle{};
    QLabel* m_picture{};
    QLabel* m_cost{};
    QLabel* m_value{};
    QGridLayout* m_figures{};
    QString m_pictureWords;
    QString m_spokenCost;
    bool m_chosen{};
};

// A row as a window designs it: the name it is known by, and its caption.
struct RowDesign
{
    const char16_t* name;
    const char16_t* caption;
};

// Makes a row of each design in the parent, shown with its caption and no
// value yet, in the sheet's alternating colours, and adds it to the layout.
void addDesignedRows(std::vector<CoachRow>& rows, std::span<const RowDesign> designs, QWidget* parent,
                     QBoxLayout& layout, int captionWidth);

// How many choices the coach ranks after a roll with a roll left.
inline constexpr std::size_t TopChoiceCount = 5;

} // namespace coach_view
