#pragma once

#include "core/coach/Explanation.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace coach_view {

class RowWidget;

// An explanation as the coach's windows show it: the sentence of the
// choice made, and a table of what it expects beside what the choice its
// sentence weighs it against expects (the best, or the next best when it
// is the best itself): the score so far, the open boxes that differ most,
// the other open boxes together, the Number Section's bonus and the chance
// of each of its bands. Each column adds up to its choice's expected final
// total, the bonus's chances apart. Until the explanation can be given it
// says that it is being worked out, keeping the table's room.
class ExplanationView : public QWidget
{
    Q_OBJECT

public:
    // The boxes of the table; the sentence names at most as many.
    static constexpr int BoxesShown = coach::DifferencesThatMatter.mostNamed;

    // The choice made is headed so in its column: "Chosen", "Yours".
    ExplanationView(QWidget* parent, const QString& chosenHeading);

    void showWorking();
    void showExplanation(const coach::Explanation& explanation);
    // Neither: the view holds nothing.
    void clear();

    // What a screen reader reads of it: the sentence, then each row of the
    // table as a line, the boxes by the names they mean, the last without
    // a full stop; or that it is being worked out.
    QString reading() const;

private:
    // A row of the table: a caption and a figure for each column.
    struct Row
    {
        RowWidget* widget{};
        QLabel* caption{};
        QLabel* chosen{};
        QLabel* against{};
    };
    // The rows, top to bottom.
    enum RowIndex : std::size_t {
        Heading,
        ScoreSoFar,
        FirstBox,
        OtherBoxes = FirstBox + BoxesShown,
        Bonus,
        FirstBand,
        RowCount = FirstBand + rules::BonusBandCount
    };

    void addRow(QColor background);
    void setRow(std::size_t index, const QString& caption, const QString& chosen, const QString& against);

    const QString m_chosenHeading;
    QLabel* m_sentence{};
    QWidget* m_table{};
    std::vector<Row> m_rows;  // by RowIndex
};

} // namespace coach_view
