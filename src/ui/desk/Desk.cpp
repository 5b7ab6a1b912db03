#include "ui/desk/Desk.h"

#include "art/DieFaceSheet.h"
#include "ui/platform/Application.h"
#include "ui/platform/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>

using namespace game;
using platform::TagLabel;

namespace {

// Every lettering of the desk is italic "Comic Sans MS".
QFont comicFont(int pixels, bool bold = false)
{
    return platform::makeFont({platform::ComicFamily, pixels, bold, true});
}

// A cell or label of the score sheet: fixed size, no focus, opaque.
TagLabel* sheetLabel(QWidget* parent, const QString& name, QRect rect, const QString& text,
                     const QFont& font, Qt::Alignment alignment, QColor background)
{
    auto* label = new TagLabel(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setColors(background, OpenFontColor);
    return label;
}

// Every menu item, in order; an empty handler opens a submenu.
struct MenuItem
{
    const char16_t* name;
    const char16_t* caption;
    void (TGameDesk::*handler)();
    bool startsMenu;
};

constexpr MenuItem MenuItems[] = {
    {u"GameG1", u"Game (&G)", nullptr, true},
    {u"NewGameN2", u"New Game (&N)", &TGameDesk::NewGameN2Click, false},
    {u"HighScoreH1", u"High Score (&H)", &TGameDesk::HighScoreH1Click, false},
    {u"N2", u"-", nullptr, false},
    {u"QuitQ2", u"Quit (&Q)", &TGameDesk::QuitQ2Click, false},
    {u"InfoI1", u"Help (&H)", nullptr, true},
    {u"HelpH1", u"Game Help (&H)", &TGameDesk::HelpH1Click, false},
    {u"ScoringHelpS1", u"Scoring Help (&S)", &TGameDesk::ScoringHelpS1Click, false},
    {u"N1", u"-", nullptr, false},
    {u"VersionV1", u"Version (&V)", &TGameDesk::VersionV1Click, false},
};

} // namespace

TGameDesk::TGameDesk(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_random{[this](int range) { return m_generator.Random(range); }}
    , m_sleep{[](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }}
{
    setObjectName(QStringLiteral("GameDesk"));
    setWindowTitle(QStringLiteral("VELMO DICE"));
    setFont(comicFont(19));

    auto* client = new QWidget(this);
    client->setFixedSize(layout::ClientSize);
    client->setAutoFillBackground(true);
    platform::setColor(client, QPalette::Window, BoardColor);
    setCentralWidget(client);

    createControls(client);
    createMenu();
    FormCreate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TGameDesk::~TGameDesk() = default;

void TGameDesk::createControls(QWidget* client)
{
    DiceBrd = new platform::ImageControl(client);
    DiceBrd->setObjectName(QStringLiteral("DiceBrd"));
    DiceBrd->setGeometry(layout::DiceBoardRect);
    DiceBrd->setAccessibleName(QStringLiteral("Dice"));
    connect(DiceBrd, &platform::ImageControl::mouseDown, this, &TGameDesk::DiceBrdMouseDown);
    connect(DiceBrd, &platform::ImageControl::mouseMove, this, &TGameDesk::DiceBrdMouseMove);
    connect(DiceBrd, &platform::ImageControl::mouseUp, this, &TGameDesk::DiceBrdMouseUp);
    DicePic = art::drawDieFaceSheet();

    createBoxRows(client);
    createTotalRows(client);
    createPlainLabels(client);
    // Cells lie above the labels, as the window was designed.
    for (int section : {NumberSection, VelmoSection})
        for (int box = 1; box <= boxCount(section); ++box)
            boxCell(section, box)->raise();
    for (TagLabel* cell : m_totalCells)
        cell->raise();

    RollBtn = new QPushButton(QStringLiteral("Shoot"), client);
    RollBtn->setObjectName(QStringLiteral("RollBtn"));
    RollBtn->setGeometry(layout::RollButtonRect);
    RollBtn->setFont(comicFont(layout::RollButtonFontPixels));
    RollBtn->setCursor(Qt::PointingHandCursor);
    RollBtn->setAutoDefault(true);  // Enter presses it, like the space bar
    platform::setColor(RollBtn, QPalette::ButtonText, Qt::black);
    connect(RollBtn, &QPushButton::clicked, this, [this] { platform::runHandler([this] { RollBtnClick(); }); });
}

void TGameDesk::createBoxRows(QWidget* client)
{
    using Handler = void (TGameDesk::*)(QObject*);
    struct SectionHandlers { Handler line; Handler score; };
    const SectionHandlers handlers[] = {{&TGameDesk::NumberLineClick, &TGameDesk::NumberScoreClick},
                                        {&TGameDesk::VelmoLineClick, &TGameDesk::VelmoScoreClick}};
    const QString prefixes[][2] = {{QStringLiteral("Number"), QStringLiteral("NScore")},
                                   {QStringLiteral("Velmo"), QStringLiteral("VScore")}};

    for (int section : {NumberSection, VelmoSection}) {
        const auto columns = layout::sectionColumns(section);
        const auto [line, score] = handlers[section - 1];
        for (int box = 1; box <= boxCount(section); ++box) {
            const QString caption = QString::fromUtf16(layout::boxCaption(section, box));
            const QString number = QString::number(box);
            const int top = layout::rowTop(box);
            TagLabel* label = sheetLabel(client, prefixes[section - 1][0] + number,
                                         {QPoint(columns.labelLeft, top), layout::BoxLabelSize}, caption,
                                         comicFont(layout::LabelFontPixels), Qt::AlignHCenter | Qt::AlignTop,
                                         rowColor(box));
            TagLabel* cell = sheetLabel(client, prefixes[section - 1][1] + number,
                                        {QPoint(columns.cellLeft, top), layout::CellSize}, QStringLiteral("00 "),
                                        comicFont(layout::CellFontPixels), Qt::AlignRight | Qt::AlignTop,
                                        rowColor(box));
            for (TagLabel* control : {label, cell}) {
                control->setTag(box);
                control->setCursor(Qt::PointingHandCursor);
            }
            label->setAccessibleName(caption);
            cell->setAccessibleName(caption + QStringLiteral(" score"));
            connect(label, &TagLabel::clicked, this, [this, line = line, label] { (this->*line)(label); });
            connect(cell, &TagLabel::clicked, this, [this, score = score, cell] { (this->*score)(cell); });
            if (section == NumberSection) {
                NumberLabels[box] = label;
                NumberCells[box] = cell;
            } else {
                VelmoLabels[box] = label;
                VelmoCells[box] = cell;
            }
        }
    }
}

void TGameDesk::createTotalRows(QWidget* client)
{
    for (int row = 0; row < layout::TotalCellCount; ++row) {
        const layout::TotalRow& total = layout::TotalRows[row];
        const QString caption = QString::fromUtf16(total.caption);
        sheetLabel(client, QString::fromUtf16(total.labelName), {total.labelAt, layout::BoxLabelSize}, caption,
                   comicFont(total.labelFontPixels, total.bold), Qt::AlignHCenter | Qt::AlignTop, total.background);
        const bool wideDefault = row != layout::NTotal;
        m_totalCells[row] = sheetLabel(client, QString::fromUtf16(total.cellName), {total.cellAt, layout::CellSize},
                                       wideDefault ? QStringLiteral("000 ") : QStringLiteral("00 "),
                                       comicFont(layout::CellFontPixels), Qt::AlignRight | Qt::AlignTop,
                                       total.background);
        m_totalCells[row]->setAccessibleName(caption);
    }
}

void TGameDesk::createPlainLabels(QWidget* client)
{
    for (const layout::PlainLabel& plain : layout::PlainLabels) {
        auto* label = new QLabel(QString::fromUtf16(plain.caption), client);
        label->setObjectName(QString::fromUtf16(plain.name));
        label->setGeometry(plain.rect);
        label->setAlignment(plain.alignment);
        label->setFont(comicFont(layout::PlainFontPixels));
        platform::setColor(label, QPalette::WindowText, Qt::white);
        if (label->objectName() == u"Info")
            Info = label;
    }
}

void TGameDesk::createMenu()
{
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
            connect(action, &QAction::triggered, this,
                    [this, handler = item.handler] { platform::runHandler([this, handler] { (this->*handler)(); }); });
    }
}

// Runs once, before the window is first shown.
void TGameDesk::FormCreate()
{
    m_generator.Randomize();
    m_game.AppDir = platform::Application::ExeDir();

    DiceBrd->createPicture();
    DiceBrd->canvas().setBrushColor(BoardColor);
    DiceBrd->canvas().FillRect(platform::boundsRect(0, 0, layout::DiceBoardRect.width(), layout::DiceBoardRect.height()));

    ClearSheet();
}

void TGameDesk::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(screen.center());
        move(frame.topLeft());
    }
    RollBtn->setFocus();
}

void TGameDesk::QuitQ2Click()
{
    QCoreApplication::quit();
}

// The desk is the main window: closing it ends the program even while a help
// window is still open.
void TGameDesk::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

TagLabel* TGameDesk::boxLabel(int section, int box) const
{
    return section == NumberSection ? NumberLabels[box] : VelmoLabels[box];
}

TagLabel* TGameDesk::boxCell(int section, int box) const
{
    return section == NumberSection ? NumberCells[box] : VelmoCells[box];
}
