#include "ui/platform/Appearing.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// The next request for the object's interface makes a new one, known to
// screen readers by a new identity.
void forgetInterface(QObject& object)
{
    if (QAccessibleInterface* const interface = QAccessible::queryAccessibleInterface(&object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
}

// The widget leaves its parent and comes back new, with all it holds.
void renew(QWidget& widget)
{
    QAccessibleEvent left(&widget, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&left);
    for (QWidget* const inside : widget.findChildren<QWidget*>())
        forgetInterface(*inside);
    forgetInterface(widget);
    QAccessibleEvent came(&widget, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&came);
}

// A window that shows again renews its contents; a screen reader follows
// the window itself through its activation.
void renewAppeared(QWidget& widget)
{
    if (!widget.isWindow()) {
        renew(widget);
        return;
    }
    for (QWidget* const child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->isHidden())
            renew(*child);
}

class AppearanceWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only widgets are watched. A widget shown inside a hidden window
        // is met anew when the window shows.
        if (event->type() == QEvent::ShowToParent && QAccessible::isActive()) {
            auto* const widget = static_cast<QWidget*>(watched);
            if (widget->isVisible())
                renewAppeared(*widget);
        }
        return false;
    }
};

} // namespace

void retellFocused(QWidget& widget)
{
    if (!QAccessible::isActive() || !widget.hasFocus())
        return;
    renew(widget);
    QAccessibleEvent focus(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void tellScreenReadersWhatAppears(QWidget& window)
{
    auto* const watch = new AppearanceWatch(&window);
    window.installEventFilter(watch);
    for (QWidget* const widget : window.findChildren<QWidget*>())
        widget->installEventFilter(watch);
}

} // namespace platform
