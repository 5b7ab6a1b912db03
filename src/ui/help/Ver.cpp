#include "ui/help/Ver.h"

#include "Version.h"
#include "ui/help/Design.h"
#include "ui/platform/Button.h"
#include "ui/platform/Placement.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include <array>

namespace {

using namespace help;

constexpr QStringView Caption = u"Version";
constexpr QSize ClientSize{280, 98};
constexpr FontDesign DialogFont{GothicFamily, 16};

// A dialog frame: system menu and close box, no minimise or maximise box.
constexpr Qt::WindowFlags DialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A label with an empty size takes the size of its text.
struct LabelDesign
{
    QStringView name;
    QRect box;
    QString (*text)();
    FontDesign font;
    QColor colour;
    Qt::Alignment alignment;
};

constexpr FontDesign SmallFont{GothicFamily, 14};
constexpr QColor Black{0, 0, 0};

QString title()
{
    return QStringLiteral("VELMO Dice");
}

// The credit lines are written in Japanese, the source texts of their
// translations.
QString firstCredit()
{
    return QCoreApplication::translate("TVerDlg", "ひとり用サイコロゲーム");
}

QString secondCredit()
{
    return QCoreApplication::translate("TVerDlg", "© VELMO DICE 開発チーム");
}

// The short version, as the dialog has always written it: "Ver 1.01" for 1.0.1.
QString shortVersion()
{
    return QStringLiteral("Ver %1.%2%3").arg(version::Major).arg(version::Minor).arg(version::Patch);
}

constexpr std::array Labels = {
    LabelDesign{u"Label1", {16, 8, 193, 33}, &title, {ComicFamily, 29, true, true}, palette::VersionTitleColor, Qt::AlignLeft},
    LabelDesign{u"Label2", {112, 56, 0, 0}, &firstCredit, SmallFont, Black, Qt::AlignLeft},
    LabelDesign{u"Label3", {80, 72, 0, 0}, &secondCredit, SmallFont, Black, Qt::AlignLeft},
    LabelDesign{u"Label4", {216, 32, 57, 14}, &shortVersion, SmallFont, Black, Qt::AlignHCenter},
};

constexpr QRect OKBtnBox{8, 64, 49, 25};
constexpr FontDesign OKBtnFont{ComicFamily, 19, false, true};

void addLabel(QWidget* dialog, const LabelDesign& design)
{
    auto* const label = new QLabel(design.text(), dialog);
    label->setObjectName(design.name.toString());
    label->setFont(makeFont(design.font));
    setColor(label, QPalette::WindowText, design.colour);
    label->setAlignment(design.alignment | Qt::AlignTop);
    label->move(design.box.topLeft());
    if (design.box.isEmpty())
        label->adjustSize();
    else
        label->resize(design.box.size());
}

} // namespace

TVerDlg::TVerDlg(QWidget* parent)
    : QDialog(parent, DialogFrame)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(Caption.toString());
    setFixedSize(ClientSize);
    setFont(makeFont(DialogFont));
    setColor(this, QPalette::Window, palette::VersionDialogColor);
    setColor(this, QPalette::WindowText, Black);
}

void TVerDlg::setVisible(bool visible)
{
    if (visible && !m_controlsCreated) {
        m_controlsCreated = true;
        createControls();
    }
    QDialog::setVisible(visible);
}

void TVerDlg::createControls()
{
    for (const LabelDesign& label : Labels)
        addLabel(this, label);
    // A screen reader reads a dialog's labels of three words and more as
    // it opens: the title names the version too.
    findChild<QLabel*>(QStringLiteral("Label1"))
        ->setAccessibleName(title() + QStringLiteral(", version ") + shortVersion().mid(4));

    // The dialog's only focusable control, so Enter and space press it; it
    // is neither the default nor the cancel button, and is drawn plain.
    auto* const OKBtn = new platform::Button(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setFont(makeFont(OKBtnFont));
    OKBtn->setGeometry(OKBtnBox);
    OKBtn->setFocus();
    connect(OKBtn, &QPushButton::clicked, this, &TVerDlg::OKBtnClick);
}

void TVerDlg::showModalOver(const QWidget& mainWindow)
{
    if (!m_placed) {
        platform::centreWindow(*this, &mainWindow);
        m_placed = true;
    }
    // The window manager keeps the dialog above the main window it blocks, so
    // a click on that window cannot bury the dialog behind it.
    winId();  // creates the native window that carries the hint
    windowHandle()->setTransientParent(mainWindow.window()->windowHandle());
    exec();
}

void TVerDlg::OKBtnClick()
{
    close();
}

void TVerDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
