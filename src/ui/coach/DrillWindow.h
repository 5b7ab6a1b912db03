#pragma once

#include "core/coach/DrillSession.h"
#include "ui/coach/ExplanationSource.h"

#include <QDate>
#include <QImage>
#include <QWidget>

#include <memory>
#include <thread>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace coach_view {

class RetryPanel;

// A session of drills from the player's own mistakes: up to twenty due
// cards of the deck, the costliest first, each put with its answer hidden
// and graded as a retry is, one after the other ("Next card", or Enter
// once answered), then the session's result: how many were right, their
// cost together and their classes. Each answer goes into the deck's file at
// once; while the file cannot be written the window says so, and the
// answers are kept for the session. Escape closes the window.
//
// The deck is read and brought up to date with the records on a thread of
// its own, which takes a while only the first time; the window says what
// it is doing meanwhile.
class DrillWindow : public QWidget
{
    Q_OBJECT

public:
    // The table must outlive the window: it values the cards; so must the
    // cache of the deck, when one is given, and the source of explanations.
    DrillWindow(QString recordsDirectory, QString deckFile, const strategy::StateTable& table, QImage faceSheet,
                coach::DeckCache* cache = nullptr, QDate day = QDate::currentDate(),
                ExplanationSource& explanations = ExplanationSource::program(), QWidget* parent = nullptr);
    ~DrillWindow() override;

    // Deals a new session in the window, in place of the one in view.
    void startSession();

    RetryPanel* panel() const { return m_panel; }
    // The session once dealt; none before, or when the records cannot be listed.
    const coach::DrillSession* session() const { return m_session.get(); }
    // The card in view, by its index among those dealt; -1 before the first.
    int current() const { return m_current; }
    bool finished() const { return m_finished; }

signals:
    // The session is dealt and shown: its first card, or why there is none.
    void dealt();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addFoot(QVBoxLayout& layout);
    void startDealing();
    void showGathering();
    void deal(std::shared_ptr<coach::DrillSession> session);
    void cannotDeal(const QString& message);
    void showProblems(const QStringList& problems);
    void showCard(std::size_t index);
    void takeAnswer();
    void next();
    void showResult();
    void showMessage(const QString& text);
    QString nothingDueText() const;

    const QString m_recordsDirectory;
    const QString m_deckFile;
    const strategy::StateTable& m_table;
    coach::DeckCache* const m_cache{};
    const coach::Valuation m_valuation;
    const QDate m_day;
    QLabel* m_heading{};
    QLabel* m_problems{};
    QLabel* m_message{};
    RetryPanel* m_panel{};
    QLabel* m_verdict{};
    QLabel* m_deckTrouble{};
    QPushButton* m_next{};
    QPushButton* m_close{};
    std::shared_ptr<coach::DrillSession> m_session;
    int m_current{-1};
    bool m_finished{};
    int m_dealings{};  // the sessions dealt so far, the last one's result awaited

    // Last, so that it is joined before anything else goes.
    std::jthread m_dealing;
};

} // namespace coach_view
