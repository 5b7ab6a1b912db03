#include "DeskFixture.h"

#include <QRegularExpression>

#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"
#include "ui/platform/Application.h"

#include <QAction>
#include <QDir>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

using namespace game;
using namespace desk;
using namespace palette;

namespace {

// Colours and positions are written out as numbers here, not taken from the palette and layout
// names, so this table does not move along when one of those constants is changed.
struct ControlCase
{
    // The object name: the test finds the label by it, and a failed case is reported under it.
    QString name;
    QRect geometry;
    QString text;
    int fontPixels;
    bool bold;
    QColor background;  // invalid: drawn on the window's colour
    QColor textColor;
    Qt::Alignment alignment;
    // 1 to 9 for the names and scores of boxes, 0 for a label that carries no Tag property.
    int tag;
    Qt::CursorShape cursor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase; without it a failure would print the raw bytes of the case.
void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.name.toStdString();
}

// Builds 47 cases: 12 for the Number boxes, 18 for the Velmo boxes, 14 for the totals and 3
// headings. It runs while tests are being registered, before a fixture exists, so it may use plain
// values only and no widgets.
std::vector<ControlCase> everyControl()
{
    std::vector<ControlCase> cases;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    const char* numberNames[] = {"Star", "Dues", "Trys", "Fours", "Fives", "Sixes"};
    const char* velmoNames[] = {"Tow Pair Same Color", "Three of A Kind", "Straight", "Flush", "Full House",
                                "Full House Same Color", "Four of A Kind", "CHAOS", "VELMOS"};
    for (int box = 1; box <= 9; ++box) {
        // Rows are 24 apart but 25 high, so neighbours share one pixel line: box 1 covers 136 to
        // 160 and box 2 starts at 160. Box 9 starts at 136 + 24 * 8 = 328.
        const int top = 136 + 24 * (box - 1);
        const QColor row = box % 2 ? QColor(181, 224, 137) : QColor(132, 202, 53);
        const QColor font(207, 99, 10);
        const QString n = QString::number(box);
        // The Number Section has six boxes beside the nine of the Velmo Section, so rows 7 to 9
        // have only a right-hand pair.
        if (box <= 6) {
            cases.push_back({"Number" + n, {16, top, 169, 25}, numberNames[box - 1], 16, false, row, font, centred, box, Qt::PointingHandCursor});
            cases.push_back({"NScore" + n, {192, top, 49, 25}, "0 ", 19, false, row, font, right, box, Qt::PointingHandCursor});
        }
        cases.push_back({"Velmo" + n, {256, top, 169, 25}, velmoNames[box - 1], 16, false, row, font, centred, box, Qt::PointingHandCursor});
        cases.push_back({"VScore" + n, {432, top, 49, 25}, "0 ", 19, false, row, font, right, box, Qt::PointingHandCursor});
    }
    const QColor font(207, 99, 10);
    const QColor light(251, 224, 155), bonus(239, 184, 90), game(253, 239, 193);
    // Each entry gives two cases, a caption and its value cell. The bold flag and pixel size
    // belong to the caption alone; the cell is 19 pixels and not bold in every entry.
    const struct { const char* label; const char* caption; bool bold; int pixels; QPoint at; const char* cell; QPoint cellAt; QColor color; } totals[] = {
        {"Total", "Total", true, 16, {16, 280}, "NTotal", {192, 280}, light},
        {"Bonus1", "Bonus 63-70", false, 16, {16, 312}, "BnScore1", {192, 312}, bonus},
        {"Bonus2", "Bonus 71-78", false, 16, {16, 336}, "BnScore2", {192, 336}, light},
        {"Bonus3", "Bonus 79-", false, 16, {16, 360}, "BnScore3", {192, 360}, bonus},
        {"NumberTotal", "Num. Section Total", true, 16, {16, 392}, "NSTotal", {192, 392}, light},
        {"VelmoTotal", "Velmo Section Total", true, 16, {256, 360}, "VSTotal", {432, 360}, light},
        {"GameTotal", "Game Total", true, 19, {256, 392}, "GTScore", {432, 392}, game},
    };
    for (const auto& t : totals) {
        cases.push_back({t.label, {t.at, QSize(169, 25)}, t.caption, t.pixels, t.bold, t.color, font, centred, 0, Qt::ArrowCursor});
        cases.push_back({t.cell, {t.cellAt, QSize(49, 25)}, "0 ", 19, false, t.color, font, right, 0, Qt::ArrowCursor});
    }
    // The empty braces make an invalid QColor, which the test reads as "no background of its own".
    cases.push_back({"Label22", {16, 104, 153, 27}, "Number Section", 19, false, {}, Qt::white, Qt::AlignLeft | Qt::AlignTop, 0, Qt::ArrowCursor});
    cases.push_back({"Label24", {256, 104, 137, 27}, "Velmo Section", 19, false, {}, Qt::white, Qt::AlignLeft | Qt::AlignTop, 0, Qt::ArrowCursor});
    cases.push_back({"Info", {408, 16, 81, 27}, "Ready", 19, false, {}, Qt::white, centred, 0, Qt::ArrowCursor});
    return cases;
}

class DeskControls : public DeskTest, public ::testing::WithParamInterface<ControlCase>
{};

// Every lettered control of a freshly started desk, as designed.
TEST_P(DeskControls, StandAsDesigned)
{
    const ControlCase& c = GetParam();
    auto* label = desk->findChild<QLabel*>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), c.geometry);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->font().family(), "Comic Sans MS");
    EXPECT_EQ(label->font().pixelSize(), c.fontPixels);
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->font().bold(), c.bold);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.textColor);
    EXPECT_EQ(label->autoFillBackground(), c.background.isValid());
    if (c.background.isValid()) {
        EXPECT_EQ(label->palette().color(QPalette::Window), c.background);
    }
    EXPECT_EQ(label->alignment(), c.alignment);
    EXPECT_EQ(label->property("Tag").isValid() ? label->property("Tag").toInt() : 0, c.tag);
    EXPECT_EQ(label->cursor().shape(), c.cursor);
    // Tab alone gives the focus to a box's name or a total, for a player
    // without a mouse, from the first Tab on; a click never takes it from
    // "Shoot".
    const QString name = label->objectName();
    const bool takesTab = QRegularExpression(QStringLiteral("^(Number|Velmo)\\d$")).match(name).hasMatch()
                          || QStringList{"NTotal", "BnScore1", "BnScore2", "BnScore3", "NSTotal", "VSTotal", "GTScore"}
                                 .contains(name);
    QTest::keyClick(desk.get(), Qt::Key_Tab);
    EXPECT_EQ(label->focusPolicy(), takesTab ? Qt::TabFocus : Qt::NoFocus);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, DeskControls, ::testing::ValuesIn(everyControl()));

using DeskWindow = DeskTest;

// The window, the board and the button.
TEST_F(DeskWindow, HasItsDesignedFrameBoardAndButton)
{
    EXPECT_EQ(desk->windowTitle(), "VELMO DICE");
    EXPECT_EQ(desk->centralWidget()->size(), QSize(497, 432));
    EXPECT_EQ(desk->minimumSize(), desk->maximumSize()) << "fixed size";
    EXPECT_FALSE(desk->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(desk->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(desk->centralWidget()->palette().color(QPalette::Window), BoardColor);
    EXPECT_EQ(diceBoard()->geometry(), QRect(0, 8, 417, 97));
    EXPECT_EQ(diceBoard()->picture().size(), QSize(417, 97));

    QPushButton* shoot = rollButton();
    EXPECT_EQ(shoot->geometry(), QRect(416, 56, 65, 33));
    EXPECT_EQ(shoot->text(), "Shoot");
    EXPECT_EQ(shoot->font().pixelSize(), 16);
    EXPECT_TRUE(shoot->font().italic());
    EXPECT_EQ(shoot->cursor().shape(), Qt::PointingHandCursor);
}

// Later controls lie on top: the cells over the labels, the button last.
TEST_F(DeskWindow, StacksTheControlsInTheirDesignedOrder)
{
    // Qt keeps a widget's children in stacking order, the lowest first, so a greater index means
    // nearer the top.
    const QObjectList& children = desk->centralWidget()->children();
    auto position = [&](const char* name) {
        return children.indexOf(desk->findChild<QWidget*>(name));
    };
    EXPECT_LT(position("DiceBrd"), position("Number1"));
    EXPECT_LT(position("Velmo9"), position("Total"));
    EXPECT_LT(position("GameTotal"), position("Info"));
    EXPECT_LT(position("Info"), position("NScore1"));
    EXPECT_LT(position("GTScore"), position("RollBtn"));
    EXPECT_EQ(position("RollBtn"), children.size() - 1);
}

// An empty caption stands for a separator.
struct MenuCase
{
    const char* name;
    const char* caption;
};

// The menu bar's items, captions and access letters, in order.
TEST_F(DeskWindow, HasTheGameAndHelpMenus)
{
    const MenuCase game[] = {{"NewGameN2", "New Game (&N)"}, {"HighScoreH1", "High Score (&H)"}, {"N2", ""}, {"QuitQ2", "Quit (&Q)"}};
    const MenuCase help[] = {{"HelpH1", "Game Help (&H)"}, {"ScoringHelpS1", "Scoring Help (&S)"}, {"N1", ""}, {"VersionV1", "Version (&V)"}};
    const QList<QAction*> menus = desk->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "Game (&G)");
    EXPECT_EQ(menus[1]->text(), "Help (&H)");
    // The items come in by reference to stay an array, which std::size needs. A failed ASSERT
    // leaves only this lambda, so the other menu is still checked.
    auto check = [](QMenu* menu, const auto& items) {
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        // Equal sizes are settled first because the loop indexes items by the position in the
        // menu.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(items)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i]->objectName(), items[i].name);
            EXPECT_EQ(actions[i]->isSeparator(), QString(items[i].caption).isEmpty());
            if (!actions[i]->isSeparator()) {
                EXPECT_EQ(actions[i]->text(), items[i].caption);
            }
            EXPECT_TRUE(actions[i]->shortcut().isEmpty());
            EXPECT_TRUE(actions[i]->isEnabled());
        }
    };
    check(menus[0]->menu(), game);
    check(menus[1]->menu(), help);
}

// Alt+G opens the Game menu from the keyboard.
TEST_F(DeskWindow, OpensTheGameMenuWithAltG)
{
    desk->activateWindow();
    // The Alt key reaches the menu bar as a shortcut of the active window, so the test waits for
    // activation before sending it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk.get()));
    QMenu* gameMenu = desk->menuBar()->actions().at(0)->menu();
    QTest::keyClick(desk.get(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gameMenu->isVisible(); }));
    // An open popup would go on taking the input meant for later tests.
    gameMenu->close();
}

// A label that can take the focus keeps a text document for its text. The
// sheet's labels take the focus from the first Tab on, so a game played by
// the mouse makes none: they would weigh 0.7 MiB at start-up.
TEST_F(DeskWindow, MakesNoTextDocumentForAGamePlayedByTheMouse)
{
    startTurnWith({2, 2, 5, 5, 3});
    clickLabel(VelmoSection, 1);
    pressShoot();
    const QList<QObject*> objects = desk->findChildren<QObject*>();
    EXPECT_EQ(std::ranges::count_if(objects, [](const QObject* object) {
                  return qstrcmp(object->metaObject()->className(), "QWidgetTextControl") == 0;
              }),
              0);
}

// Right after start: "0 " everywhere, "Ready", an even green board, and the
// focus on "Shoot", which the space bar and Enter press.
TEST_F(DeskWindow, StartsReadyWithTheFocusOnShoot)
{
    EXPECT_EQ(info(), "Ready");
    QImage green(417, 97, QImage::Format_RGB32);
    green.fill(BoardColor);
    EXPECT_EQ(diceBoard()->picture(), green);
    desk->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(desk.get()));
    EXPECT_EQ(QApplication::focusWidget(), rollButton());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(info(), "1st Roll");
    rollTo({2, 2, 2, 2, 2});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(info(), "2st Roll");
    clickLabel(NumberSection, 2);
    EXPECT_EQ(QApplication::focusWidget(), rollButton()) << "the sheet takes no focus";
}

// The desk's pixels at the designed places: rows, board and headings.
TEST_F(DeskWindow, PaintsTheDesignedColoursAtTheirPlaces)
{
    const QImage shot = desk->centralWidget()->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(497, 432));
    // Each point lies a little inside a control's top left corner, clear of its lettering, or on
    // bare window. (20, 162) is two lines into row 2, which starts at 160; (246, 300) lies in the
    // gap between the columns, after 240 and before 256.
    const struct { QPoint at; QColor color; } cases[] = {
        {{20, 138}, OddRowColor}, {{20, 162}, EvenRowColor}, {{470, 330}, OddRowColor},
        {{246, 300}, BoardColor}, {{5, 50}, BoardColor}, {{200, 282}, QColor(251, 224, 155)},
        {{200, 314}, QColor(239, 184, 90)}, {{440, 394}, QColor(253, 239, 193)}, {{5, 5}, BoardColor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shot.pixelColor(c.at), c.color) << c.at.x() << ", " << c.at.y();
    // The headings are white lettering on the window's colour.
    int whiteInHeading = 0;
    // Scans the area of the "Number Section" heading. Smoothed edges are not pure white and depend
    // on the font, so the test asks only for more than 50 white pixels, not for an exact count.
    for (int x = 16; x < 169; ++x)
        for (int y = 104; y < 131; ++y)
            whiteInHeading += shot.pixelColor(x, y) == Qt::white;
    EXPECT_GT(whiteInHeading, 50);
}

// Every window's title reaches the window system exactly as its caption:
// Qt appends the application's display name to any other title, so none is
// set, and the error box keeps its own caption.
TEST_F(DeskWindow, TitlesAreTheCaptionsAsTheyStand)
{
    // Qt returns the application name when no display name is set, so equality here shows that
    // none is.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "a display name is set, and Qt would append it to the titles";
    EXPECT_EQ(QCoreApplication::applicationName(), "velmo");
    EXPECT_EQ(platform::ApplicationTitle, u"VELMO DICE");

    TVerDlg version(desk.get());
    TScoringHelp scoringHelp;
    TGameHelp gameHelp;
    const std::pair<QWidget*, const char*> windows[] = {
        {desk.get(), "VELMO DICE"}, {rankBoard, "HighScore Best 10"}, {&version, "Version"},
        {&scoringHelp, "Scoring"},  {&gameHelp, "VELMO DICE Help"},
    };
    for (const auto& [window, caption] : windows) {
        // Without this call windowHandle() is null for a window that has not been shown yet.
        window->winId();  // the platform window that carries the title
        EXPECT_EQ(window->windowHandle()->title(), caption);
    }
}

// A double-click on a box's name or score is one click: it chooses the box.
// On the dice board every press counts, so a double-click marks and unmarks.
TEST_F(DeskWindow, ADoubleClickOnABoxIsOneClick)
{
    startTurnWith({2, 2, 5, 5, 3});
    // As the window system delivers it: press, release, double-click, release.
    auto doubleClick = [](QWidget* control, QPoint at) {
        QTest::mouseDClick(control->window()->windowHandle(), Qt::LeftButton, {}, control->mapTo(control->window(), at));
    };
    for (platform::TagLabel* control : {boxLabel(VelmoSection, 1), boxCell(NumberSection, 5)}) {
        const int section = control == boxLabel(VelmoSection, 1) ? VelmoSection : NumberSection;
        doubleClick(control, control->rect().center());
        EXPECT_EQ(state().ChosenSection, section);
        EXPECT_EQ(state().ChosenBox, control->property("Tag").toInt());
    }
    doubleClick(diceBoard(), QPoint(layout::faceLeft(3) + 32, 48));
    EXPECT_TRUE(markedSlots().empty());
    EXPECT_EQ(state().ChosenSection, 0) << "the first press released the box";
}

// Quit, from the menu or the close box, while the dice roll: the desk stays
// shown until the roll and its "Shoot" are done, then the program ends.
TEST_F(DeskWindow, QuitDuringARollWaitsForTheRoll)
{
    const std::pair<const char*, std::function<void()>> quits[] = {
        {"menu", [this] { choose("QuitQ2"); }},
        {"close box", [this] { desk->close(); }},
    };
    for (const auto& [how, quit] : quits) {
        SCOPED_TRACE(how);
        chooseNewGame();
        desk->show();
        pressShoot();
        int waits = 0;
        int hiddenAtWait = 0;
        duringRoll = [&] {
            ++waits;
            if (waits == 20)
                quit();
            if (!hiddenAtWait && !desk->isVisible())
                hiddenAtWait = waits;
        };
        rollTo({4, 4, 4, 4, 4});
        sleeps.clear();
        QTimer::singleShot(0, desk.get(), [this] { pressShoot(); });
        // The event loop ends when the program does; should it never, the
        // test fails instead of hanging.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(10000);
        EXPECT_EQ(QApplication::exec(), 0);
        duringRoll = nullptr;
        EXPECT_EQ(hiddenAtWait, 0) << "hidden during the roll";
        EXPECT_EQ(sleeps.size(), 256u);
        EXPECT_EQ(info(), "2st Roll");
    }
}

// The executable's directory, not the working directory, holds the files.
TEST_F(DeskWindow, TakesAppDirFromTheExecutable)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    TGameDesk other;
    QDir::setCurrent(before);
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + u'/';
    EXPECT_EQ(other.game().state().AppDir, expected);
    EXPECT_NE(other.game().state().AppDir, elsewhere.path() + u'/');
}

} // namespace

namespace {

class ScaledBoard : public DeskTest, public ::testing::WithParamInterface<qreal>
{};

// Under high-DPI scaling the dice are enlarged pixel for pixel, never
// smoothed: every device pixel takes the colour of one board pixel.
TEST_P(ScaledBoard, StaysSharp)
{
    const qreal factor = GetParam();
    startTurnWith({1, 2, 3, 4, 6});
    platform::ImageControl* board = diceBoard();
    const QImage& picture = board->picture();
    QPixmap rendered(QSize(qRound(417 * factor), qRound(97 * factor)));
    rendered.setDevicePixelRatio(factor);
    board->render(&rendered);
    const QImage shown = rendered.toImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int sourceX = std::min(static_cast<int>(x / factor), picture.width() - 1);
            const int sourceY = std::min(static_cast<int>(y / factor), picture.height() - 1);
            QSet<QRgb> neighbours;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours << picture.pixel(std::clamp(sourceX + dx, 0, picture.width() - 1),
                                                std::clamp(sourceY + dy, 0, picture.height() - 1));
            ASSERT_TRUE(neighbours.contains(shown.pixel(x, y) | 0xff000000u)) << x << ", " << y;
        }
    }
    if (factor == 2.0) {
        // At a whole factor each board pixel is exactly a 2 x 2 block.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), picture.scaled(834, 194).convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaledBoard, ::testing::Values(1.0, 1.5, 2.0));

} // namespace
