#include "support/ScoresTestSupport.h"

#include "ui/scores/HScore.h"
#include "ui/scores/RankBoardControls.h"
#include "ui/platform/Announce.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

using scores::HiScoreFile;

const QColor BoardColor(251, 224, 155);
const QColor FontColor(207, 99, 10);
const QColor EditColor(253, 239, 204);

struct ControlCase
{
    QString name;
    QRect geometry;
    int fontHeight;
    Qt::Alignment alignment;
    std::optional<QString> text;  // none where the name is the implementer's choice
};

// The board as it was designed, before its first display.
std::vector<ControlCase> designedControls()
{
    const char* const scoreTexts[] = {"382 ", "363 ", "312 ", "286 ", "270 ", "231 ", "183 ", "176 ", "131 ", "20 "};
    std::vector<ControlCase> controls{
        {"MesLbl", {16, 8, 177, 27}, 19, Qt::AlignLeft, "HighScore Best 10"},
        {"OKBtn", {272, 8, 49, 33}, 16, {}, "OK"},
        {"Label28", {16, 48, 47, 23}, 16, Qt::AlignHCenter, "Score"},
        {"Label29", {72, 48, 137, 25}, 18, Qt::AlignHCenter, "Name"},
        {"Label30", {224, 48, 97, 25}, 16, Qt::AlignHCenter, "Date"},
        {"InpNameArea", {184, 0, 145, 25}, 18, {}, ""},
    };
    for (int row = 0; row < 10; ++row) {
        const int top = 80 + 32 * row;
        const QString number = QString::number(row);
        controls.push_back({"HScoreLbl" + number, {16, top, 47, 23}, 19, Qt::AlignRight, scoreTexts[row]});
        controls.push_back({"NameLbl" + number, {72, top, 137, 25}, 18, Qt::AlignLeft, std::nullopt});
        controls.push_back({"DateLbl" + number, {224, top, 97, 25}, 16, Qt::AlignLeft, "2001/01/01"});
    }
    return controls;
}

class RankBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        store.setFileLocator([this](const QString&) { return location(); });
    }

    QString filePath() const { return m_dir.filePath(QStringLiteral("HISCORE.DAT")); }
    scores::HiScoreLocation location() const
    {
        return {HiScoreFile(filePath()), std::nullopt, HiScoreFile(m_dir.filePath(QStringLiteral("data/HISCORE.DAT")))};
    }

    // A display at the end of a game, as the desk runs it, with the board
    // shown but not modal so that the test can go on.
    void showWithTotal(int total)
    {
        store.LoadHiScores(QString());
        store.RecordScore(total, QDate(2024, 3, 5));
        board->prepareDisplay(store, QStringLiteral("Your Score : %1").arg(total));
        showBoard();
    }

    void showBoard()
    {
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    }

    QString nameShown(int row) const { return rank_board::row(*board, row).name.text(); }
    scores::HiScoreTable savedTable() const { return scores::decodeHiScores(scores_test::readFile(filePath())); }
    QLineEdit& edit() const { return rank_board::nameEdit(*board); }
    QPushButton& okButton() const { return rank_board::okButton(*board); }
    bool editShown() const { return !edit().isHidden(); }

    QTemporaryDir m_dir;
    scores::HiScores store;
    std::unique_ptr<TRankBrd> board = std::make_unique<TRankBrd>();
};

// The window as designed: caption, fixed client size, a caption bar without
// buttons or system menu, and the board's colour.
TEST_F(RankBoardTest, WindowIsTheDesignedDialog)
{
    EXPECT_EQ(board->windowTitle(), QStringLiteral("HighScore Best 10"));
    EXPECT_EQ(board->size(), QSize(334, 409));
    EXPECT_EQ(board->minimumSize(), QSize(334, 409));
    EXPECT_EQ(board->maximumSize(), QSize(334, 409));
    const Qt::WindowFlags flags = board->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (const auto hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                            Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags & hint) << hint;

    showBoard();
    const QImage shown = board->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), BoardColor);
    EXPECT_EQ(shown.pixelColor(330, 405), BoardColor);
}

// Every control at its place and size, in italic "Comic Sans MS" of its
// height and the board's font colour, with its designed text.
TEST_F(RankBoardTest, ControlsStandWhereDesigned)
{
    for (const ControlCase& control : designedControls()) {
        SCOPED_TRACE(control.name.toStdString());
        auto* widget = board->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.geometry);
        EXPECT_EQ(widget->font().family(), QStringLiteral("Comic Sans MS"));
        EXPECT_TRUE(widget->font().italic());
        EXPECT_TRUE(QFontInfo(widget->font()).italic());
        EXPECT_EQ(widget->font().pixelSize(), control.fontHeight);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->alignment(), control.alignment | Qt::AlignTop);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), FontColor);
            EXPECT_FALSE(label->autoFillBackground());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), control.text);
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && control.text) {
            EXPECT_EQ(label->text(), *control.text);
        }
    }
    EXPECT_EQ(okButton().palette().color(QPalette::ButtonText), FontColor);
}

// The rows of labels stand top to bottom in the order of the table's rows,
// and the names are the defaults, within their 24 bytes.
TEST_F(RankBoardTest, RankLabelsHoldTheRowsInOrder)
{
    for (int row = 0; row < 10; ++row) {
        const rank_board::RowLabels labels = rank_board::row(*board, row);
        EXPECT_EQ(labels.score.geometry().top(), 80 + 32 * row);
        EXPECT_EQ(labels.name.geometry().top(), 80 + 32 * row);
        EXPECT_EQ(labels.date.geometry().top(), 80 + 32 * row);
        EXPECT_EQ(labels.name.text(), scores::defaultHiScores()[row].Name.text());
        EXPECT_FALSE(labels.name.text().isEmpty());
    }
    EXPECT_EQ(rank_board::shownTable(*board), scores::defaultHiScores());
}

// The name edit: no border, its own background, hidden at design, first in
// the tab order, no input method, named for a screen reader; "OK" is neither
// default nor cancel button.
TEST_F(RankBoardTest, NameEditIsDesignedForTyping)
{
    QLineEdit* edit = &this->edit();
    EXPECT_TRUE(edit->isHidden());
    EXPECT_FALSE(edit->hasFrame());
    EXPECT_EQ(edit->palette().color(QPalette::Base), EditColor);
    EXPECT_EQ(edit->palette().color(QPalette::Text), FontColor);
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(edit->minimumHeight(), edit->maximumHeight());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), QStringLiteral("Your name"));
    EXPECT_FALSE(okButton().isDefault());
    EXPECT_FALSE(okButton().autoDefault());

    showWithTotal(300);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(board->grab().toImage().pixelColor(edit->geometry().topLeft() + QPoint(140, 3)), EditColor);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &okButton());
}

struct EditRowCase
{
    int total;
    int row;
    int top;
};

void PrintTo(const EditRowCase& test, std::ostream* out)
{
    *out << "total " << test.total << " in row " << test.row;
}

class EditOverNewRow : public RankBoardTest, public ::testing::WithParamInterface<EditRowCase>
{};

// The edit lies over the new row's name label, which is empty.
TEST_P(EditOverNewRow, LiesOverTheNameLabel)
{
    showWithTotal(GetParam().total);
    EXPECT_TRUE(editShown());
    EXPECT_TRUE(edit().isEnabled());
    EXPECT_EQ(edit().pos(), QPoint(72, GetParam().top));
    EXPECT_EQ(nameShown(GetParam().row), QString());
    EXPECT_EQ(rank_board::row(*board, GetParam().row).date.text(), QStringLiteral("2024/03/05"));
}

INSTANTIATE_TEST_SUITE_P(RankBoard, EditOverNewRow,
                         ::testing::Values(EditRowCase{500, 0, 80}, EditRowCase{300, 3, 176},
                                           EditRowCase{363, 1, 112}, EditRowCase{20, 9, 368}));

enum class Action { Enter, KeypadEnter, ClickOK, Escape, CloseWindow };

struct NameCase
{
    const char* label;
    QString typed;
    Action action;
    bool stillOpen;
    QString shownName;  // in row 3 afterwards
};

void PrintTo(const NameCase& test, std::ostream* out)
{
    *out << test.label;
}

class NameEntry : public RankBoardTest, public ::testing::WithParamInterface<NameCase>
{
protected:
    void act(Action action)
    {
        switch (action) {
        case Action::Enter: QTest::keyClick(&edit(), Qt::Key_Return); break;
        case Action::KeypadEnter: QTest::keyClick(&edit(), Qt::Key_Enter, Qt::KeypadModifier); break;
        case Action::ClickOK: QTest::mouseClick(&okButton(), Qt::LeftButton); break;
        case Action::Escape: QTest::keyClick(&edit(), Qt::Key_Escape); break;
        case Action::CloseWindow: board->close(); break;
        }
    }
};

// Enter names the row, saves it and leaves the board open; "OK" names it,
// saves it and closes; with nothing typed but blanks neither does anything.
// Escape and closing the window act as "OK". Blanks around a name are not
// kept.
TEST_P(NameEntry, StoresTheNameOnlyWhenOneWasTyped)
{
    const NameCase& test = GetParam();
    showWithTotal(300);
    QTest::keyClicks(&edit(), test.typed);
    act(test.action);

    EXPECT_EQ(board->isVisible(), test.stillOpen);
    EXPECT_EQ(nameShown(3), test.shownName);
    EXPECT_EQ(store.table()[3].Name.text(), test.shownName);
    // The edit stays for as long as no name was stored.
    EXPECT_EQ(editShown(), test.shownName.isEmpty());
    if (!test.shownName.isEmpty()) {
        EXPECT_FALSE(edit().isEnabled());
        EXPECT_EQ(edit().y(), 0);
        EXPECT_EQ(edit().text(), QString());
        EXPECT_EQ(savedTable()[3].Name.text(), test.shownName);
    } else {
        EXPECT_FALSE(QFile::exists(filePath()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RankBoard, NameEntry,
    ::testing::Values(NameCase{"EnterStoresAndStaysOpen", QStringLiteral("Alice"), Action::Enter, true, "Alice"},
                      NameCase{"KeypadEnterStores", QStringLiteral("Alice"), Action::KeypadEnter, true, "Alice"},
                      NameCase{"OKStoresAndCloses", QStringLiteral("Alice"), Action::ClickOK, false, "Alice"},
                      NameCase{"EnterWhileEmptyDoesNothing", QString(), Action::Enter, true, ""},
                      NameCase{"OKWhileEmptyDoesNothing", QString(), Action::ClickOK, true, ""},
                      NameCase{"EscapeWhileEmptyStaysOpen", QString(), Action::Escape, true, ""},
                      NameCase{"EscapeKeepsTheTypedName", QStringLiteral("Alice"), Action::Escape, false, "Alice"},
                      NameCase{"ClosingWhileEmptyStaysOpen", QString(), Action::CloseWindow, true, ""},
                      NameCase{"ClosingKeepsTheTypedName", QStringLiteral("Alice"), Action::CloseWindow, false,
                               "Alice"},
                      NameCase{"ThirtyCharactersKeepTwentyFour", QString(30, QLatin1Char('N')), Action::Enter,
                               true, QString(24, QLatin1Char('N'))},
                      NameCase{"MarkupIsShownAsTyped", QStringLiteral("<b>Bo</b>"), Action::Enter, true,
                               "<b>Bo</b>"},
                      NameCase{"BlanksAroundTheNameAreDropped", QStringLiteral("   Dana V "), Action::Enter, true,
                               "Dana V"},
                      NameCase{"EnterWithOnlyBlanksDoesNothing", QStringLiteral("   "), Action::Enter, true, ""},
                      NameCase{"OKWithOnlyBlanksDoesNothing", QStringLiteral("    "), Action::ClickOK, true, ""},
                      NameCase{"BlankAtTheCutIsDropped", QString(23, QLatin1Char('N')) + QStringLiteral(" Quite"),
                               Action::Enter, true, QString(23, QLatin1Char('N'))}),
    scores_test::ByLabel());

// A name stored with Enter stays when "OK" then closes the board.
TEST_F(RankBoardTest, EnterThenOKCloses)
{
    showWithTotal(300);
    QTest::keyClicks(&edit(), QStringLiteral("Alice"));
    QTest::keyClick(&edit(), Qt::Key_Return);
    ASSERT_TRUE(board->isVisible());
    QTest::mouseClick(&okButton(), Qt::LeftButton);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(board->result(), QDialog::Accepted);
    EXPECT_EQ(nameShown(3), QStringLiteral("Alice"));
}

// Another copy of the game saved 250 while the board showed 300: the name
// saves 300 beside it, and the board shows the table as the file holds it.
TEST_F(RankBoardTest, RowsSavedMeanwhileByAnotherCopyStay)
{
    showWithTotal(300);
    scores_test::saveAsAnotherCopy(location(), 250, QStringLiteral("Other"));
    QTest::keyClicks(&edit(), QStringLiteral("Alice"));
    QTest::mouseClick(&okButton(), Qt::LeftButton);

    EXPECT_FALSE(board->isVisible());
    const scores::HiScoreTable saved = savedTable();
    EXPECT_EQ(saved[3].Name.text(), QStringLiteral("Alice"));
    EXPECT_EQ(saved[4].Name.text(), scores::defaultHiScores()[3].Name.text());
    EXPECT_EQ(saved[6].Name.text(), QStringLiteral("Other"));
    EXPECT_EQ(rank_board::shownTable(*board), rank_board::asShown(saved));
}

// Rows saved meanwhile that leave no room for the new one: the board says
// so and stays open on the table as the file holds it, which keeps the
// other copy's rows; the next "OK" closes it.
TEST_F(RankBoardTest, RowCrowdedOutMeanwhileIsShownAndNotSaved)
{
    showWithTotal(25);
    ASSERT_EQ(store.NewRank(), 9);
    scores_test::saveAsAnotherCopy(location(), 140, QStringLiteral("Other"));
    const QByteArray othersFile = scores_test::readFile(filePath());
    QTest::keyClicks(&edit(), QStringLiteral("Alice"));
    QTest::mouseClick(&okButton(), Qt::LeftButton);

    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(rank_board::message(*board).text(), QStringLiteral("Out of the Best 10"));
    EXPECT_EQ(scores_test::readFile(filePath()), othersFile);
    EXPECT_EQ(rank_board::shownTable(*board), rank_board::asShown(savedTable()));
    EXPECT_FALSE(editShown());
    QTest::mouseClick(&okButton(), Qt::LeftButton);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(scores_test::readFile(filePath()), othersFile);
}

// A board closed in a way the player has no key or button for still saves
// the new row, unnamed.
TEST_F(RankBoardTest, BoardClosedOtherwiseSavesTheRowUnnamed)
{
    showWithTotal(300);
    board->done(QDialog::Rejected);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(savedTable()[3].Score, 300);
    EXPECT_EQ(savedTable()[3].Name.text(), QString());
    EXPECT_FALSE(editShown());
}

// Without a new row there is no edit, and "OK" and Escape close at once.
TEST_F(RankBoardTest, BoardWithoutNewRowClosesAtOnce)
{
    for (const auto close : {+[](TRankBrd& shown) { QTest::mouseClick(&rank_board::okButton(shown), Qt::LeftButton); },
                             +[](TRankBrd& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }}) {
        showWithTotal(19);
        EXPECT_FALSE(editShown());
        EXPECT_NE(QApplication::focusWidget(), &edit());
        close(*board);
        EXPECT_FALSE(board->isVisible());
        EXPECT_EQ(rank_board::shownTable(*board), scores::defaultHiScores());
    }
}

// Without a new row "OK" holds the focus, and Enter and the space bar press
// it, although it is not the board's default button.
TEST_F(RankBoardTest, FocusedOKTakesEnterAndSpace)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        showWithTotal(19);
        ASSERT_EQ(QApplication::focusWidget(), &okButton());
        QTest::keyClick(&okButton(), key);
        EXPECT_FALSE(board->isVisible()) << key;
    }
}

// A table whose rows are out of order is shown as it stands.
TEST_F(RankBoardTest, RowsAreShownInTheirOwnOrder)
{
    scores::HiScoreTable reversed = scores::defaultHiScores();
    std::reverse(reversed.begin(), reversed.end());
    scores_test::writeFile(filePath(), scores::encodeHiScores(reversed));
    store.LoadHiScores(QString());
    board->prepareDisplay(store, QStringLiteral("High Score Best 10"));
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(rank_board::row(*board, row).score.text(), QString::number(reversed[row].Score) + QLatin1Char(' '));
    EXPECT_EQ(rank_board::shownTable(*board), reversed);
}

class BoardPlacement : public ::testing::Test
{
protected:
    void showMainWindowAt(QPoint topLeft)
    {
        mainWindow.setGeometry(QRect(topLeft, QSize(600, 500)));
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    void showBoard()
    {
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
    }

    QWidget mainWindow;
    TRankBrd* board = new TRankBrd(&mainWindow);
};

// The first display is centred over the main window.
TEST_F(BoardPlacement, FirstDisplayIsCentredOverTheMainWindow)
{
    showMainWindowAt({100, 60});
    showBoard();
    const QPoint offset = board->frameGeometry().center() - mainWindow.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// Centred over a main window partly off the screen, the board still keeps
// within the screen's left and top edges.
TEST_F(BoardPlacement, FirstDisplayStaysWithinTheLeftAndTopEdges)
{
    showMainWindowAt({-500, -450});
    showBoard();
    const QRect available = board->screen()->availableGeometry();
    EXPECT_EQ(board->frameGeometry().topLeft(), available.topLeft());
}

// A later display opens where the board was left.
TEST_F(BoardPlacement, LaterDisplaysOpenWhereTheBoardWasLeft)
{
    showMainWindowAt({100, 60});
    showBoard();
    board->move(40, 30);
    QTest::mouseClick(&rank_board::okButton(*board), Qt::LeftButton);
    ASSERT_FALSE(board->isVisible());
    showBoard();
    EXPECT_EQ(board->pos(), QPoint(40, 30));
}



// For a screen reader: the name edit says the place the game reached, and
// the board says when the row is saved, or that it no longer places.
class RankBoardScreenReader : public RankBoardTest
{
protected:
    void SetUp() override
    {
        RankBoardTest::SetUp();
        platform::setAnnouncementListener([this](QWidget*, const QString& text) { said << text; });
    }
    void TearDown() override { platform::setAnnouncementListener({}); }

    QString editName() const { return QAccessible::queryAccessibleInterface(&edit())->text(QAccessible::Name); }

    QStringList said;
};

TEST_F(RankBoardScreenReader, TheEditSaysThePlaceAndTheBoardSaysSaved)
{
    showWithTotal(300);
    EXPECT_EQ(editName(), QStringLiteral("4th place. Your name"));
    QTest::keyClicks(&edit(), QStringLiteral("Alice"));
    QTest::keyClick(&edit(), Qt::Key_Return);
    EXPECT_EQ(said, QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(editName(), QStringLiteral("Your name"));
    QTest::mouseClick(&okButton(), Qt::LeftButton);
    EXPECT_EQ(said.size(), 1);
}

TEST_F(RankBoardScreenReader, PlacesAreOrdinals)
{
    // Each row is saved, unnamed, before the next display ranks the next total.
    const std::pair<int, const char*> places[] = {{400, "1st place"}, {399, "2nd place"}, {398, "3rd place"},
                                                  {184, "10th place"}};
    for (const auto& [total, place] : places) {
        SCOPED_TRACE(total);
        showWithTotal(total);
        EXPECT_EQ(editName(), QString::fromLatin1(place) + QStringLiteral(". Your name"));
        board->done(QDialog::Rejected);
    }
}

TEST_F(RankBoardScreenReader, ARowCrowdedOutIsSaid)
{
    showWithTotal(25);
    scores_test::saveAsAnotherCopy(location(), 140, QStringLiteral("Other"));
    QTest::keyClicks(&edit(), QStringLiteral("Alice"));
    QTest::mouseClick(&okButton(), Qt::LeftButton);
    EXPECT_EQ(said, QStringList{QStringLiteral("Out of the Best 10")});
    QTest::mouseClick(&okButton(), Qt::LeftButton);
}

} // namespace
