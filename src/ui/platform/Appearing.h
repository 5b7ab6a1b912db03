#pragma once

class QWidget;

namespace platform {

// A screen reader keeps what it learnt of each widget. Qt tells it when a
// widget shows again but not that the widget is visible, so a widget it met
// while hidden stays invisible to it, and is never read, however often it
// appears. Each widget of the window that appears once the window is shown,
// and the window's contents when it shows again, are therefore made anew for
// screen readers: they hear the old one leave its parent and the new one
// come, and read it afresh. Nothing of it runs while no screen reader is
// there. The window must have all its widgets already.
void tellScreenReadersWhatAppears(QWidget& window);

// Has a screen reader read the widget anew, when it has the focus: Orca
// reads nothing of a change of the focused widget's name or description as
// this Qt tells it, so the widget comes back as a new object that takes the
// focus. Nothing of it runs while no screen reader is there.
void retellFocused(QWidget& widget);

} // namespace platform
