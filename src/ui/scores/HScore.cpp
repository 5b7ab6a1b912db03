#include "ui/scores/HScore.h"

#include "ui/platform/Look.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr QSize ClientSize{334, 409};
constexpr QRgb RankBoardColor = qRgb(251, 224, 155);
constexpr QRgb FontColor = qRgb(207, 99, 10);
constexpr QRgb EditColor = qRgb(253, 239, 204);
constexpr int FormFontHeight = 18;

struct LabelDesign
{
    const char* name;
    QRect geometry;
    Qt::Alignment alignment;
    int fontHeight;
    const char* text;
};

// The labels above the table, in declaration order.
constexpr std::array<LabelDesign, 4> HeaderLabels{{
    {"MesLbl", {16, 8, 177, 27}, Qt::AlignLeft, 19, "HighScore Best 10"},
    {"Label28", {16, 48, 47, 23}, Qt::AlignHCenter, 16, "Score"},
    {"Label29", {72, 48, 137, 25}, Qt::AlignHCenter, 18, "Name"},
    {"Label30", {224, 48, 97, 25}, Qt::AlignHCenter, 16, "Date"},
}};

// The three labels of every row; row r lies at top 80 + 32 r.
struct ColumnDesign
{
    const char* prefix;
    int left;
    QSize size;
    Qt::Alignment alignment;
    int fontHeight;
};

constexpr std::array<ColumnDesign, 3> RankColumns{{
    {"HScoreLbl", 16, {47, 23}, Qt::AlignRight, 19},
    {"NameLbl", 72, {137, 25}, Qt::AlignLeft, 18},
    {"DateLbl", 224, {97, 25}, Qt::AlignLeft, 16},
}};

constexpr int FirstRowTop = 80;
constexpr int RowPitch = 32;
constexpr int NameLeft = 72;

constexpr QRect OKBtnGeometry{272, 8, 49, 33};
constexpr int OKBtnFontHeight = 16;
constexpr QRect InpNameAreaGeometry{184, 0, 145, 25};
constexpr int InpNameAreaFontHeight = 18;

int rowTop(int row)
{
    return FirstRowTop + RowPitch * row;
}

QString columnName(const ColumnDesign& column, int row)
{
    return QLatin1String(column.prefix) + QString::number(row);
}

QFont designFont(int height)
{
    return platform::makeFont({platform::ComicFamily, height, false, true});
}

QLabel* addLabel(QWidget* parent, const QString& name, QRect geometry, Qt::Alignment alignment, int fontHeight)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFont(designFont(fontHeight));
    // Names come from the player and from the file: never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A table row's score text: the number and one blank.
QString scoreText(int score)
{
    return QString::number(score) + QLatin1Char(' ');
}

} // namespace

TRankBrd::TRankBrd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("HighScore Best 10"));
    setFixedSize(ClientSize);
    setFont(designFont(FormFontHeight));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(RankBoardColor));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        colors.setColor(role, QColor(FontColor));
    setPalette(colors);

    createControls();
    FormCreate();
    showTable(scores::defaultHiScores());
}

void TRankBrd::createControls()
{
    InpNameArea = new QLineEdit(this);
    InpNameArea->setObjectName(QStringLiteral("InpNameArea"));
    InpNameArea->setGeometry(InpNameAreaGeometry);
    InpNameArea->setFixedSize(InpNameAreaGeometry.size());
    InpNameArea->setFont(designFont(InpNameAreaFontHeight));
    InpNameArea->setFrame(false);
    InpNameArea->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette editColors = InpNameArea->palette();
    editColors.setColor(QPalette::Base, QColor(EditColor));
    InpNameArea->setPalette(editColors);
    InpNameArea->hide();

    for (int row = 0; row < scores::HiScoreRows; ++row) {
        for (const ColumnDesign& column : RankColumns)
            addLabel(this, columnName(column, row), QRect(QPoint(column.left, rowTop(row)), column.size),
                     column.alignment, column.fontHeight);
    }
    for (const LabelDesign& design : HeaderLabels) {
        QLabel* label = addLabel(this, QLatin1String(design.name), design.geometry, design.alignment,
                                 design.fontHeight);
        label->setText(QLatin1String(design.text));
    }
    MesLbl = findChild<QLabel*>(QStringLiteral("MesLbl"));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(OKBtnGeometry);
    OKBtn->setFont(designFont(OKBtnFontHeight));
    // Neither default nor cancel button: Enter in the edit must not close.
    OKBtn->setAutoDefault(false);
    OKBtn->setDefault(false);

    setTabOrder(InpNameArea, OKBtn);
    // The edit lies over a name label when it shows.
    InpNameArea->raise();

    connect(OKBtn, &QPushButton::clicked, this, &TRankBrd::OKBtnClick);
    connect(InpNameArea, &QLineEdit::returnPressed, this, &TRankBrd::InpNameAreaKeyPress);
}

void TRankBrd::FormCreate()
{
    for (int row = 0; row < scores::HiScoreRows; ++row) {
        RankRow& labels = RankLabels[row];
        labels.score = findChild<QLabel*>(columnName(RankColumns[0], row));
        labels.name = findChild<QLabel*>(columnName(RankColumns[1], row));
        labels.date = findChild<QLabel*>(columnName(RankColumns[2], row));
    }
}

scores::HiScoreTable TRankBrd::shownTable() const
{
    scores::HiScoreTable table{};
    for (int row = 0; row < scores::HiScoreRows; ++row) {
        const RankRow& labels = RankLabels[row];
        table[row].Score = labels.score->text().trimmed().toInt();
        table[row].Name.setText(labels.name->text());
        table[row].Date.setText(labels.date->text());
    }
    return table;
}

void TRankBrd::showTable(const scores::HiScoreTable& table)
{
    for (int row = 0; row < scores::HiScoreRows; ++row) {
        const RankRow& labels = RankLabels[row];
        labels.score->setText(scoreText(table[row].Score));
        labels.name->setText(table[row].Name.text());
        labels.date->setText(table[row].Date.text());
    }
}

void TRankBrd::openNameEntry()
{
    InpNameArea->move(NameLeft, rowTop(m_hiScores.NewRank()));
    InpNameArea->clear();
    InpNameArea->setEnabled(true);
    InpNameArea->show();
}

void TRankBrd::FormShow()
{
    if (m_hiScores.NewRank() != -1)
        InpNameArea->setFocus();
}

void TRankBrd::CommitName()
{
    const int row = m_hiScores.NewRank();
    if (InpNameArea->text().isEmpty() || row == -1)
        return;
    m_hiScores.setNewName(InpNameArea->text());
    InpNameArea->move(InpNameArea->x(), 0);
    InpNameArea->clear();
    InpNameArea->hide();
    InpNameArea->setEnabled(false);
    RankLabels[row].name->setText(m_hiScores.table()[row].Name.text());
}

void TRankBrd::MyExit()
{
    if (!InpNameArea->isHidden() && InpNameArea->text().isEmpty())
        return;
    CommitName();
    accept();
}

void TRankBrd::InpNameAreaKeyPress()
{
    if (m_hiScores.NewRank() != -1)
        CommitName();
}

void TRankBrd::OKBtnClick()
{
    MyExit();
}

void TRankBrd::reject()
{
    MyExit();
}

void TRankBrd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later displays open where the board was left.
    if (!m_placed) {
        move(firstPosition());
        m_placed = true;
    }
    FormShow();
}

// Centred over the main window, but never beyond the screen's left or top edge.
QPoint TRankBrd::firstPosition() const
{
    const QRect available = screen()->availableGeometry();
    const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(mainWindow ? mainWindow->frameGeometry().center() : available.center());
    return {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())};
}
