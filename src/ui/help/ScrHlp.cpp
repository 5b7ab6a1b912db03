#include "ui/help/ScrHlp.h"

#include "art/ScoringPictures.h"
#include "core/rules/Scoring.h"
#include "ui/help/Design.h"
#include "ui/help/StaticText.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStringList>

#include <array>

namespace {

using namespace help;

constexpr HelpWindowDesign ScoringHelpDesign{u"Scoring", {358, 434}, {452, 224}};

// One click on a scroll bar arrow moves the page by this much.
constexpr int ScrollStep = 36;

constexpr FontDesign SectionFont{GothicFamily, 16, true};
constexpr FontDesign BonusFont{GothicFamily, 14, true};
constexpr FontDesign HandFont{GothicFamily, 15, true};
constexpr QColor HandColor{255, 255, 255};

// Headings take the size of their text.
struct HeadingDesign
{
    QStringView name;
    QPoint at;
    QStringView text;
    FontDesign font;
    QColor colour;
};

// Explanations keep their box and wrap their text within it.
struct ExplanationDesign
{
    QStringView name;
    QRect box;
    const char* text;
    bool namesBonusBands{};  // the text's %1, %2... are the bands' numbers
};

constexpr std::array SectionHeadings = {
    HeadingDesign{u"StaticText1", {8, 8}, u"◆ Number Section", SectionFont, palette::SectionHeadingColor},
    HeadingDesign{u"StaticText2", {8, 208}, u"◆ Velmo Section", SectionFont, palette::SectionHeadingColor},
    HeadingDesign{u"StaticText3", {16, 104}, u"◆ Bonus", BonusFont, palette::SectionHeadingColor},
};

constexpr std::array SectionExplanations = {
    ExplanationDesign{u"StaticText4", {32, 120, 281, 81},
                      QT_TRANSLATE_NOOP("TScoringHelp", "Number Section の合計点に応じてボーナスが加わります。%1～%2点なら%3点、%4～%5点なら%6点、%7点以上なら%8点です。"),
                      true},
    ExplanationDesign{u"StaticText5", {24, 32, 289, 65},
                      QT_TRANSLATE_NOOP("TScoringHelp", "Stars , Dues , Trys , Fours , Fives , Sixes の6つの役があります。役ごとに決まった目があり、その目の数×その目が出た個数が得点になります。")},
    ExplanationDesign{u"StaticText6", {24, 232, 289, 97},
                      QT_TRANSLATE_NOOP("TScoringHelp", "ポーカーの役に似た9つの役があります。サイコロの並び順は関係ありません。このセクションでは星の数で得点が変わり、星1個で2倍、2個で4倍、3個で6倍になります。星そのものは点数になりません。")},
};

// The hands of the Velmo Section in the order of the sheet: the name, the
// example picture and the explanation stand one below the other at HandLeft.
// "The sum" is the hand's sum under the star rule explained above.
struct HandDesign
{
    QStringView name;
    int nameTop;
    int pictureTop;
    std::array<int, 5> faces;
    int explanationTop;
    int explanationHeight;
    const char* explanation;
};

constexpr int HandLeft = 24;
constexpr int ExplanationWidth = 289;
constexpr QSize PictureControlSize{209, 49};

constexpr std::array Hands = {
    HandDesign{u"Two Pair Same Color", 336, 352, {2, 2, 5, 5, 3}, 400, 49,
               QT_TRANSLATE_NOOP("TScoringHelp", "同じ色の2つの目で、ペアが2組そろった役です。残りの1個は何でもかまいません。得点は目の合計です。")},
    HandDesign{u"Three of A Kind", 456, 472, {3, 3, 3, 2, 5}, 520, 49,
               QT_TRANSLATE_NOOP("TScoringHelp", "同じ目が3個そろった役です。残りの2個は何でもかまいません。得点は目の合計です。")},
    HandDesign{u"Straight", 576, 594, {2, 3, 4, 5, 6}, 640, 49,
               QT_TRANSLATE_NOOP("TScoringHelp", "5個の目が連続した役です。星は1と数えますが、6と1はつながりません。得点は30点（星入りは60点）です。")},
    HandDesign{u"Flush", 696, 714, {2, 2, 5, 5, 2}, 760, 49,
               QT_TRANSLATE_NOOP("TScoringHelp", "5個すべてが同じ色の役です。得点は星の数に関係なく35点です。")},
    HandDesign{u"Full House", 816, 830, {2, 2, 6, 6, 6}, 880, 49,
               QT_TRANSLATE_NOOP("TScoringHelp", "ペアとスリーカードの組み合わせです。「Three of A Kind」にもなります。得点は目の合計＋15点です。")},
    HandDesign{u"Full House Same Color", 936, 954, {2, 2, 5, 5, 5}, 1000, 89,
               QT_TRANSLATE_NOOP("TScoringHelp", "同じ色の目でペアとスリーカードがそろった役です。「Two Pair Same Color」「Three of A Kind」「Flush」「Full House」にもなります。得点は目の合計＋20点です。")},
    HandDesign{u"Four of A Kind", 1096, 1114, {3, 3, 3, 3, 5}, 1160, 81,
               QT_TRANSLATE_NOOP("TScoringHelp", "同じ目が4個そろった役です。残りの1個は何でもかまいません。「Two Pair Same Color」「Three of A Kind」にもなります。得点は目の合計＋25点です。")},
    HandDesign{u"CHAOS", 1248, 1266, {3, 3, 2, 6, 5}, 1312, 65,
               QT_TRANSLATE_NOOP("TScoringHelp", "どんな目でも成立する役です。選べる役が少なくなった終盤の、いちばんの逃げ場です。得点は目の合計です。")},
    HandDesign{u"VELMOS", 1384, 1402, {6, 6, 6, 6, 6}, 1448, 65,
               QT_TRANSLATE_NOOP("TScoringHelp", "5個すべてが同じ目の役です。めったに出ません。得点は目の合計＋75点です。")},
};

void addHeading(QWidget* page, const HeadingDesign& design)
{
    auto* const label = new QLabel(design.text.toString(), page);
    label->setObjectName(design.name.toString());
    label->setFont(makeFont(design.font));
    setColor(label, QPalette::WindowText, design.colour);
    label->move(design.at);
    label->adjustSize();
}

// The bands the game pays, in the order the bonus explanation names them:
// each band's lowest and highest raw total and its bonus; the last band has
// no highest.
QString withBonusBands(QString text)
{
    for (const rules::BonusBand& band : rules::BonusBands) {
        text = text.arg(band.low);
        if (band.high != rules::Unbounded)
            text = text.arg(band.high);
        text = text.arg(band.bonus);
    }
    return text;
}

// A translation that needs more or fewer lines than the Japanese text grows
// or shrinks the box by as much, keeping the room the design leaves below.
// The Japanese text itself fits as designed and needs no laying out here.
void addExplanation(HelpWindow& window, const ExplanationDesign& design)
{
    const auto filled = [&](const QString& text) { return design.namesBonusBands ? withBonusBands(text) : text; };
    auto* const text = new StaticText(filled(shownText("TScoringHelp", design.text)), window.page());
    text->setObjectName(design.name.toString());
    text->setGeometry(design.box);
    const QString designed = filled(designedText(design.text));
    if (text->text() == designed)
        return;
    const auto heightOf = [&](const QString& shown) {
        return StaticText::textSize(shown, text->font(), text->width()).height();
    };
    window.growText(text, heightOf(text->text()) - heightOf(designed));
}

// The dice of a picture as a screen reader describes them: "2 blue, 2 blue, 5 blue, 5 blue, 3 green".
QString describedDice(const std::array<int, 5>& faces)
{
    constexpr const char* colours[] = {"", "orange", "blue", "green", "green", "blue", "orange"};
    QStringList dice;
    for (const int face : faces)
        dice << QString::number(face) + u' ' + QLatin1String(colours[face]);
    return dice.join(QStringLiteral(", "));
}

// The picture stands at the control's top-left corner at its own size. A
// screen reader reads it as a picture of the hand, described by its dice.
void addPicture(QWidget* page, const QString& name, QPoint at, const std::array<int, 5>& faces, QStringView hand)
{
    auto* const image = new QLabel(page);
    image->setObjectName(name);
    image->setAccessibleName(QStringLiteral("%1, example").arg(hand));
    image->setAccessibleDescription(describedDice(faces));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap::fromImage(art::drawScoringPicture(faces)));
    image->setGeometry(QRect(at, PictureControlSize));
}

void addHand(HelpWindow& window, int number, const HandDesign& hand)
{
    const QString index = QString::number(number);
    const QString name = QStringLiteral("ScName") + index;
    const QString explanation = QStringLiteral("ScComm") + index;
    addHeading(window.page(), {name, {HandLeft, hand.nameTop}, hand.name, HandFont, HandColor});
    addPicture(window.page(), QStringLiteral("Image") + index, {HandLeft, hand.pictureTop}, hand.faces, hand.name);
    addExplanation(window, {explanation, {HandLeft, hand.explanationTop, ExplanationWidth, hand.explanationHeight},
                          hand.explanation});
}

void fillPage(HelpWindow& window)
{
    for (const HeadingDesign& heading : SectionHeadings)
        addHeading(window.page(), heading);
    for (const ExplanationDesign& explanation : SectionExplanations)
        addExplanation(window, explanation);
    for (int number = 1; const HandDesign& hand : Hands)
        addHand(window, number++, hand);
}

} // namespace

TScoringHelp::TScoringHelp(QWidget* parent)
    : HelpWindow(ScoringHelpDesign, &fillPage, parent)
{
    verticalScrollBar()->setSingleStep(ScrollStep);
}
