#pragma once

class QWidget;

namespace platform {

// Tells window managers that follow the Motif hints that the window's frame
// is a border and a caption only: no buttons, no window menu, and no way to
// resize, minimise, maximise or close the window from the frame. Qt's own
// hints for a caption without buttons leave the decorations to the window
// manager. Only X11 has such hints; elsewhere the window flags say it all.
void declareCaptionOnly(QWidget& window);

} // namespace platform
