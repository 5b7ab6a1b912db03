#pragma once

#include "core/scores/HiScores.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The rank board: the best-ten table in a modal dialog, with an edit over the
// new row for a placing player's name. The desk runs each display
// (TGameDesk::ShowRankBoard); the board keeps the table of that display and
// the texts of the last one, which stand for the table while no file exists.
class TRankBrd : public QDialog
{
    Q_OBJECT

public:
    explicit TRankBrd(QWidget* parent = nullptr);

    // A row's score, name and date labels.
    struct RankRow
    {
        QLabel* score{};
        QLabel* name{};
        QLabel* date{};
    };

    QLineEdit* InpNameArea{};
    QLabel* MesLbl{};
    QPushButton* OKBtn{};
    std::array<RankRow, scores::HiScoreRows> RankLabels{};

    scores::HiScores& hiScores() { return m_hiScores; }

    // The rows as the labels show them now.
    scores::HiScoreTable shownTable() const;
    void showTable(const scores::HiScoreTable& table);

    // Puts the empty edit over the name label of row NewRank.
    void openNameEntry();

    void FormCreate();
    void FormShow();
    void CommitName();
    void MyExit();
    // Enter in the edit: names the new row and leaves the board open.
    void InpNameAreaKeyPress();
    void OKBtnClick();

    // Escape and the window manager's close act as "OK" does: a typed name
    // is kept, and a placing player must type one before the board closes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    QPoint firstPosition() const;

    scores::HiScores m_hiScores;
    bool m_placed{};
};
