#pragma once

#include "core/scores/HiScores.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks the player, in a message over parent, what becomes of a finished game
// whose table could not be read or saved. True goes on as the failure
// offers; false gives the game up.
bool askAfterFailedAccess(QWidget* parent, const scores::FailedAccess& failure);

// Tells the player, in a message over parent, that the table about to be
// shown was read from a damaged file, and where its bytes will be kept.
void tellDamagedTable(QWidget* parent, const scores::DamagedTable& damage);

// The rank board: the best-ten table in a modal dialog, with an edit over the
// new row for a placing player's name. The desk runs each display
// (TGameDesk::ShowRankBoard) on its store of high scores; the board shows
// the store's table, hands it the typed name to save, and asks the player
// what to do when the save fails. Between displays it keeps showing the
// last one.
class TRankBrd : public QDialog
{
    Q_OBJECT

public:
    explicit TRankBrd(QWidget* parent = nullptr);

    // Shows the store's table under the message, with the empty edit over
    // the store's new row if it has one. The store must outlive the display.
    void prepareDisplay(scores::HiScores& store, const QString& message);

    // Escape and the window manager's close act as "OK" does: a typed name
    // is kept, and a placing player must type one before the board closes.
    void reject() override;
    // However else the board is closed, a new row is saved unnamed.
    void done(int result) override;

    // The first display stands centred over the main window; later ones open
    // where the board was left.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A row's score, name and date labels.
    struct RankRow
    {
        QLabel* score{};
        QLabel* name{};
        QLabel* date{};
    };

    void createControls();
    void showTable(const scores::HiScoreTable& table);
    int newRank() const;
    // The typed name without blanks at either end.
    QString typedName() const;
    void hideNameEdit();
    // Saves the new row and shows the table as saved. Returns false when
    // rows saved meanwhile by another copy of the game left it out, which
    // the board shows until the player closes it.
    bool saveNewRow();

    void FormCreate();
    void FormShow();
    // Names the new row and saves it. Returns false when the board is to
    // stay open to show that the row no longer places.
    bool CommitName();
    void MyExit();
    // Enter in the edit: names the new row and leaves the board open.
    void InpNameAreaKeyPress();
    void OKBtnClick();

    QLineEdit* InpNameArea{};
    QLabel* MesLbl{};
    QPushButton* OKBtn{};
    std::array<RankRow, scores::HiScoreRows> RankLabels{};
    scores::HiScores* m_store{};
    bool m_placed{};
};
