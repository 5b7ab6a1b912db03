#include "ui/scores/HScore.h"

#include "ui/Palette.h"
#include "ui/platform/Announce.h"
#include "ui/platform/Application.h"
#include "ui/platform/Button.h"
#include "ui/platform/Look.h"
#include "ui/platform/Placement.h"
#include "ui/platform/WindowFrame.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr QSize ClientSize{334, 409};
constexpr QColor RankBoardColor = palette::TotalColor;
constexpr QColor FontColor = palette::OpenFontColor;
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
constexpr const ColumnDesign& NameColumn = RankColumns[1];

constexpr int FirstRowTop = 80;
constexpr int RowPitch = 32;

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

QLabel* addLabel(QWidget* parent, const QString& name, QRect geometry, Qt::Alignment alignment, int fontHeight)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setFont(platform::comicItalic(fontHeight));
    // Names come from the player and from the file: never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A table row's score text: the number and one blank.
QString scoreText(int score)
{
    return QString::number(score) + QLatin1Char(' ');
}

// Rows that another copy of the game saved meanwhile left the new one out.
constexpr char NoLongerPlacesText[] = "Out of the Best 10";

// What a screen reader names the edit by: plainly, or with the place the
// new row takes ("3rd place. Your name"), rank 0 being the first.
constexpr char NameEditName[] = "Your name";

QString placeText(int rank)
{
    const int n = rank + 1;
    const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th"
                       : n % 10 == 1                        ? "st"
                       : n % 10 == 2                        ? "nd"
                       : n % 10 == 3                        ? "rd"
                                                            : "th";
    return QString::number(n) + QLatin1String(suffix) + QStringLiteral(" place");
}

} // namespace

// Asks the player what becomes of a finished game whose table could not be
// read or saved: ranked and saved in the user's data directory, or tried
// again when that is what failed, by default; given up only on the player's
// word. Escape answers nothing.
bool askAfterFailedAccess(QWidget* parent, const scores::FailedAccess& failure)
{
    QMessageBox box(QMessageBox::Warning, platform::ApplicationTitle.toString(), failure.error,
                    QMessageBox::NoButton, parent);
    const QString elsewhere = QDir::toNativeSeparators(failure.elsewhere);
    const bool offersElsewhere = !failure.elsewhere.isEmpty();
    box.setInformativeText(
        !offersElsewhere ? QStringLiteral("Your score is not saved yet. Try again?")
        : failure.reading ? QStringLiteral("Rank your score in the table in \"%1\" and save it there?").arg(elsewhere)
                          : QStringLiteral("Save the table with your score in \"%1\" instead?").arg(elsewhere));
    // Texts of their own: some desktops word a standard Discard button as
    // closing a document.
    QPushButton* goOn = box.addButton(offersElsewhere ? QStringLiteral("&Save") : QStringLiteral("&Retry"),
                                      QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.exec();
    return box.clickedButton() == goOn;
}

void tellDamagedTable(QWidget* parent, const scores::DamagedTable& damage)
{
    const QString file = QDir::toNativeSeparators(damage.file);
    QMessageBox box(QMessageBox::Warning, platform::ApplicationTitle.toString(),
                    QStringLiteral("The high-score file \"%1\" is damaged: it holds %2 bytes, where a table takes %3.")
                        .arg(file)
                        .arg(damage.size)
                        .arg(scores::HiScoreFileSize),
                    QMessageBox::Ok, parent);
    box.setInformativeText(QStringLiteral("The rows it holds whole are shown. The next save first keeps its bytes as "
                                          "they are, in a file beside it named \"%1.damaged-\" with the date and time.")
                               .arg(QFileInfo(damage.file).fileName()));
    box.exec();
}

TRankBrd::TRankBrd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("HighScore Best 10"));
    setFixedSize(ClientSize);
    setFont(platform::comicItalic(FormFontHeight));
    platform::setColor(this, QPalette::Window, RankBoardColor);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        platform::setColor(this, role, FontColor);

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
    InpNameArea->setFont(platform::comicItalic(InpNameAreaFontHeight));
    InpNameArea->setFrame(false);
    InpNameArea->setAttribute(Qt::WA_InputMethodEnabled, false);
    InpNameArea->setAccessibleName(QLatin1String(NameEditName));
    platform::setColor(InpNameArea, QPalette::Base, palette::NameEditColor);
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

    // Neither default nor cancel button: Enter in the edit must not close
    // the board, but Enter on "OK" itself does.
    OKBtn = new platform::Button(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(OKBtnGeometry);
    OKBtn->setFont(platform::comicItalic(OKBtnFontHeight));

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
        labels.name = findChild<QLabel*>(columnName(NameColumn, row));
        labels.date = findChild<QLabel*>(columnName(RankColumns[2], row));
    }
}

void TRankBrd::prepareDisplay(scores::HiScores& store, const QString& message)
{
    m_store = &store;
    MesLbl->setText(message);
    showTable(store.table());
    if (newRank() == -1)
        return;
    // Over the name label of the new row.
    InpNameArea->move(NameColumn.left, rowTop(newRank()));
    InpNameArea->setAccessibleName(placeText(newRank()) + QStringLiteral(". ") + QLatin1String(NameEditName));
    InpNameArea->clear();
    InpNameArea->setEnabled(true);
    InpNameArea->show();
}

int TRankBrd::newRank() const
{
    return m_store ? m_store->NewRank() : -1;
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

void TRankBrd::FormShow()
{
    if (newRank() != -1)
        InpNameArea->setFocus();
}

QString TRankBrd::typedName() const
{
    return InpNameArea->text().trimmed();
}

bool TRankBrd::CommitName()
{
    const int row = newRank();
    if (typedName().isEmpty() || row == -1)
        return true;
    m_store->setNewName(typedName());
    hideNameEdit();
    RankLabels[row].name->setText(m_store->table()[row].Name.text());
    return saveNewRow();
}

void TRankBrd::hideNameEdit()
{
    InpNameArea->move(InpNameArea->x(), 0);
    InpNameArea->clear();
    InpNameArea->hide();
    InpNameArea->setEnabled(false);
    // Once the focus has left it, so that a screen reader does not say it.
    InpNameArea->setAccessibleName(QLatin1String(NameEditName));
}

bool TRankBrd::saveNewRow()
{
    const scores::SaveOutcome outcome =
        m_store->SaveHiScores([this](const scores::FailedAccess& failure) { return askAfterFailedAccess(this, failure); });
    showTable(m_store->table());
    if (outcome == scores::SaveOutcome::Saved)
        platform::announce(this, QStringLiteral("Saved."));
    if (outcome != scores::SaveOutcome::NoLongerPlaces)
        return true;
    MesLbl->setText(QLatin1String(NoLongerPlacesText));
    platform::announce(this, QLatin1String(NoLongerPlacesText));
    return false;
}

void TRankBrd::MyExit()
{
    if (!InpNameArea->isHidden() && typedName().isEmpty())
        return;
    if (CommitName())
        accept();
}

void TRankBrd::InpNameAreaKeyPress()
{
    if (newRank() != -1)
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

void TRankBrd::done(int result)
{
    if (newRank() != -1) {
        hideNameEdit();
        saveNewRow();
    }
    QDialog::done(result);
}

void TRankBrd::setVisible(bool visible)
{
    // Placed before the window exists, the position is the frame's.
    if (visible && !m_placed) {
        platform::centreWindow(*this, parentWidget() ? parentWidget()->window() : nullptr);
        // No buttons and no window menu in the caption bar.
        platform::declareCaptionOnly(*this);
        m_placed = true;
    }
    QDialog::setVisible(visible);
}

void TRankBrd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
