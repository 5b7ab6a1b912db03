#include "ui/help/GameHlp.h"

#include "ui/help/Design.h"
#include "ui/platform/Announce.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTextLayout>

#include <array>
#include <cmath>
#include <span>

namespace {

using namespace help;

constexpr HelpWindowDesign GameHelpDesign{u"VELMO DICE Help", {377, 436}, {409, 201}};

// One paragraph per entry, each indented by an ideographic space; an empty
// entry is the blank line between two groups. The memo wraps the lines.
// The Japanese texts are the source texts of the translations.
constexpr std::array PlayingText = {
    QT_TRANSLATE_NOOP("TGameHelp", "　このゲームは、5個の色つきのサイコロと得点表を使って遊びます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　サイコロの1の目には星が描かれています。目の色は、星と6がオレンジ、2と5が青、3と4が緑です。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　得点表は「Number Section」と「Velmo Section」に分かれています。役はそれぞれ6つと9つ、合わせて15あり、ゲームを進めながら得点を書き込んでいきます。"),
    "",
    QT_TRANSLATE_NOOP("TGameHelp", "　まず、5個のサイコロを全部振ります（1st Roll）。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　役ができていれば、得点表から役を1つ選ぶことができます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　選ばないときは、役に必要なサイコロを残して、ほかのサイコロを振り直せます。振り直しは2回までです（2nd Roll、3rd Roll）。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　2回振り直しても狙った役ができなかったときも、得点表から役を1つ選ばなければなりません。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　役を選ぶとその得点が加わり、また5個全部を振るところ（1st Roll）に戻ります。"),
    "",
    QT_TRANSLATE_NOOP("TGameHelp", "　得点表の役をすべて選び終わると、ゲーム終了です。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　終了時の合計点があなたの得点です。高得点をめざしましょう。"),
};

constexpr std::array OperatingText = {
    QT_TRANSLATE_NOOP("TGameHelp", "　情報欄に「Ready」と表示されているときに「Shoot」ボタンをクリックすると、ゲームが始まります。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　「1st Roll」と表示されているときに「Shoot」をクリックすると、サイコロを全部振ります。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　サイコロが止まると、できた役の得点が得点表に表示されます。"),
    "",
    QT_TRANSLATE_NOOP("TGameHelp", "　サイコロを振り直すときは、振り直したいサイコロをクリックして選んでから「Shoot」をクリックします。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　「Shoot」をクリックするまでは、選ぶサイコロを変えられます。選んだサイコロをもう一度クリックすると、選択が外れます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　役を選ぶときは、得点表でその役をクリックしてから「Shoot」をクリックして確定します。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　「Shoot」で確定するまでは、選ぶ役を変えられます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　確定した役はもう選べません。確定した役の名前は薄い色になります。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　サイコロを選んで振り直せるのは、2nd Roll と 3rd Roll の2回だけです。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　2回振り直して、ほしい役ができなかったときも、役を1つ選んで確定しなければなりません。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　役を確定すると得点が合計に加わり、表示は「1st Roll」に戻ります。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　「1st Roll」に戻ったら、「Shoot」をクリックしてまたサイコロを全部振ります。"),
    "",
    QT_TRANSLATE_NOOP("TGameHelp", "　15の役をすべて選んで得点表が埋まると、ゲーム終了です。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　終了すると、このゲームの得点とベスト10の得点が表示されます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　得点がベスト10に入ったときは、名前を入力してください。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　「OK」をクリックすると、ハイスコア表が閉じます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　もう一度遊ぶときは、「Ready」と表示されていることを確かめてから「Shoot」をクリックします。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　ゲームをやめるときは、右上の閉じるボタンをクリックするか、「Game (G)」メニューの「Quit (Q)」を選びます。"),
};

// The last section, shown only to a player who uses a screen reader (the
// page stays as designed otherwise): playing by keys, and what the screen
// reader says.
constexpr std::array KeysText = {
    QT_TRANSLATE_NOOP("TGameHelp", "　スペースキーまたはEnterキーで「Shoot」を押します。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　1～5のキーで、左から1～5番目のサイコロを選んだり、選択を外したりします。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　上下の矢印キーで、得点表の前または次の空いている役を選びます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　Tabキーで、サイコロ、得点表の役、合計、「Shoot」の順にフォーカスが移ります。フォーカスのあるサイコロや役は、スペースキーまたはEnterキーで、クリックしたときと同じように選べます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　Alt+G で「Game (G)」メニュー、Alt+H で「Help (H)」メニューが開きます。ヘルプの窓はEscキーで閉じます。"),
    "",
    QT_TRANSLATE_NOOP("TGameHelp", "　スクリーンリーダー（Orca など）を使うと、サイコロが止まるたびに、5個の目と色、残りの振り直しの回数が読み上げられます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　サイコロを選ぶと「marked」、選択を外すと「unmarked」と読み上げられます。役を確定すると、その得点、セクションの合計、ゲームの合計と次のターンが読み上げられます。"),
    QT_TRANSLATE_NOOP("TGameHelp", "　このヘルプは、上下の矢印キーで1行ずつ読めます。"),
};

struct MemoDesign
{
    QStringView name;
    QRect box;
    std::span<const char* const> paragraphs;
    const char* heading;  // what a screen reader names the memo by
};

constexpr const char* PlayingHeading = QT_TRANSLATE_NOOP("TGameHelp", "◆ 遊び方");
constexpr const char* OperatingHeading = QT_TRANSLATE_NOOP("TGameHelp", "◆ 操作方法");
constexpr const char* KeysHeading = QT_TRANSLATE_NOOP("TGameHelp", "◆ キーボードとスクリーンリーダー");

// In tab order.
constexpr std::array Memos = {
    MemoDesign{u"Memo1", {16, 32, 313, 481}, PlayingText, PlayingHeading},
    MemoDesign{u"Memo2", {16, 544, 313, 793}, OperatingText, OperatingHeading},
};

struct HeadingDesign
{
    QStringView name;
    QPoint at;
    const char* text;
};

constexpr std::array Headings = {
    HeadingDesign{u"Label1", {8, 520}, OperatingHeading},
    HeadingDesign{u"Label2", {8, 8}, PlayingHeading},
};

// The keys section stands below the operating text as that text stands
// below the playing one: its heading 7 pixels under the memo above, its
// memo 24 pixels under the heading.
constexpr int SectionGap = 7;
constexpr int HeadingToMemo = 24;

constexpr FontDesign HeadingFont{GothicFamily, 16, true};

QString gameHelpText(const char* source)
{
    return shownText("TGameHelp", source);
}

// The memo's text, one paragraph a line, as designed or as shown.
QString joinLines(std::span<const char* const> paragraphs, QString (*asText)(const char*))
{
    QStringList lines;
    for (const char* const paragraph : paragraphs)
        lines.append(asText(paragraph));
    return lines.join(u'\n');
}

// A read-only memo without border or scroll bars of its own: the window
// scrolls, the memo only shows its whole text on the board's green. It keeps
// the keys for copying its text and leaves the others, the paging and arrow
// keys above all, to the window. While a screen reader listens, the memo
// has a caret that the arrow keys, Home and End move, so that the screen
// reader reads the text line by line; the window scrolls to keep the caret
// in view.
class Memo : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

    static bool isCaretKey(const QKeyEvent& event)
    {
        switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

    // The height of the lines the memo sets the text in: like the memo's
    // own layout, each paragraph wrapped within the memo's width less the
    // document's margins, line under line with the font's leading.
    int textHeight(const QString& text) const
    {
        const qreal lineWidth = width() - 2 * document()->documentMargin();
        qreal height = 0;
        for (const QString& paragraph : text.split(u'\n')) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(document()->defaultTextOption());
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLeadingIncluded(true);
                line.setLineWidth(lineWidth);
                height += line.height();
            }
            layout.endLayout();
        }
        return static_cast<int>(std::ceil(height));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
            QPlainTextEdit::keyPressEvent(event);
        } else if (isCaretKey(*event) && platform::screenReaderListens()) {
            showCaret();
            QPlainTextEdit::keyPressEvent(event);
            followCaret();
        } else {
            event->ignore();
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        if (platform::screenReaderListens())
            showCaret();
        QPlainTextEdit::focusInEvent(event);
    }

private:
    void showCaret()
    {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    // The window scrolls, not the memo: it brings the caret's line into view.
    void followCaret()
    {
        auto* const area = qobject_cast<QScrollArea*>(window());
        if (!area || !area->widget())
            return;
        const QRect caret = cursorRect();
        const QPoint inPage = viewport()->mapTo(area->widget(), caret.center());
        area->ensureVisible(inPage.x(), inPage.y(), 0, caret.height());
    }
};

// A heading without its mark, as a screen reader names the memo under it.
QString headingName(const char* heading)
{
    QString name = gameHelpText(heading);
    if (name.startsWith(u'◆'))
        name = name.mid(1).trimmed();
    return name;
}

// A memo of the design grows by as many lines as a translation needs more
// than the designed text; one without a designed height is fitted later.
Memo* addMemo(HelpWindow& window, const MemoDesign& design)
{
    auto* const memo = new Memo(window.page());
    memo->setAccessibleName(headingName(design.heading));
    memo->setObjectName(design.name.toString());
    memo->setGeometry(design.box);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColor(memo, QPalette::Base, BoardColor);
    setColor(memo, QPalette::Text, Qt::white);
    const QString shown = joinLines(design.paragraphs, &gameHelpText);
    memo->setPlainText(shown);
    // Only a translation can need more or fewer lines than the design.
    const QString designed = joinLines(design.paragraphs, &designedText);
    if (shown != designed && !design.box.isEmpty())
        window.growText(memo, memo->textHeight(shown) - memo->textHeight(designed));
    return memo;
}

void addHeading(QWidget* page, const HeadingDesign& design)
{
    auto* const label = new QLabel(gameHelpText(design.text), page);
    label->setObjectName(design.name.toString());
    label->setFont(makeFont(HeadingFont));
    setColor(label, QPalette::WindowText, palette::HelpHeadingColor);
    label->move(design.at);
    label->adjustSize();
}

void fillPage(HelpWindow& window)
{
    for (const MemoDesign& memo : Memos)
        addMemo(window, memo);
    for (const HeadingDesign& heading : Headings)
        addHeading(window.page(), heading);
}

// Below the last memo as it stands: the memos above may have grown already.
void fillKeysSection(HelpWindow& window)
{
    const auto* const above = window.page()->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    const int headingTop = above->geometry().bottom() + 1 + SectionGap;
    addHeading(window.page(), {u"Label3", {8, headingTop}, KeysHeading});
    const QRect box{16, headingTop + HeadingToMemo, 313, 0};
    Memo* const memo = addMemo(window, {u"Memo3", box, KeysText, KeysHeading});
    // Its lines and the document's margins, and a line's room at the end,
    // as the designed memos leave.
    const int margins = static_cast<int>(std::ceil(2 * memo->document()->documentMargin()));
    memo->resize(memo->width(), memo->textHeight(memo->toPlainText()) + margins + memo->fontMetrics().lineSpacing());
}

} // namespace

TGameHelp::TGameHelp(QWidget* parent)
    : HelpWindow(GameHelpDesign, &fillPage, parent)
{
    setScreenReaderSection(&fillKeysSection);
}
