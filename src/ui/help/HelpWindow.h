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
//
// The window itself exists from its creation, but its page is filled only
// just before it is first shown: laying out the texts, drawing the pictures
// and loading the help font would only slow the program's start for a
// window the player may never open.
class HelpWindow : public QScrollArea
{
    Q_OBJECT

public:
    // Shows the window modelessly as it was left (the first time at its
    // designed place, scrolled to the top) and brings it to the front.
    void present();

    // The page that holds the controls; empty until the window is first shown.
    QWidget* page() const { return widget(); }

    // Lets a text control of the page grow by extra pixels (or shrink, when
    // extra is negative), for a translation that needs more or fewer lines
    // than the text it was designed for. Every control below it moves with
    // it when the page is fitted to its controls.
    void growText(QWidget* text, int extra);

    // Fills the page before the window is first shown.
    void setVisible(bool visible) override;

protected:
    // Puts the controls on the page, in the language in use when it runs.
    using PageFiller = void (*)(HelpWindow& window);

    HelpWindow(const HelpWindowDesign& design, PageFiller fillPage, QWidget* parent);

    // Controls added at the end of the page for a player who uses a screen
    // reader, the first time the window shows while one listens: without
    // one, the page stays as it was designed.
    void setScreenReaderSection(PageFiller fillSection) { m_fillSection = fillSection; }

    void moveEvent(QMoveEvent* event) override;
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lets the grown texts push down what stands below them, then makes the
    // page as large as its controls reach, which sets the range of the
    // scroll bars.
    void fitPageToControls();

    void fitOuterSize();

    struct Growth
    {
        QWidget* text;
        int extra;
    };

    PageFiller m_fillPage{};
    PageFiller m_fillSection{};
    std::vector<Growth> m_growths;
    QSize m_outerSize{};
    QPoint m_place{};
    bool m_presented{};
    bool m_outerSizeFitted{};
};

} // namespace help
