#pragma once

class QWidget;

namespace platform {

// Centres a window's frame over the main window's frame, or on its screen
// when there is no main window, but never above or left of the screen's
// work area. A window that has not been shown yet has no frame: it is taken
// to be as thick as the main window's, or as its own once it has one.
void centreWindow(QWidget& window, const QWidget* mainWindow);

// Centres a window as centreWindow does, and keeps it whole on the work
// area: a window larger than the area is made smaller, down to its minimum
// size, and one that would reach past the area's right or bottom edge is
// moved back in; again once the window system has framed it, if its frame
// turns out thicker than the main window's let guess.
void centreWholly(QWidget& window, const QWidget* mainWindow);

// Places a window's frame beside the main window's, tops level: to its right
// where the work area has room, else to its left, else as far right as the
// work area goes; made no taller than the work area, and moved up where it
// would reach past its bottom, with its frame as it turns out once framed.
void placeBeside(QWidget& window, const QWidget& mainWindow);

} // namespace platform
