#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <QStringView>

#include <vector>

namespace help {

struct HelpWindowDesign
{
    QStringView caption;
    QSize outerSize;  // frame and caption bar included
    QPoint place;     // the frame's top-left corner on the screen
};

// A modeless help window: one page of fixed texts and pictures on the board's
// green, taller than the window and scrolled by the window's own scroll bars.
// It is created once and kept: closing it only hides it, so it keeps its
// place, size and scroll position for the next time it is shown. Closing it
// never ends the program; that is the main window's business.
class HelpWindow : public QScrollArea
{
    Q_OBJECT

public:
    // Shows the window modelessly as it was left (the first time at its
    // designed place, scrolled to the top) and brings it to the front.
    void present();

    // The page that holds the controls.
    QWidget* page() const { return widget(); }

    // Lets a text control of the page grow by extra pixels (or shrink, when
    // extra is negative), for a translation that needs more or fewer lines
    // than the text it was designed for. Every control below it moves with
    // it when the page is fitted to its controls.
    void growText(QWidget* text, int extra);

protected:
    HelpWindow(const HelpWindowDesign& design, QWidget* parent);

    // Lets the grown texts push down what stands below them, then makes the
    // page as large as its controls reach, which sets the range of the
    // scroll bars. Called once the controls stand.
    void fitPageToControls();

    void moveEvent(QMoveEvent* event) override;

private:
    void fitOuterSize();

    struct Growth
    {
        QWidget* text;
        int extra;
    };

    std::vector<Growth> m_growths;
    QSize m_outerSize{};
    QPoint m_place{};
    bool m_presented{};
    bool m_outerSizeFitted{};
};

} // namespace help
