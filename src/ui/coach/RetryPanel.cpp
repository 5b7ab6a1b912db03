/*
 * Puts a decision from a game before the player again, takes a new answer and shows how it
 * compares with the best choice. pose stores the exercise, drops the last grade and fills in the
 * position and the open boxes. throwMarked or chooseBox makes an action of the player's input, and
 * answer has it graded, locks the input and turns to the answer page. m_grade is the state they
 * share: empty while the question is open, set once it is answered. pose has to come before any
 * input, as the answer is graded against the stored exercise. The explanation may come later than
 * the grade, and is then filled in.
 */
#include "ui/coach/RetryPanel.h"

#include "art/DieFaceSheet.h"
#include "core/game/Sheet.h"
#include "ui/Palette.h"
#include "ui/coach/CoachPage.h"
#include "ui/coach/CoachTexts.h"
#include "ui/coach/DiceStrip.h"
#include "ui/coach/ExplanationSource.h"
#include "ui/coach/ExplanationView.h"
#include "ui/desk/Spoken.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Appearing.h"
#include "ui/platform/Look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace coach_view {

namespace {

constexpr int DieMargin = 6;
// The margin lies on both sides of the face and has to hold the ring, which reaches 4 of its 6
// pixels outwards.
constexpr int DieBox = art::FaceSize + 2 * DieMargin;
constexpr int TextPixels = 16;
constexpr int VerdictCaptionWidth = 90;
constexpr int ChoicesWidth = 440;
constexpr int PositionWidth = 500;
constexpr int VisibleBoxes = 11;
// The top five, and the player's choice below them.
constexpr int TopRows = static_cast<int>(TopChoiceCount) + 1;

// The columns of the top five, in order.
enum Column { RankColumn, ChoiceColumn, ValueColumn, CostColumn, ColumnCount };
constexpr const char16_t* ColumnHeaders[ColumnCount] = {u"Rank", u"Choice", u"Expected total", u"Cost"};

// By VerdictRow.
constexpr RowDesign VerdictRows[] = {
    {u"YourChoice", u"Your choice"},
    {u"BestChoice", u"Best"},
    {u"AnswerCost", u"Cost"},
    {u"InTheGame", u"In the game"},
};

// The totals under the sheet's boxes, as the sheet names them.
enum SheetTotal { NumberRaw, Bonus, VelmoTotal, GameTotal, SheetTotalCount };
constexpr const char16_t* SheetTotalCaptions[SheetTotalCount] = {u"Total", u"Bonus", u"Velmo Section Total",
                                                                 u"Game Total"};

// One die of the position, at the desk's size on the board's green: a
// check box, checked while it is marked to be thrown again, which shows
// the desk's ring. The whole square takes the click.
class DieToggle : public QCheckBox
{
public:
    DieToggle(int slot, QWidget* parent)
        : QCheckBox(parent)
    {
        setObjectName(QStringLiteral("Die%1").arg(slot));
        setFixedSize(DieBox, DieBox);
    }

    // The face is a picture painted by hand, so the accessible name has to change with it: a
    // screen reader has nothing else to tell the die by.
    void setFace(const QImage& faceSheet, int face)
    {
        m_face = faceSheet.copy(QRect(art::faceOrigin(face), QSize(art::FaceSize, art::FaceSize)));
        setAccessibleName(desk::spoken::die(face, u", "));
        update();
    }

protected:
    // The base class takes clicks on its indicator and label, which this widget never paints.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette::BoardColor);
        const QRect square(DieMargin, DieMargin, art::FaceSize, art::FaceSize);
        // As on the desk, one pixel of board lies between the die and its ring.
        if (isChecked()) {
            // Filled from the outside in: the mark colour reaches 4 pixels beyond the face, and
            // the board covers it again up to 1 pixel, which leaves a ring 3 pixels wide. The face
            // comes last, over the middle.
            painter.fillRect(square.adjusted(-4, -4, 4, 4), palette::MarkColor);
            painter.fillRect(square.adjusted(-1, -1, 1, 1), palette::BoardColor);
        }
        painter.drawImage(square.topLeft(), m_face);
        // The base class's painting is replaced as a whole, its focus mark too, so the focus has
        // to be shown here.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), FocusFramedPanel::FrameWidth));
            painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QImage m_face;
};

QString rankCell(int rank, bool yours)
{
    return yours ? QStringLiteral("%1 (yours)").arg(rank) : QString::number(rank);
}

} // namespace

// The explanation source is a QObject, which cannot be copied: it is held by reference and has to
// outlive the panel.
RetryPanel::RetryPanel(const coach::Valuation& valuation, QImage faceSheet, ExplanationSource& explanations,
                       QWidget* parent)
    : QWidget(parent)
    , m_valuation{valuation}
    , m_faceSheet{std::move(faceSheet)}
    , m_explanations{explanations}
{
    setObjectName(QStringLiteral("Retry"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The choices below the position where the window is too narrow for both.
    auto* parts = new SideBySideOrStacked(this, 12);
    addPosition(*parts);
    addChoices(*parts);
    layout->addWidget(parts);

    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        // The codes of the digit keys follow each other, so slot 3 gets Qt::Key_0 + 3, which is
        // Qt::Key_3.
        auto* key = new QShortcut(QKeySequence(Qt::Key_0 + slot), this);
        // The digits work wherever the focus is within the panel, in the list of boxes too, and
        // keep their other uses outside it.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, slot] {
            // toggle() turns a disabled check box as well, so the key has to test for itself: the
            // dice are disabled when no roll is left and after the answer.
            if (!m_dice[static_cast<std::size_t>(slot - 1)]->isEnabled())
                return;
            toggleDie(slot);
            // The die may not have the focus, whose change a screen reader would say.
            const int face = m_exercise->decision.position.dice[slot];
            platform::announce(this, desk::spoken::mark(face, m_dice[static_cast<std::size_t>(slot - 1)]->isChecked()));
        });
    }
    // While the question is open there is nothing to do, and showExplanation could not run without
    // a grade: answer asks for the explanation itself. Once answered, the page may still show that
    // the explanation is being worked out, and this puts the text in its place.
    connect(&m_explanations, &ExplanationSource::ready, this, [this] {
        if (!m_grade)
            return;
        showExplanation();
        platform::announce(this, m_explanation->reading());
    });
    // Asked for after the connection is made, so that a ready emitted during this very call would
    // still be heard.
    m_explanations.want();
}

// The position: its heading, the dice with the throw, and the sheet.
void RetryPanel::addPosition(SideBySideOrStacked& layout)
{
    m_position = new FocusFramedPanel(this, QStringLiteral("Position"), QStringLiteral("The position"), PositionWidth);
    QVBoxLayout& column = m_position->column();
    column.setSpacing(4);
    m_heading = headingLabel(m_position, QStringLiteral("Heading"));
    column.addWidget(m_heading);
    addDice(column);
    addSheet(column);
    column.addStretch(1);
    layout.add(m_position, [] { return PositionWidth; });
}

void RetryPanel::addDice(QVBoxLayout& column)
{
    auto* dice = new QHBoxLayout;
    dice->setSpacing(0);
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        auto* die = new DieToggle(slot, m_position);
        // toggled, unlike clicked, also comes when the code turns the die, as the digit keys and
        // pose do, so Throw follows the marks however they change.
        connect(die, &QCheckBox::toggled, this, &RetryPanel::updateThrow);
        // Slots count from 1 and this list from 0: the die of slot 1 is at index 0, hence the slot
        // - 1 at each access.
        m_dice.push_back(die);
        dice->addWidget(die);
    }
    dice->addStretch(1);
    column.addLayout(dice);

    auto* throwRow = new QHBoxLayout;
    m_throw = pageButton(m_position, QStringLiteral("Throw"), QStringLiteral("Throw"), TextPixels);
    connect(m_throw, &QPushButton::clicked, this, &RetryPanel::throwMarked);
    throwRow->addWidget(m_throw);
    m_diceHint = textLabel(m_position, QStringLiteral("DiceHint"));
    throwRow->addWidget(m_diceHint, 1);
    column.addLayout(throwRow);
}

// The sheet as it stood: each box with its score once fixed, in two
// columns as the sheet has its two sections, and the totals under them.
void RetryPanel::addSheet(QVBoxLayout& column)
{
    auto* sections = new QHBoxLayout;
    sections->setSpacing(4);
    QVBoxLayout* const columns[] = {new QVBoxLayout, new QVBoxLayout};
    // The Velmo Section's names are the longer.
    for (const auto& [sectionColumn, stretch] : {std::pair{columns[0], 2}, std::pair{columns[1], 3}}) {
        sectionColumn->setSpacing(0);
        sections->addLayout(sectionColumn, stretch);
    }
    // Captions wide enough for the longest name, so that none wraps.
    constexpr int captionWidths[] = {120, 210};
    // The rows are kept in the order they are added, whichever column they stand in: first the
    // boxes by their index, then the totals in the order of SheetTotal. showSheet and
    // positionReading find a total at SheetBoxCount + total, so a row added in between would shift
    // them.
    const auto addRow = [&](int section) -> CoachRow& {
        CoachRow& row = m_sheetRows.emplace_back(m_position, captionWidths[section]);
        columns[section]->addWidget(row.widget());
        return row;
    };
    for (int index = 0; index < game::SheetBoxCount; ++index)
        addRow(game::inNumberSection(index) ? 0 : 1)
            .show(QStringLiteral("Sheet%1").arg(index + 1), palette::rowColor(game::boxAt(index).box),
                  QLatin1String(game::boxName(index)), QString());
    // Each column ends with its totals; the Game Total goes under the Number Section's.
    for (int total = 0; total < SheetTotalCount; ++total) {
        const QString caption = QString::fromUtf16(SheetTotalCaptions[total]);
        // The object name is the caption without its spaces, "SheetVelmoSectionTotal" for "Velmo
        // Section Total". remove() edits in place, so it works on a copy and the caption shown
        // keeps its spaces.
        addRow(total == VelmoTotal ? 1 : 0)
            .show(QStringLiteral("Sheet") + QString(caption).remove(u' '),
                  total == GameTotal ? palette::GameTotalColor : palette::TotalColor, caption, QString());
    }
    for (QVBoxLayout* const sectionColumn : columns)
        sectionColumn->addStretch(1);
    column.addLayout(sections);
}

// The choices: the open boxes with their scores, and in their place once
// answered, the answer. Both take the same room, so that the window keeps
// its size.
void RetryPanel::addChoices(SideBySideOrStacked& layout)
{
    m_choices = new QStackedWidget(this);
    m_choices->setObjectName(QStringLiteral("Choices"));
    auto* boxesPage = new QWidget(m_choices);
    auto* column = new QVBoxLayout(boxesPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_choicesHeading = headingLabel(boxesPage, QStringLiteral("ChoicesHeading"));
    column->addWidget(m_choicesHeading);
    m_boxes = new QListWidget(boxesPage);
    m_boxes->setObjectName(QStringLiteral("OpenBoxes"));
    m_boxes->setAccessibleName(QStringLiteral("Open boxes"));
    m_boxes->setFont(platform::comicItalic(TextPixels));
    m_boxes->setFixedWidth(ChoicesWidth);
    // One and a half times the font's height for each box. The division comes last, so that the
    // half is rounded once for the whole list: a height of 21 gives 11 * 21 * 3 / 2 = 346, where
    // rounding each row first would give 341.
    m_boxes->setMinimumHeight(VisibleBoxes * m_boxes->fontMetrics().height() * 3 / 2);
    platform::setColor(m_boxes, QPalette::Base, palette::OddRowColor);
    platform::setColor(m_boxes, QPalette::Text, palette::CoachInkColor);
    platform::setColor(m_boxes, QPalette::Highlight, palette::ChosenRowColor);
    platform::setColor(m_boxes, QPalette::HighlightedText, palette::CoachInkColor);
    // The list passes Enter on to its parent after handling it, and the panel's keyPressEvent
    // would take it for Throw. The filter sees the key first.
    m_boxes->installEventFilter(this);
    // A single click is the answer, with no step to confirm it.
    connect(m_boxes, &QListWidget::itemClicked, this, &RetryPanel::chooseBox);
    column->addWidget(m_boxes);
    column->addStretch(1);
    // Added first, the boxes are page 0, the number by which showOpenBoxes returns to them.
    m_choices->addWidget(boxesPage);
    addAnswer();
    layout.add(m_choices, [] { return ChoicesWidth; }, Qt::AlignTop);
}

void RetryPanel::addAnswer()
{
    m_answer = new FocusFramedPanel(m_choices, QStringLiteral("Answer"), QStringLiteral("Your answer"), ChoicesWidth);
    QVBoxLayout* const rows = &m_answer->column();
    rows->setSpacing(0);
    addDesignedRows(m_verdict, VerdictRows, m_answer, *rows, VerdictCaptionWidth);
    // As high as the dice a choice may show.
    for (const CoachRow& row : m_verdict)
        row.widget()->setMinimumHeight(StripSize.height() + 2);
    QLabel* const explanationHeading = headingLabel(m_answer, QStringLiteral("ExplanationHeading"));
    explanationHeading->setText(QStringLiteral("Why"));
    rows->addWidget(explanationHeading);
    m_explanation = new ExplanationView(m_answer, QStringLiteral("Yours"));
    rows->addWidget(m_explanation);
    QLabel* const topHeading = headingLabel(m_answer, QStringLiteral("TopFiveHeading"));
    topHeading->setText(QStringLiteral("Top five"));
    rows->addWidget(topHeading);
    m_topFive = new QTableWidget(0, ColumnCount, m_answer);
    styleTable(*m_topFive, QStringLiteral("TopFive"));
    m_topFive->setAccessibleName(QStringLiteral("Top five"));
    m_topFive->setSelectionMode(QAbstractItemView::NoSelection);
    for (int column = 0; column < ColumnCount; ++column)
        m_topFive->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromUtf16(ColumnHeaders[column])));
    m_topFive->horizontalHeader()->setStretchLastSection(false);
    m_topFive->horizontalHeader()->setSectionResizeMode(ChoiceColumn, QHeaderView::Stretch);
    m_topFive->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_topFive->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bars are off, so the height has to hold the header, all the rows and the frame
    // above and below. With a header of 28, rows of 24 and a frame of 1, six rows make 28 + 144 +
    // 2 = 174. It stays the same when fewer rows are filled.
    m_topFive->setFixedHeight(m_topFive->horizontalHeader()->sizeHint().height()
                              + m_topFive->verticalHeader()->defaultSectionSize() * TopRows + 2 * m_topFive->frameWidth());
    rows->addWidget(m_topFive);
    rows->addStretch(1);
    m_choices->addWidget(m_answer);
}

// Starts a new question, over an answered one too: what answer locked is opened again here and in
// showOpenBoxes. The steps fill the widgets first and move the focus last, so that a screen reader
// comes to the new position and not to the one before.
void RetryPanel::pose(const coach::Exercise& exercise)
{
    m_exercise = exercise;
    // Dropped before the dice are touched: unmarking a die runs updateThrow, which reads the
    // grade.
    m_grade.reset();
    const strategy::Position& position = exercise.decision.position;
    m_heading->setText(QStringLiteral("Turn %1, roll %2: %3")
                           .arg(exercise.decision.turn)
                           .arg(position.roll())
                           .arg(rollsLeftText(position.rollsLeft)));
    const bool canThrow = position.rollsLeft > 0;
    for (int slot = 1; slot <= rules::DiceCount; ++slot) {
        auto* die = static_cast<DieToggle*>(m_dice[static_cast<std::size_t>(slot - 1)]);
        die->setFace(m_faceSheet, position.dice[slot]);
        die->setChecked(false);
        // With no roll left the dice cannot be marked and Throw is hidden, which leaves scoring a
        // box as the one way to answer.
        die->setEnabled(canThrow);
    }
    m_throw->setVisible(canThrow);
    m_diceHint->setText(canThrow ? QStringLiteral("Mark the dice to throw again (1 to 5), then Throw (Enter).")
                                 : QStringLiteral("No roll is left: score a box."));
    // Called outright as well, since a die that was not marked emits nothing when it is unmarked.
    updateThrow();
    showSheet();
    showOpenBoxes();
    // The reading is put together from the heading and the rows of the sheet, so it has to follow
    // their filling.
    m_position->setAccessibleDescription(positionReading());
    m_position->setFocus();
    // If the panel had the focus already, setFocus changes nothing and no focus event tells of the
    // new description.
    platform::retellFocused(*m_position);
}

void RetryPanel::showSheet()
{
    const coach::Exercise& exercise = *m_exercise;
    for (int index = 0; index < game::SheetBoxCount; ++index) {
        // fixedBefore is searched by box index, and a box not found in it is open. A box fixed
        // with no points is found and shows "0", so the two stay apart.
        const auto fixed = std::ranges::find(exercise.fixedBefore, index, &coach::FixedBox::box);
        const bool isFixed = fixed != exercise.fixedBefore.end();
        m_sheetRows[static_cast<std::size_t>(index)].show(
            QStringLiteral("Sheet%1").arg(index + 1), palette::rowColor(game::boxAt(index).box),
            QLatin1String(game::boxName(index)), isFixed ? QString::number(fixed->score) : QStringLiteral("open"));
    }
    const strategy::Position& position = exercise.decision.position;
    const game::Totals totals = game::totalsOf(position.numberTotal, position.velmoTotal);
    // In the order of SheetTotal, which the loop below relies on. The bonus is what the Number
    // Section's total has beyond its raw sum: a raw 60 in a total of 95 would show as 35.
    const int values[SheetTotalCount] = {totals.NumberRaw, totals.NumberTotal - totals.NumberRaw, totals.VelmoTotal,
                                         totals.GameTotal};
    for (int total = 0; total < SheetTotalCount; ++total)
        m_sheetRows[static_cast<std::size_t>(game::SheetBoxCount + total)].setValue(QString::number(values[total]));
}

void RetryPanel::showOpenBoxes()
{
    const strategy::Position& position = m_exercise->decision.position;
    // Taken from the dice as they lie, so the number beside a box is what scoring it now would
    // bring, even while rolls are left.
    const rules::Potentials potentials = rules::evaluateHand(position.dice);
    m_boxes->clear();
    for (int index = 0; index < game::SheetBoxCount; ++index) {
        if (strategy::isFixed(position.fixed, index))
            continue;
        const QString text = QStringLiteral("%1 (%2)").arg(QLatin1String(game::boxName(index))).arg(game::potentialOf(potentials, index));
        auto* item = new QListWidgetItem(text, m_boxes);
        // Fixed boxes are skipped, so the row in the list is not the index of the box: with boxes
        // 0 and 1 fixed, row 0 stands for box 2. chooseBox reads the index from here.
        item->setData(Qt::UserRole, index);
        item->setData(Qt::AccessibleTextRole, spokenText(text));
    }
    // A box is current from the start, so that Enter in the list has one to score.
    m_boxes->setCurrentRow(0);
    m_boxes->setEnabled(true);
    m_choicesHeading->setText(position.rollsLeft > 0 ? QStringLiteral("Or score a box") : QStringLiteral("Score a box"));
    m_choices->setCurrentIndex(0);
}

void RetryPanel::toggleDie(int slot)
{
    m_dice[static_cast<std::size_t>(slot - 1)]->toggle();
}

// Throwing no die is no roll: Throw waits for a die marked.
void RetryPanel::updateThrow()
{
    // The dice keep their marks after the answer, so the marks alone would leave Throw enabled
    // then.
    m_throw->setEnabled(!m_grade && std::ranges::any_of(m_dice, &QCheckBox::isChecked));
}

void RetryPanel::throwMarked()
{
    // Enter comes here without passing through the button, so the button's state is tested again:
    // disabled means no die is marked or the question is answered, hidden means no roll is left.
    if (!m_throw->isEnabled() || !m_throw->isVisible())
        return;
    // The last member is the box to score, which has no part in a throw; the marks are filled in
    // slot by slot below.
    strategy::Action action{strategy::ActionKind::Rethrow, {}, 0};
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        action.rethrow[slot] = m_dice[static_cast<std::size_t>(slot - 1)]->isChecked();
    answer(action);
}

void RetryPanel::chooseBox(const QListWidgetItem* item)
{
    // The item is null when the list has no current one. Once there is a grade, a further choice
    // is ignored, so the first answer stands until the next pose.
    if (item && !m_grade)
        answer({strategy::ActionKind::Fix, {}, item->data(Qt::UserRole).toInt()});
}

// Both kinds of answer, a throw and a box, end here. The callers have made sure that the question
// is still open.
void RetryPanel::answer(const strategy::Action& action)
{
    // Set before anything else, since updateThrow and the show methods below read it.
    m_grade = coach::gradeOf(m_valuation, m_exercise->decision.position, action);
    // The dice are disabled but not unmarked, so the throw the player chose stays in sight beside
    // the verdict.
    for (QCheckBox* const die : m_dice)
        die->setEnabled(false);
    updateThrow();
    m_boxes->setEnabled(false);
    // The explanation comes third because it also writes the spoken description of the whole
    // answer, which takes up the rows of the verdict and the reading of the top five.
    showVerdict();
    showTopFive();
    showExplanation();
    m_choices->setCurrentWidget(m_answer);
    // The page has to be the current one by now, as a hidden widget does not receive the focus,
    // and its description is complete by the time it is read.
    m_answer->setFocus();
    platform::announce(this, gradeText());
    emit answered();
    platform::announce(this, m_explanation->reading());
}

void RetryPanel::showVerdict()
{
    const coach::Grade& grade = *m_grade;
    const rules::Dice& dice = m_exercise->decision.position.dice;
    // The rows are used again for each answer, so what the last one left is cleared first. The
    // dice are those of the position, the same for all three choices.
    const auto showChoice = [&](VerdictRow row, const strategy::Choice& choice) {
        m_verdict[row].clear();
        m_verdict[row].setChoice(m_faceSheet, dice, choice);
        m_verdict[row].setValue(valueText(choice.expectedTotal));
    };
    showChoice(Yours, grade.chosen);
    showChoice(Best, grade.best);
    // This choice and its value come from the exercise as it was given, not from the new grade.
    showChoice(InTheGame, m_exercise->decision.chosen);
    CoachRow& cost = m_verdict[Cost];
    platform::setColor(cost.widget(), QPalette::Window, classTint(grade.decisionClass()));
    cost.setText(classText(grade.decisionClass()));
    cost.setValue(valueText(grade.cost()));
}

void RetryPanel::showTopFive()
{
    const coach::Grade& grade = *m_grade;
    // There may be fewer choices than the table has room for, and then all of them are shown.
    const std::size_t shown = std::min(grade.ranked.size(), TopChoiceCount);
    // Ranks count from 1. With five rows shown, a choice ranked 3 is marked among them, while one
    // ranked 17 gets a sixth row of its own, which still says 17.
    const bool yoursBelow = grade.rank > static_cast<int>(shown);
    m_topFive->setRowCount(static_cast<int>(shown) + (yoursBelow ? 1 : 0));
    QStringList read;
    const auto addRow = [&](int row, int rank) {
        // Rank 1 is at index 0 of the ranked choices.
        const strategy::Choice& choice = grade.ranked[static_cast<std::size_t>(rank - 1)];
        const bool yours = rank == grade.rank;
        // The cost is the distance from the best choice: with the best at 247.08, a choice worth
        // 243.87 costs 3.21.
        const QString texts[ColumnCount] = {rankCell(rank, yours), actionText(choice), valueText(choice.expectedTotal),
                                            valueText(grade.best.expectedTotal - choice.expectedTotal)};
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* const item = tableCell(texts[column], column == ChoiceColumn ? Qt::AlignLeft : Qt::AlignRight);
            QFont font = m_topFive->font();
            font.setBold(yours);
            item->setFont(font);
            m_topFive->setItem(row, column, item);
        }
        read << QStringLiteral("%1: %2, %3, cost %4").arg(texts[RankColumn], texts[ChoiceColumn], texts[ValueColumn],
                                                          texts[CostColumn]);
    };
    for (std::size_t rank = 1; rank <= shown; ++rank)
        addRow(static_cast<int>(rank) - 1, static_cast<int>(rank));
    if (yoursBelow)
        addRow(static_cast<int>(shown), grade.rank);
    m_topFive->resizeColumnsToContents();
    m_topFive->horizontalHeader()->setSectionResizeMode(ChoiceColumn, QHeaderView::Stretch);

    // Kept for showExplanation, which may run again when the explanation arrives, without the
    // table being filled anew.
    m_topFiveReading = spokenText(read.join(QStringLiteral(". ")));
}

// Runs at the answer and again at each ready signal that follows while the grade stands. The
// description is written whole each time, because the explanation's text sits in the middle of it.
// The verdict and the top five have to be filled before the first run.
void RetryPanel::showExplanation()
{
    const coach::Grade& grade = *m_grade;
    // Without a value the explanation is not there yet: the view shows the work under way, and the
    // ready signal leads back here.
    if (const std::optional<coach::Explanation> explanation =
            m_explanations.explain(m_exercise->decision.position, grade.chosen.action))
        m_explanation->showExplanation(*explanation);
    else
        m_explanation->showWorking();

    QStringList lines{gradeText()};
    // The Cost row is left out, since gradeText has already told the class and the cost.
    for (const VerdictRow row : {Yours, Best, InTheGame})
        lines << m_verdict[row].widget()->accessibleName();
    lines << QStringLiteral("Why: ") + m_explanation->reading();
    lines << QStringLiteral("Top five: ") + m_topFiveReading;
    // The rank is told among all the ranked choices, not just those in the table.
    lines << QStringLiteral("Your choice ranks %1 of %2").arg(grade.rank).arg(grade.ranked.size());
    m_answer->setAccessibleDescription(lines.join(QStringLiteral(". ")) + u'.');
}

// "Mistake, cost 3.21. Best: keep 6 6 6, 247.08."
QString RetryPanel::gradeText() const
{
    const coach::Grade& grade = *m_grade;
    return spokenText(QStringLiteral("%1, cost %2. Best: %3, %4")
                          .arg(capitalised(classText(grade.decisionClass())), valueText(grade.cost()), actionText(grade.best), valueText(grade.best.expectedTotal)));
}

// The position in words: the heading, the dice, the boxes fixed and open,
// the totals, and what the player may do.
QString RetryPanel::positionReading() const
{
    const coach::Exercise& exercise = *m_exercise;
    const strategy::Position& position = exercise.decision.position;
    QStringList dice;
    for (int slot = 1; slot <= rules::DiceCount; ++slot)
        dice << desk::spoken::die(position.dice[slot]);
    QStringList fixed;
    for (const coach::FixedBox& box : exercise.fixedBefore)
        fixed << QStringLiteral("%1 %2").arg(QLatin1String(game::boxMeaning(game::boxAt(box.box)))).arg(box.score);
    QStringList totals;
    for (int total = 0; total < SheetTotalCount; ++total)
        totals << m_sheetRows[static_cast<std::size_t>(game::SheetBoxCount + total)].widget()->accessibleName();
    const QStringList lines{
        m_heading->text(),
        QStringLiteral("Dice: ") + dice.join(QStringLiteral(", ")),
        QStringLiteral("Fixed: ") + (fixed.isEmpty() ? QStringLiteral("none") : fixed.join(QStringLiteral(", "))),
        totals.join(QStringLiteral(", ")),
        position.rollsLeft > 0
            ? QStringLiteral("Mark the dice to throw again with the keys 1 to 5 and press Enter, or score an open box")
            : QStringLiteral("Score an open box"),
    };
    return lines.join(QStringLiteral(". ")) + u'.';
}

void RetryPanel::keyPressEvent(QKeyEvent* event)
{
    // Return is the key of the main block, Enter that of the number pad.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The key counts as handled even when no die is marked and throwMarked does nothing, so it
    // does not go on to the window around the panel. With no roll left, or after the answer, it
    // does go on.
    if (enter && !m_grade && m_throw->isVisible()) {
        throwMarked();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Enter in the list scores its current box, and goes no further.
bool RetryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseBox(m_boxes->currentItem());
            // Returning true ends the event here, whether or not chooseBox took the box, so
            // neither the list nor the panel sees the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace coach_view
