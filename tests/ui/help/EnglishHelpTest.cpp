#include "HelpTestSupport.h"

#include "ui/help/Language.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using help::Language;

// The same windows in Japanese, as designed, and in English.
class EnglishHelpTest : public ::testing::Test
{
protected:
    ShownWindows japanese;
    help::Translation english{Language::English};
    ShownWindows inEnglish;
};

bool isJapanese(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x3000 && code <= 0x30FF)     // punctuation, kana
           || (code >= 0x4E00 && code <= 0x9FFF)  // ideographs
           || (code >= 0xFF00 && code <= 0xFFEF);  // full-width forms
}

bool hasJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isJapanese);
}

// Every text a window shows: its caption and what its controls say.
QStringList textsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            texts.append(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            texts.append(button->text());
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
            texts.append(memo->toPlainText());
        else if (const auto* text = qobject_cast<const help::StaticText*>(control))
            texts.append(text->text());
    }
    texts.removeAll(QString());
    return texts;
}

// No Japanese is left on any English window, and every text of the design is
// still there.
TEST_F(EnglishHelpTest, NoWindowShowsJapanese)
{
    const std::vector<std::pair<const QWidget*, const QWidget*>> windows = {
        {&japanese.gameHelp, &inEnglish.gameHelp},
        {&japanese.scoringHelp, &inEnglish.scoringHelp},
        {&japanese.verDlg, &inEnglish.verDlg},
    };
    for (const auto& [designed, translated] : windows) {
        SCOPED_TRACE(designed->windowTitle().toStdString());
        const QStringList texts = textsOf(*translated);
        EXPECT_EQ(texts.size(), textsOf(*designed).size());
        for (const QString& text : texts)
            EXPECT_FALSE(hasJapanese(text)) << text.toStdString();
    }
}

// The catalogue translates every text and keeps none that the windows no
// longer show.
TEST(EnglishCatalogueTest, EveryMessageIsTranslated)
{
    QFile catalogue(QStringLiteral(VELMO_ENGLISH_CATALOGUE));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&catalogue);
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"translation")
            continue;
        ++messages;
        const QStringView state = xml.attributes().value(QLatin1String("type"));
        EXPECT_TRUE(state.isEmpty()) << state.toString().toStdString();
        const QString translation = xml.readElementText();
        EXPECT_FALSE(translation.trimmed().isEmpty());
        EXPECT_FALSE(hasJapanese(translation)) << translation.toStdString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 0);
}

// The English windows have the captions, places and sizes of the design.
TEST_F(EnglishHelpTest, WindowsKeepTheirCaptionsPlacesAndSizes)
{
    for (auto* windows : {&japanese, &inEnglish}) {
        windows->gameHelp.present();
        windows->scoringHelp.present();
    }
    EXPECT_EQ(inEnglish.gameHelp.frameGeometry(), japanese.gameHelp.frameGeometry());
    EXPECT_EQ(inEnglish.scoringHelp.frameGeometry(), japanese.scoringHelp.frameGeometry());
    EXPECT_EQ(inEnglish.verDlg.size(), japanese.verDlg.size());
    EXPECT_EQ(inEnglish.gameHelp.frameGeometry(), QRect(409, 201, 377, 436));
    for (const auto& [designed, translated] :
         {std::pair<QWidget*, QWidget*>{&japanese.gameHelp, &inEnglish.gameHelp},
          {&japanese.scoringHelp, &inEnglish.scoringHelp}, {&japanese.verDlg, &inEnglish.verDlg}})
        EXPECT_EQ(translated->windowTitle(), designed->windowTitle());
}

// The room a text control leaves below its lines.
int roomBelow(QWidget& control)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&control))
        return memo->height() - usedHeight(*memo);
    return control.height() - static_cast<help::StaticText&>(control).textSize().height();
}

bool isText(const QWidget& control)
{
    return qobject_cast<const QPlainTextEdit*>(&control) || qobject_cast<const help::StaticText*>(&control);
}

// Where a translated text takes more or fewer lines than the design's, its
// box grows or shrinks by as much, keeping the room below its lines, and
// everything below it moves by the same amount; nothing moves sideways, and
// only the headings, which take the size of their text, change their width.
// Returns how much taller the page became.
int expectFlowedLike(help::HelpWindow& designed, help::HelpWindow& translated)
{
    designed.present();
    translated.present();
    const auto controlsOf = [](const help::HelpWindow& window) {
        return window.page()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    };
    for (QWidget* control : controlsOf(designed)) {
        const QString name = control->objectName();
        SCOPED_TRACE(name.toStdString());
        QWidget& shown = child(translated, name);
        int expectedShift = 0;
        for (QWidget* text : controlsOf(designed)) {
            if (isText(*text) && text->geometry().bottom() < control->y())
                expectedShift += child(translated, text->objectName()).height() - text->height();
        }
        EXPECT_EQ(shown.x(), control->x());
        EXPECT_EQ(shown.y() - control->y(), expectedShift);
        if (isText(*control)) {
            EXPECT_EQ(shown.width(), control->width());
            EXPECT_EQ(roomBelow(shown), roomBelow(*control));
        } else {
            EXPECT_EQ(shown.height(), control->height());
        }
    }
    const QRect lowest = translated.page()->childrenRect();
    EXPECT_EQ(translated.page()->height(), lowest.bottom() + 1);
    return translated.page()->height() - designed.page()->height();
}

// The scroll bar reaches the end of the page: scrolled down as far as it
// goes, the lowest control's bottom is the window's lower edge.
void expectScrollsToTheEnd(help::HelpWindow& window, const QString& lowest)
{
    window.present();
    window.verticalScrollBar()->setValue(window.verticalScrollBar()->maximum());
    const QWidget& control = child(window, lowest);
    const int bottomInView = window.page()->y() + control.geometry().bottom() + 1;
    EXPECT_LE(bottomInView, window.viewport()->height());
    EXPECT_GE(bottomInView, window.viewport()->height() - 8) << "the page ends below its last control";
}

// The English windows flow like the designed ones down to their ends; that
// their texts fit is checked for each language alike.
TEST_F(EnglishHelpTest, GameHelpFlowsToItsEnd)
{
    expectFlowedLike(japanese.gameHelp, inEnglish.gameHelp);
    expectScrollsToTheEnd(inEnglish.gameHelp, QStringLiteral("Memo2"));
}

TEST_F(EnglishHelpTest, ScoringHelpFlowsToItsEnd)
{
    expectFlowedLike(japanese.scoringHelp, inEnglish.scoringHelp);
    expectScrollsToTheEnd(inEnglish.scoringHelp, QStringLiteral("ScComm9"));
}

// The nine example pictures stand in their order, each between its hand's
// name and its explanation, and show the same dice as in Japanese.
TEST_F(EnglishHelpTest, TheNinePicturesStandInOrderBetweenNameAndExplanation)
{
    int previousBottom = 0;
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        const auto& name = child<QLabel>(inEnglish.scoringHelp, QStringLiteral("ScName%1").arg(i));
        const auto& picture = child<QLabel>(inEnglish.scoringHelp, QStringLiteral("Image%1").arg(i));
        const auto& explanation = child(inEnglish.scoringHelp, QStringLiteral("ScComm%1").arg(i));
        EXPECT_GT(name.y(), previousBottom);
        EXPECT_GT(picture.y(), name.y());
        EXPECT_GT(explanation.y(), picture.y());
        previousBottom = explanation.geometry().bottom();
        const auto& designed = child<QLabel>(japanese.scoringHelp, QStringLiteral("Image%1").arg(i));
        EXPECT_EQ(picture.pixmap().toImage(), designed.pixmap().toImage());
    }
}

// A catalogue that makes some texts much longer and others much shorter, to
// show the flow where the real English happens to keep the lines.
class StretchingCatalogue : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        for (const auto& [prefix, translation] : m_translations) {
            if (text.startsWith(prefix) && QLatin1String(context).startsWith(u'T'))
                return translation;
        }
        return {};
    }

private:
    const std::vector<std::pair<QString, QString>> m_translations = {
        {QStringLiteral("同じ色の2つの目で"), QStringLiteral("Long. ").repeated(60)},  // ScComm1
        {QStringLiteral("Stars , Dues"), QStringLiteral("Short.")},                      // StaticText5
        {QStringLiteral("5個すべてが同じ目"), QStringLiteral("Longer. ").repeated(40)},  // ScComm9
        {QStringLiteral("　このゲームは"), QStringLiteral("Long. ").repeated(200)},      // Memo1
        {QStringLiteral("　情報欄に"), QStringLiteral("Short.")},                          // Memo2
    };
};

// Each test builds and shows the designed window first, then installs the
// catalogue and builds the stretched one.
class StretchedHelpTest : public ::testing::Test
{
protected:
    void TearDown() override { QCoreApplication::removeTranslator(&m_catalogue); }

    StretchingCatalogue m_catalogue;
};

TEST_F(StretchedHelpTest, ScoringHelpMovesWhatFollowsALongerOrShorterText)
{
    TScoringHelp designed;
    designed.present();
    QCoreApplication::installTranslator(&m_catalogue);
    TScoringHelp stretched;
    const int grown = expectFlowedLike(designed, stretched);
    EXPECT_LT(child(stretched, "StaticText3").y(), 104) << "the short text should pull the bonus up";
    EXPECT_GT(child(stretched, "ScName2").y(), 456) << "the long text should push the next hand down";
    EXPECT_GT(grown, 0);
    for (const auto* text : stretched.findChildren<help::StaticText*>())
        expectWholeText(*text);
    expectScrollsToTheEnd(stretched, QStringLiteral("ScComm9"));
}

TEST_F(StretchedHelpTest, GameHelpMovesWhatFollowsALongerText)
{
    TGameHelp designed;
    designed.present();
    QCoreApplication::installTranslator(&m_catalogue);
    TGameHelp stretched;
    expectFlowedLike(designed, stretched);
    EXPECT_GT(child(stretched, "Label1").y(), 520);
    for (const char* memo : {"Memo1", "Memo2"})
        expectWholeText(child<QPlainTextEdit>(stretched, memo));
    expectScrollsToTheEnd(stretched, QStringLiteral("Memo2"));
}

} // namespace
