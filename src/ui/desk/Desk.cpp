#include "ui/desk/Desk.h"

#include "ui/desk/DeskLayout.h"
#include "ui/desk/Spoken.h"
#include "ui/help/GameHlp.h"
#include "ui/help/ScrHlp.h"
#include "ui/help/Ver.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Application.h"
#include "ui/platform/Button.h"
#include "ui/platform/ImageControl.h"
#include "ui/platform/Look.h"
#include "ui/platform/PacedSleep.h"
#include "ui/platform/Placement.h"
#include "ui/platform/TagLabel.h"
#include "ui/scores/HScore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using namespace desk;
using platform::TagLabel;

namespace {

// Each wait of a roll lets the events through, then sleeps this long.
constexpr int WaitMilliseconds = 3;

// A menu item; an empty handler opens a submenu.
struct MenuItem
{
    const char16_t* name;
    const char16_t* caption;
    void (TGameDesk::*handler)();
    bool startsMenu;
    // The command opens a modal window. It runs from the event loop, so that
    // whoever chose it, a screen reader among them, hears back at once
    // instead of when the window closes.
    bool opensModal{};
};

QWidget* createClient(QWidget* window)
{
    auto* client = new QWidget(window);
    client->setFixedSize(layout::ClientSize);
    client->setAutoFillBackground(true);
    platform::setColor(client, QPalette::Window, palette::BoardColor);
    return client;
}

} // namespace

TGameDesk::TGameDesk(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_client{createClient(this)}
    , m_board{m_client}
    , m_sheet{m_client}
    , m_game{[this](int range) { return m_generator.Random(range); }, *this}
    , m_sleep{platform::PacedSleep{}}
{
    setObjectName(QStringLiteral("GameDesk"));
    setWindowTitle(QStringLiteral("VELMO DICE"));
    setFont(platform::comicItalic(layout::WindowFontPixels));
    setCentralWidget(m_client);

    RollBtn = new platform::Button(QStringLiteral("Shoot"), m_client);
    RollBtn->setObjectName(QStringLiteral("RollBtn"));
    RollBtn->setGeometry(layout::RollButtonRect);
    RollBtn->setFont(platform::comicItalic(layout::RollButtonFontPixels));
    RollBtn->setCursor(Qt::PointingHandCursor);
    platform::setColor(RollBtn, QPalette::ButtonText, Qt::black);
    connect(RollBtn, &QPushButton::clicked, this, [this] { platform::runHandler([this] { RollBtnClick(); }); });
    // The button would take the arrow keys to move the focus.
    RollBtn->installEventFilter(this);

    platform::ImageControl* board = m_board.control();
    connect(board, &platform::ImageControl::mouseDown, this, &TGameDesk::DiceBrdMouseDown);
    connect(board, &platform::ImageControl::mouseMove, this, &TGameDesk::DiceBrdMouseMove);
    connectSheet();
    createMenu();
    FormCreate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TGameDesk::~TGameDesk() = default;

void TGameDesk::connectSheet()
{
    // The click handlers of the sheet's rows, by section: label, then cell.
    using RowHandler = void (TGameDesk::*)(QObject*);
    constexpr RowHandler RowHandlers[][2] = {
        {&TGameDesk::NumberLineClick, &TGameDesk::NumberScoreClick},
        {&TGameDesk::VelmoLineClick, &TGameDesk::VelmoScoreClick},
    };
    for (int section : {game::NumberSection, game::VelmoSection}) {
        const auto [line, score] = RowHandlers[section - 1];
        for (int box = 1; box <= game::boxCount(section); ++box) {
            TagLabel* label = m_sheet.boxLabel(section, box);
            TagLabel* cell = m_sheet.boxCell(section, box);
            connect(label, &TagLabel::clicked, this, [this, line = line, label] { (this->*line)(label); });
            connect(cell, &TagLabel::clicked, this, [this, score = score, cell] { (this->*score)(cell); });
        }
    }
}

void TGameDesk::createMenu()
{
    // Every menu item, in order.
    constexpr MenuItem MenuItems[] = {
        {u"GameG1", u"Game (&G)", nullptr, true},
        {u"NewGameN2", u"New Game (&N)", &TGameDesk::NewGameN2Click, false},
        {u"HighScoreH1", u"High Score (&H)", &TGameDesk::HighScoreH1Click, false, true},
        {u"N2", u"-", nullptr, false},
        {u"QuitQ2", u"Quit (&Q)", &TGameDesk::QuitQ2Click, false},
        {u"InfoI1", u"Help (&H)", nullptr, true},
        {u"HelpH1", u"Game Help (&H)", &TGameDesk::HelpH1Click, false},
        {u"ScoringHelpS1", u"Scoring Help (&S)", &TGameDesk::ScoringHelpS1Click, false},
        {u"N1", u"-", nullptr, false},
        {u"VersionV1", u"Version (&V)", &TGameDesk::VersionV1Click, false, true},
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(QApplication::font());  // the menu bar is the system's, not the desk's lettering
    QMenu* menu = nullptr;
    for (const MenuItem& item : MenuItems) {
        const QString caption = QString::fromUtf16(item.caption);
        if (item.startsMenu) {
            menu = bar->addMenu(caption);
            menu->setObjectName(QString::fromUtf16(item.name));
            menu->menuAction()->setObjectName(QString::fromUtf16(item.name));
            continue;
        }
        QAction* action = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(QString::fromUtf16(item.name));
        if (item.handler)
            connect(
                action, &QAction::triggered, this,
                [this, handler = item.handler, modal = item.opensModal] { runMenuCommand(handler, modal); },
                item.opensModal ? Qt::QueuedConnection : Qt::AutoConnection);
    }
}

void TGameDesk::addGameCommand(QAction* command)
{
    auto* const gameMenu = menuBar()->findChild<QMenu*>(QStringLiteral("GameG1"));
    const QList<QAction*> items = gameMenu->actions();
    const auto quitSeparator = std::ranges::find_if(items, [](const QAction* item) { return item->isSeparator(); });
    gameMenu->insertAction(quitSeparator == items.end() ? nullptr : *quitSeparator, command);
}

// Clicks and keys cannot reach the menu while a modal window is open, but a
// screen reader's action can: a command that would open a second modal
// window over the first does nothing, as a click would.
void TGameDesk::runMenuCommand(void (TGameDesk::*handler)(), bool opensModal)
{
    if (opensModal && QApplication::activeModalWidget())
        return;
    platform::runHandler([this, handler] { (this->*handler)(); });
}

// Runs once, before the window is first shown.
void TGameDesk::FormCreate()
{
    m_generator.Randomize();
    m_game.setAppDir(platform::Application::ExeDir());
    m_board.createSurface();
    ClearSheet();
}

void TGameDesk::NumberLineClick(QObject* sender)
{
    chooseBox(game::NumberSection, sender->property("Tag").toInt());
}

void TGameDesk::NumberScoreClick(QObject* sender)
{
    chooseBox(game::NumberSection, sender->property("Tag").toInt());
}

void TGameDesk::VelmoLineClick(QObject* sender)
{
    chooseBox(game::VelmoSection, sender->property("Tag").toInt());
}

void TGameDesk::VelmoScoreClick(QObject* sender)
{
    chooseBox(game::VelmoSection, sender->property("Tag").toInt());
}

void TGameDesk::RollBtnClick()
{
    // A press while the dice roll does nothing, and the roll's own "Shoot"
    // says what it did once it is done.
    if (state().Rolling) {
        Shoot();
        return;
    }
    if (m_shootCheck && !m_shootCheck())
        return;
    const int phaseBefore = state().Phase;
    m_heard = {};
    Shoot();
    if (platform::screenReaderListens())
        sayWhatShootDid(phaseBefore);
    quitWhenIdle();
}

void TGameDesk::sayWhatShootDid(int phaseBefore)
{
    const ShootHeard heard = std::exchange(m_heard, {});
    const game::GameState& now = state();
    if (heard.fixed) {
        if (!heard.said)
            say(spoken::fixed(now, m_game.shownTotals(), heard.fixed->section, heard.fixed->box, false));
    } else if (heard.rolled) {
        say(spoken::throwResult(m_game));
    } else if (heard.cleared && phaseBefore == game::PhaseReady && now.Phase == game::PhaseRoll1) {
        say(QStringLiteral("New game. ") + spoken::turn(now) + u'.');
    } else if (heard.cleared) {
        // A new game began while the dice rolled: it has said so.
    } else if (now.Phase == game::PhaseSelect && !now.boxChosen()) {
        say(QStringLiteral("No throws left: choose a box."));
    } else if (now.Phase == game::PhaseRoll2 || now.Phase == game::PhaseRoll3) {
        say(QStringLiteral("No die marked: nothing thrown. ") + spoken::throwResult(m_game));
    }
}

void TGameDesk::say(const QString& text)
{
    platform::announce(this, text);
}

// A click on a die, or its key: "4 green, marked", and the box that the mark
// released.
void TGameDesk::toggleDie(int slot)
{
    if (!platform::screenReaderListens() || !game::isSlot(slot)) {
        m_game.ToggleMark(slot);
        return;
    }
    const game::GameState before = state();
    m_game.ToggleMark(slot);
    const bool marked = state().DieMarked[slot] != 0;
    if (marked == (before.DieMarked[slot] != 0))
        return;
    QString text = spoken::mark(m_game.shownFaces()[slot], marked);
    if (before.boxChosen() && !state().boxChosen())
        text += QStringLiteral(". %1 no longer chosen").arg(spoken::boxCaption(before.ChosenSection, before.ChosenBox));
    say(text);
}

// A click on a box: "Fours 12, chosen", or "Fours 12, open" when a second
// click takes the choice back.
void TGameDesk::chooseBox(int section, int box)
{
    if (!platform::screenReaderListens() || !game::isBox(section, box)) {
        ChooseBox(section, box);
        return;
    }
    const game::ScoreBox before = state().box(section, box);
    ChooseBox(section, box);
    const game::ScoreBox& after = state().box(section, box);
    if (after.State != before.State)
        say(spoken::box(section, box, after));
}

void TGameDesk::NewGameN2Click()
{
    m_game.NewGame();
}

void TGameDesk::QuitQ2Click()
{
    m_quitAfterRoll = true;
    quitWhenIdle();
}

// A roll lets the events through, Quit among them; the program ends once
// the roll and its "Shoot" are done.
void TGameDesk::quitWhenIdle()
{
    if (m_quitAfterRoll && !state().Rolling)
        QCoreApplication::quit();
}

void TGameDesk::DiceBrdMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button == Qt::LeftButton)
        toggleDie(DiceBoard::slotAt(x, y));
}

void TGameDesk::DiceBrdMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    m_board.control()->setCursor(DiceBoard::slotAt(x, y) != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TGameDesk::HighScoreH1Click()
{
    ShowRankBoard(RankBoardFor::Viewing);
}

// One display of the rank board: the store loads the table afresh and ranks
// a finished game into it; the board takes the player's name, and the store
// saves it. An error while loading a display of the table alone ends it
// before the board opens; at the end of a game the player is asked, and
// the game is given up only on the player's word.
void TGameDesk::ShowRankBoard(RankBoardFor reason)
{
    const bool ranking = reason == RankBoardFor::GameOver;
    if (ranking) {
        const auto ask = [this](const scores::FailedAccess& failure) { return askAfterFailedAccess(this, failure); };
        if (!m_hiScores.LoadHiScoresForGame(state().AppDir, ask))
            return;
        m_hiScores.RecordScore(state().GrandTotal, QDate::currentDate());
    } else {
        m_hiScores.LoadHiScores(state().AppDir);
    }
    if (const std::optional<scores::DamagedTable>& damage = m_hiScores.damage())
        tellDamagedTable(this, *damage);
    const QString message = ranking ? QStringLiteral("Your Score : ") + QString::number(state().GrandTotal)
                                    : QStringLiteral("High Score Best 10");
    m_windows.RankBrd->prepareDisplay(m_hiScores, message);
    m_windows.RankBrd->exec();
}

void TGameDesk::HelpH1Click()
{
    m_windows.GameHelp->present();
}

void TGameDesk::ScoringHelpS1Click()
{
    m_windows.ScoringHelp->present();
}

void TGameDesk::VersionV1Click()
{
    m_windows.VerDlg->showModalOver(*this);
}

// Keys for a player without a mouse: 1 to 5 act as a click on that die, Up
// and Down as a click on the previous or next open box. The focus stays on
// "Shoot", which takes the space bar and Enter.
bool TGameDesk::playKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_1 && key <= Qt::Key_5)
        toggleDie(key - Qt::Key_0);
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        chooseNeighbourBox(key == Qt::Key_Down ? 1 : -1);
    else
        return false;
    return true;
}

void TGameDesk::keyPressEvent(QKeyEvent* event)
{
    if (!playKey(*event))
        QMainWindow::keyPressEvent(event);
}

bool TGameDesk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RollBtn && event->type() == QEvent::KeyPress && playKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// The first Tab or Shift+Tab makes the sheet reachable by Tab, before it
// moves the focus.
bool TGameDesk::focusNextPrevChild(bool next)
{
    m_sheet.letTabReach();
    return QMainWindow::focusNextPrevChild(next);
}

// A screen reader's attention follows the box chosen, while the keyboard
// focus stays on "Shoot"; when the keyboard focus is on a box of the sheet,
// it moves to the box chosen.
void TGameDesk::chooseNeighbourBox(int step)
{
    const std::optional<game::BoxRef> box = m_game.neighbourOpenBox(step);
    if (!box)
        return;
    ChooseBox(box->section, box->box);
    TagLabel* const label = m_sheet.boxLabel(box->section, box->box);
    const game::ScoreBox& scored = state().box(box->section, box->box);
    const auto* const focused = qobject_cast<const TagLabel*>(QApplication::focusWidget());
    if (scored.State != game::BoxChosen) {
        if (platform::screenReaderListens())
            say(spoken::box(box->section, box->box, scored));
    } else if (focused && focused->isSelectable() && focused->window() == this) {
        label->setFocus(Qt::OtherFocusReason);
    } else {
        label->announceFocus();
    }
}

void TGameDesk::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        platform::centreWindow(*this, nullptr);
    }
    RollBtn->setFocus();
}

// The desk is the main window: closing it ends the program even while a help
// window is still open, but not in the middle of a roll.
void TGameDesk::closeEvent(QCloseEvent* event)
{
    if (state().Rolling) {
        event->ignore();
        m_quitAfterRoll = true;
        return;
    }
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TGameDesk::boxChanged(int section, int box)
{
    m_sheet.showBox(section, box, state().box(section, box));
}

void TGameDesk::totalsChanged()
{
    m_sheet.showTotals(m_game.shownTotals());
}

void TGameDesk::phaseChanged()
{
    m_sheet.showPhase(state().Phase);
}

// Faces are drawn only by a roll, which shows each die at once. A screen
// reader hears of the dice once they have stopped: the events of every
// frame would bury what it has to say.
void TGameDesk::dieDrawn(int slot, int face)
{
    DrawDie(slot, face);
    if (face != 0)
        m_board.repaintSlotNow(slot);
    if (!state().Rolling)
        m_board.describe(m_game);
}

void TGameDesk::markChanged(int slot)
{
    m_board.drawRing(slot, state().DieMarked[slot] != 0);
    m_board.describe(m_game);
}

void TGameDesk::rollWait()
{
    platform::Application::ProcessMessages();
    m_sleep(WaitMilliseconds);
}

void TGameDesk::sheetCleared()
{
    m_heard.cleared = true;
}

void TGameDesk::rollFinished(const rules::Dice&)
{
    m_board.describe(m_game);
    m_heard.rolled = true;
}

void TGameDesk::boxFixed(int section, int box, int)
{
    m_heard.fixed = game::BoxRef{section, box};
}

// The box fixed and the end of the game are said before the rank board opens.
void TGameDesk::gameOver()
{
    if (m_heard.fixed && platform::screenReaderListens()) {
        say(spoken::fixed(state(), m_game.shownTotals(), m_heard.fixed->section, m_heard.fixed->box, true));
        m_heard.said = true;
    }
    ShowRankBoard(RankBoardFor::GameOver);
}
