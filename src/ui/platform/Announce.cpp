/*
 * Passes texts and focus moves on to screen readers. announce() gives a text to the listener, if
 * one is set, and, while accessibility is active, to show(), which registers a notification under
 * the status bar of the source's window and sends a show event for it. These objects exist only as
 * accessibility interfaces, found again by id. The listener, the status bars and the recent
 * notifications are function statics shared by all windows.
 */
#include "ui/platform/Announce.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <map>

namespace platform {

namespace {

AnnouncementListener& listener()
{
    static AnnouncementListener heard;
    return heard;
}

// An object with neither widget nor children, in a window: the window's
// status bar, or one notification in it.
class WindowPart : public QAccessibleInterface
{
public:
    explicit WindowPart(QWidget* window)
        : m_window{window}
    {
    }

    // The QPointer clears itself when the window is destroyed, which turns its status bar and
    // notifications invalid.
    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

protected:
    QPointer<QWidget> m_window;
};

// A window's status bar, which the window does not list among its
// children: a screen reader comes to it only from its notifications.
class StatusBar : public WindowPart
{
public:
    using WindowPart::WindowPart;

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
};

// One text said: a notification named by the text.
class Notice : public WindowPart
{
public:
    Notice(QWidget* window, QAccessible::Id statusBar, const QString& text)
        : WindowPart{window}
        , m_statusBar{statusBar}
        , m_text{text}
    {
    }

    // The status bar is looked up by id at each call rather than kept as a pointer, which would
    // dangle once the bar is deleted.
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(m_statusBar); }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? m_text : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    QAccessible::Id m_statusBar;
    QString m_text;
};

// A screen reader reads a notification some time after it showed: the
// last ones are kept that long.
constexpr std::size_t NoticesKept = 32;

QAccessible::Id statusBarOf(QWidget* window)
{
    // One bar per window, made at its first announcement. The key is a plain address, which a new
    // window may get after an old one is destroyed, so a found entry counts only while its bar is
    // still valid.
    static std::map<QWidget*, QAccessible::Id> bars;
    const auto found = bars.find(window);
    if (found != bars.end()) {
        QAccessibleInterface* const bar = QAccessible::accessibleInterface(found->second);
        if (bar && bar->isValid())
            return found->second;
        // The bar outlived its window: it is deleted from Qt's cache before its entry goes, since
        // the id would be lost with the entry.
        if (bar)
            QAccessible::deleteAccessibleInterface(found->second);
        bars.erase(found);
    }
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new StatusBar(window));
    bars.emplace(window, id);
    return id;
}

void show(QWidget* window, const QString& text)
{
    static std::deque<QAccessible::Id> notices;
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new Notice(window, statusBarOf(window), text));
    notices.push_back(id);
    // The interface must be registered before the event, which refers to it by its id.
    QAccessibleEvent shown(QAccessible::accessibleInterface(id), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    // The limit counts the notifications of all windows together: the 33rd one deletes the first.
    while (notices.size() > NoticesKept) {
        QAccessible::deleteAccessibleInterface(notices.front());
        notices.pop_front();
    }
}

} // namespace

bool screenReaderListens()
{
    return QAccessible::isActive() || listener();
}

void announce(QWidget* source, const QString& text)
{
    if (text.isEmpty() || !source)
        return;
    // The listener gets the source widget itself, while the notification below belongs to its
    // window; with both active, both get the text.
    if (listener())
        listener()(source, text);
    if (QAccessible::isActive())
        show(source->window(), text);
}

void announceFocus(QWidget* widget)
{
    // The interface found may be null, which the overload below checks.
    if (QAccessible::isActive() && widget)
        announceFocus(QAccessible::queryAccessibleInterface(widget));
}

void announceFocus(QAccessibleInterface* object)
{
    if (!QAccessible::isActive() || !object)
        return;
    QAccessibleEvent event(object, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void setAnnouncementListener(AnnouncementListener heard)
{
    listener() = std::move(heard);
}

} // namespace platform
