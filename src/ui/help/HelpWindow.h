#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QSize>
#include <QStringView>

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

protected:
    HelpWindow(const HelpWindowDesign& design, QWidget* parent);

    // Makes the page as large as its controls reach, which sets the range of
    // the scroll bars. Called once the controls stand.
    void fitPageToControls();

    void moveEvent(QMoveEvent* event) override;

private:
    void fitOuterSize();

    QSize m_outerSize{};
    QPoint m_place{};
    bool m_presented{};
    bool m_outerSizeFitted{};
};

} // namespace help
