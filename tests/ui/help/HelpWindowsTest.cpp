#include "HelpTestSupport.h"

#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <string_view>


namespace {

constexpr QColor BoardColor{96, 160, 48};
constexpr QColor HelpHeadingColor{198, 251, 247};
constexpr QColor SectionColor{253, 239, 193};
const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString Comic = QStringLiteral("Comic Sans MS");

// The three windows, built as the program builds them.
struct Windows
{
    TVerDlg verDlg;
    TScoringHelp scoringHelp;
    TGameHelp gameHelp;

    QWidget& byName(std::string_view name)
    {
        if (name == "GameHelp")
            return gameHelp;
        if (name == "ScoringHelp")
            return scoringHelp;
        return verDlg;
    }
};

class HelpWindowsTest : public ::testing::Test
{
protected:
    Windows windows;
};

QRgb pixelAt(QWidget& widget, QPoint at)
{
    return widget.grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0);
}

struct WindowRow
{
    const char* window;
    QString caption;
    QRect designed;
    bool outerSize;  // the designed size counts the frame, or only the client area
    QColor background;
    QString fontFamily;
    int fontPixels;
    bool resizable;
    bool minimizeBox;
};

// Every window stands at its designed place and size, with its caption,
// background, font and frame buttons; none has a maximise box.
TEST_F(HelpWindowsTest, EachWindowHasItsDesignedCaptionPlaceSizeColourAndFont)
{
    const WindowRow rows[] = {
        {"GameHelp", "VELMO DICE Help", {409, 201, 377, 436}, true, BoardColor, Gothic, 15, true, true},
        {"ScoringHelp", "Scoring", {452, 224, 358, 434}, true, BoardColor, Gothic, 15, true, true},
        {"VerDlg", "Version", {0, 0, 280, 98}, false, QColor(248, 208, 73), Gothic, 16, false, false},
    };
    windows.gameHelp.present();
    windows.scoringHelp.present();
    windows.verDlg.move(0, 0);
    windows.verDlg.show();
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.window);
        QWidget& window = windows.byName(row.window);
        EXPECT_EQ(window.windowTitle(), row.caption);
        const QRect frame = window.frameGeometry();
        EXPECT_EQ(row.outerSize ? frame : QRect(frame.topLeft(), window.size()), row.designed);
        EXPECT_EQ(pixelAt(window, {2, 2}), row.background.rgb());
        EXPECT_EQ(window.font().family(), row.fontFamily);
        EXPECT_EQ(window.font().pixelSize(), row.fontPixels);
        EXPECT_EQ(window.minimumSize() != window.maximumSize(), row.resizable);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint), row.minimizeBox);
        EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }
}

// A screen reader finds each window as a window or a dialog named by its
// caption, not as a mere filler.
TEST_F(HelpWindowsTest, ScreenReadersFindEachWindowByItsCaption)
{
    const struct
    {
        const char* window;
        QAccessible::Role role;
        QString caption;
    } rows[] = {
        {"GameHelp", QAccessible::Window, "VELMO DICE Help"},
        {"ScoringHelp", QAccessible::Window, "Scoring"},
        {"VerDlg", QAccessible::Dialog, "Version"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&windows.byName(row.window));
        EXPECT_EQ(window->role(), row.role);
        EXPECT_EQ(window->text(QAccessible::Name), row.caption);
    }
}

struct ControlRow
{
    const char* window;
    QString name;
    QRect box;  // an empty size: the control takes the size of its text
    QString text;  // empty: the long texts, checked elsewhere
    QString fontFamily;
    int fontPixels;
    bool bold;
    bool italic;
    QColor colour;
};

// Each control stands at its place with its size, text, font and colour.
TEST_F(HelpWindowsTest, EachControlHasItsDesignedPlaceSizeTextFontAndColour)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    windows.gameHelp.present();
    windows.scoringHelp.present();
    showOnce(windows.verDlg);
    const ControlRow rows[] = {
        {"GameHelp", "Label2", {8, 8, 0, 0}, "◆ 遊び方", Gothic, 16, true, false, HelpHeadingColor},
        {"GameHelp", "Memo1", {16, 32, 313, 481}, {}, Gothic, 15, false, false, white},
        {"GameHelp", "Label1", {8, 520, 0, 0}, "◆ 操作方法", Gothic, 16, true, false, HelpHeadingColor},
        {"GameHelp", "Memo2", {16, 544, 313, 793}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "StaticText1", {8, 8, 0, 0}, "◆ Number Section", Gothic, 16, true, false, SectionColor},
        {"ScoringHelp", "StaticText5", {24, 32, 289, 65}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "StaticText3", {16, 104, 0, 0}, "◆ Bonus", Gothic, 14, true, false, SectionColor},
        {"ScoringHelp", "StaticText4", {32, 120, 281, 81}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "StaticText2", {8, 208, 0, 0}, "◆ Velmo Section", Gothic, 16, true, false, SectionColor},
        {"ScoringHelp", "StaticText6", {24, 232, 289, 97}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName1", {24, 336, 0, 0}, "Two Pair Same Color", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm1", {24, 400, 289, 49}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName2", {24, 456, 0, 0}, "Three of A Kind", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm2", {24, 520, 289, 49}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName3", {24, 576, 0, 0}, "Straight", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm3", {24, 640, 289, 49}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName4", {24, 696, 0, 0}, "Flush", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm4", {24, 760, 289, 49}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName5", {24, 816, 0, 0}, "Full House", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm5", {24, 880, 289, 49}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName6", {24, 936, 0, 0}, "Full House Same Color", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm6", {24, 1000, 289, 89}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName7", {24, 1096, 0, 0}, "Four of A Kind", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm7", {24, 1160, 289, 81}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName8", {24, 1248, 0, 0}, "CHAOS", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm8", {24, 1312, 289, 65}, {}, Gothic, 15, false, false, white},
        {"ScoringHelp", "ScName9", {24, 1384, 0, 0}, "VELMOS", Gothic, 15, true, false, white},
        {"ScoringHelp", "ScComm9", {24, 1448, 289, 65}, {}, Gothic, 15, false, false, white},
        {"VerDlg", "Label1", {16, 8, 193, 33}, "VELMO Dice", Comic, 29, true, true, QColor(205, 75, 5)},
        {"VerDlg", "Label4", {216, 32, 57, 14}, "Ver 1.01", Gothic, 14, false, false, black},
        {"VerDlg", "Label2", {112, 56, 0, 0}, {}, Gothic, 14, false, false, black},
        {"VerDlg", "Label3", {80, 72, 0, 0}, {}, Gothic, 14, false, false, black},
        {"VerDlg", "OKBtn", {8, 64, 49, 25}, "OK", Comic, 19, false, true, black},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.window + ('.' + row.name.toStdString()));
        QWidget& control = child(windows.byName(row.window), row.name);
        EXPECT_EQ(control.pos(), row.box.topLeft());
        EXPECT_EQ(control.size(), row.box.isEmpty() ? control.sizeHint() : row.box.size());
        if (!row.text.isEmpty()) {
            EXPECT_EQ(control.property("text").toString(), row.text);
        }
        EXPECT_EQ(control.font().family(), row.fontFamily);
        EXPECT_EQ(control.font().pixelSize(), row.fontPixels);
        EXPECT_EQ(control.font().bold(), row.bold);
        EXPECT_EQ(control.font().italic(), row.italic);
        const auto* const memo = qobject_cast<QPlainTextEdit*>(&control);
        EXPECT_EQ(control.palette().color(memo ? QPalette::Text : control.foregroundRole()), row.colour);
    }
}

// The pages are as tall as their lowest control, and the scoring help's
// arrows step by 36 pixels while the game help keeps the usual step.
TEST_F(HelpWindowsTest, PagesHaveTheirContentHeightsAndScrollSteps)
{
    windows.gameHelp.present();
    windows.scoringHelp.present();
    EXPECT_EQ(windows.gameHelp.page()->height(), 1337);
    EXPECT_EQ(windows.scoringHelp.page()->height(), 1513);
    EXPECT_EQ(windows.scoringHelp.verticalScrollBar()->singleStep(), 36);
    EXPECT_EQ(windows.gameHelp.verticalScrollBar()->singleStep(), QScrollArea().verticalScrollBar()->singleStep());
}

// The game help opens at the top: the first heading and the playing text in
// view, the operating text below the window's lower edge.
TEST_F(HelpWindowsTest, GameHelpOpensWithOnlyThePlayingTextInView)
{
    windows.gameHelp.present();
    const QRect inView = windows.gameHelp.viewport()->rect();
    const auto placeOf = [&](const char* name) {
        return child(windows.gameHelp, name).geometry().translated(windows.gameHelp.page()->pos());
    };
    EXPECT_TRUE(inView.contains(placeOf("Label2")));
    EXPECT_TRUE(inView.intersects(placeOf("Memo1")));
    EXPECT_FALSE(inView.intersects(placeOf("Label1")));
    EXPECT_FALSE(inView.intersects(placeOf("Memo2")));
}

using HelpWindowTest = ::testing::TestWithParam<const char*>;

// Opening a help window again shows the same single window, where and as it
// was left, also after it was closed in between.
TEST_P(HelpWindowTest, OpeningItAgainShowsTheSameWindowAsItWasLeft)
{
    Windows windows;
    auto& window = static_cast<help::HelpWindow&>(windows.byName(GetParam()));
    window.present();
    const QRect designed = window.geometry();
    window.verticalScrollBar()->setValue(300);
    window.move(designed.topLeft() + QPoint(-40, 25));
    const QRect left = window.geometry();

    window.present();
    EXPECT_EQ(window.verticalScrollBar()->value(), 300);
    EXPECT_EQ(window.geometry(), left);

    window.close();
    EXPECT_FALSE(window.isVisible());
    window.present();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.verticalScrollBar()->value(), 300);
    EXPECT_EQ(window.geometry(), left);

    int shown = 0;
    for (const QWidget* topLevel : QApplication::topLevelWidgets())
        shown += topLevel->isVisible() && topLevel->windowTitle() == window.windowTitle();
    EXPECT_EQ(shown, 1);
}

// A minimised help window comes back when it is opened again.
TEST_P(HelpWindowTest, OpeningItAgainRestoresItWhenMinimised)
{
    Windows windows;
    auto& window = static_cast<help::HelpWindow&>(windows.byName(GetParam()));
    window.present();
    window.showMinimized();
    window.present();
    EXPECT_FALSE(window.isMinimized());
}

// The mouse wheel over any part of the page, a memo included, scrolls the
// window, which is the only thing that scrolls.
TEST_P(HelpWindowTest, TheWheelOverThePageScrollsTheWindow)
{
    Windows windows;
    auto& window = static_cast<help::HelpWindow&>(windows.byName(GetParam()));
    window.present();
    QWidget* const target = window.page()->childAt(40, 60);
    ASSERT_NE(target, nullptr);
    const QPointF at = target->mapFromGlobal(window.page()->mapToGlobal(QPoint(40, 60)));
    QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
    EXPECT_GT(window.verticalScrollBar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothHelpWindows, HelpWindowTest, ::testing::Values("GameHelp", "ScoringHelp"),
                         [](const auto& row) { return std::string(row.param); });

// Closing the main window ends the program even while both help windows are
// open: only the main window keeps the program running.
TEST(HelpWindowsQuitTest, OpenHelpWindowsDoNotKeepTheProgramRunning)
{
    QWidget mainWindow;
    mainWindow.show();
    Windows windows;
    windows.gameHelp.present();
    windows.scoringHelp.present();
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    QTimer::singleShot(5000, &mainWindow, [] { QCoreApplication::exit(1); });  // only if nothing quits
    EXPECT_EQ(QApplication::exec(), 0);
}

// One click on the scoring help's lower scroll bar arrow moves the page up by 36.
TEST_F(HelpWindowsTest, OneClickOnTheScoringHelpsArrowScrolls36Pixels)
{
    windows.scoringHelp.present();
    QScrollBar& bar = *windows.scoringHelp.verticalScrollBar();
    clickAsTheUser(bar, forwardArrow(bar));
    EXPECT_EQ(bar.value(), 36);
    EXPECT_EQ(windows.scoringHelp.page()->y(), -36);
}

} // namespace
