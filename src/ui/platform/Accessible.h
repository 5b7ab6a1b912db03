#pragma once

class QAccessibleInterface;

namespace platform {

// Shows the platform's own controls to screen readers, through Qt's
// accessibility interfaces: tagged labels as labels or as items to choose,
// the named parts of image controls as check boxes, and plain top-level
// widgets as windows named by their caption (Qt would show them as mere
// fillers). The application installs it once, before any window exists.
void installAccessibleInterfaces();

// A widget of a layer above the platform that shows itself to screen readers
// its own way, say as a chart. The one factory asks it for its interface,
// so that no window installs a factory of its own.
class AccessibleWidget
{
public:
    // A new interface for this widget; Qt's accessibility owns it.
    virtual QAccessibleInterface* createAccessibleInterface() = 0;

protected:
    ~AccessibleWidget() = default;
};

} // namespace platform
