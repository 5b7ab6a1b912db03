#pragma once

#include "core/coach/PracticeSettings.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace coach_view {

// The coach's two switches for practice, as check boxes: "Hide the advice
// until I choose" and "Warn before a blunder". Given a file, they are read
// from it and the switch turned is merged into it at every change, so that
// two copies of the game turning one switch each keep both; a file that cannot be
// written leaves the switches as the player set them, for as long as the
// window lives, and says so beside them, with the reason for a screen
// reader.
class PracticeSwitches : public QWidget
{
    Q_OBJECT

public:
    explicit PracticeSwitches(QWidget* parent);

    // Reads the switches from the file and keeps them in it from now on.
    void rememberIn(const QString& file);
    const coach::PracticeSettings& settings() const { return m_settings; }

signals:
    // The player turned a switch, or the file gave them.
    void changed();

private:
    void takeFromBoxes();
    void save();
    void showTrouble(const QString& message);

    QCheckBox* m_hideAdvice{};
    QCheckBox* m_warnBeforeBlunder{};
    QLabel* m_trouble{};
    QString m_file;
    coach::PracticeSettings m_settings;
    // What the file held when last read or written here: the switches that
    // differ from it are the player's to save.
    coach::PracticeSettings m_saved;
    bool m_troubleTold{};
};

} // namespace coach_view
