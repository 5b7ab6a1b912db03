#include "ui/help/HelpWindow.h"

#include "ui/help/Design.h"
#include "ui/platform/Announce.h"

#include <QKeyEvent>
#include <QMoveEvent>

#include <algorithm>
#include <utility>

namespace help {

namespace {

// An ordinary resizable frame with system menu, minimise and close boxes but
// no maximise box.
constexpr Qt::WindowFlags HelpFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                      | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                      | Qt::WindowCloseButtonHint;

constexpr FontDesign HelpFont{GothicFamily, 15};

} // namespace

HelpWindow::HelpWindow(const HelpWindowDesign& design, PageFiller fillPage, QWidget* parent)
    : QScrollArea(parent)
    , m_fillPage{fillPage}
    , m_outerSize{design.outerSize}
    , m_place{design.place}
{
    setWindowFlags(HelpFrame);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(design.caption.toString());
    setFrameShape(QFrame::NoFrame);
    setFont(makeFont(HelpFont));

    // The scroll bars keep the desktop's colours; only the page is green.
    auto* const content = new QWidget;
    fillBackground(content, BoardColor);
    setColor(content, QPalette::WindowText, Qt::white);
    fillBackground(viewport(), BoardColor);
    setWidget(content);
    resize(m_outerSize);
}

void HelpWindow::present()
{
    if (!m_presented) {
        m_presented = true;
        move(m_place);
        resize(m_outerSize);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    fitOuterSize();
}

void HelpWindow::setVisible(bool visible)
{
    // The page is filled once, just before the first show.
    if (visible && m_fillPage) {
        std::exchange(m_fillPage, nullptr)(*this);
        fitPageToControls();
    }
    if (visible && m_fillSection && platform::screenReaderListens()) {
        std::exchange(m_fillSection, nullptr)(*this);
        fitPageToControls();
    }
    QScrollArea::setVisible(visible);
}

void HelpWindow::growText(QWidget* text, int extra)
{
    if (extra != 0)
        m_growths.push_back({text, extra});
}

void HelpWindow::fitPageToControls()
{
    // From the top down, so that the moves add up.
    std::ranges::sort(m_growths, {}, [](const Growth& growth) { return growth.text->y(); });
    for (const Growth& growth : m_growths) {
        const int below = growth.text->y() + growth.text->height();
        for (QWidget* const control : page()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->y() >= below)
                control->move(control->x(), control->y() + growth.extra);
        }
        growth.text->resize(growth.text->width(), growth.text->height() + growth.extra);
    }
    m_growths.clear();
    const QRect controls = page()->childrenRect();
    page()->resize(controls.right() + 1, controls.bottom() + 1);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

void HelpWindow::moveEvent(QMoveEvent* event)
{
    QScrollArea::moveEvent(event);
    fitOuterSize();
}

// The designed size counts the frame and the caption bar. A window manager
// adds them only once the window is mapped (and reports them with the move
// that follows), so the client area then gives way to them, once. Without a
// frame the client area is the whole designed size.
void HelpWindow::fitOuterSize()
{
    if (m_outerSizeFitted || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull())
        return;
    m_outerSizeFitted = true;
    resize(m_outerSize - frame);
}

} // namespace help
