#pragma once

namespace platform {

// Shows the platform's own controls to screen readers, through Qt's
// accessibility interfaces: tagged labels as labels or as items to choose,
// the named parts of image controls as check boxes, and plain top-level
// widgets as windows named by their caption (Qt would show them as mere
// fillers). The application installs it once, before any window exists.
void installAccessibleInterfaces();

} // namespace platform
