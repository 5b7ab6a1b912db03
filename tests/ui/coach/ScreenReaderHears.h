#pragma once

#include "ui/platform/Announce.h"

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <vector>

// Stands for a screen reader while it lives: Qt's accessibility is active,
// as when one is there, and the events that would reach it are heard here
// instead, each with the object it is about and the identity the object
// had for screen readers then.
class ScreenReaderHears
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Id id;
    };

    ScreenReaderHears()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&hear);
        platformAccessibility()->setActive(true);
    }

    ~ScreenReaderHears()
    {
        platformAccessibility()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }

    ScreenReaderHears(const ScreenReaderHears&) = delete;
    ScreenReaderHears& operator=(const ScreenReaderHears&) = delete;

    const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }

    // The object left its parent and then came back, as a new object.
    bool heardRenewed(const QObject* object) const
    {
        bool left = false;
        for (const Event& event : m_events) {
            if (event.object != object)
                continue;
            if (event.type == QAccessible::ObjectDestroyed)
                left = true;
            else if (event.type == QAccessible::ObjectCreated && left)
                return true;
        }
        return false;
    }

    // The object, or what holds it, came back new: all of it is new then.
    bool heardRenewedWithin(const QObject* object) const
    {
        for (const QObject* at = object; at; at = at->parent())
            if (heardRenewed(at))
                return true;
        return false;
    }

    bool heard(QAccessible::Event type, const QObject* object) const
    {
        return std::ranges::any_of(m_events,
                                   [&](const Event& event) { return event.type == type && event.object == object; });
    }

    // The object came back new and took the focus, which a screen reader
    // reads whole.
    bool heardRetold(const QObject* object) const
    {
        return heardRenewed(object) && heard(QAccessible::Focus, object);
    }

private:
    static QPlatformAccessibility* platformAccessibility()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void hear(QAccessibleEvent* event)
    {
        QAccessibleInterface* const interface = event->accessibleInterface();
        s_current->m_events.push_back(
            {event->type(), event->object(), interface ? QAccessible::uniqueId(interface) : QAccessible::Id{}});
    }

    static inline ScreenReaderHears* s_current{};
    QAccessible::UpdateHandler m_previous{};
    std::vector<Event> m_events;
};

// Hears, while it lives, every text the windows announce to a screen reader.
struct AnnouncementsHeard
{
    AnnouncementsHeard()
    {
        platform::setAnnouncementListener([this](QWidget*, const QString& text) { said << text; });
    }
    ~AnnouncementsHeard() { platform::setAnnouncementListener({}); }
    AnnouncementsHeard(const AnnouncementsHeard&) = delete;
    AnnouncementsHeard& operator=(const AnnouncementsHeard&) = delete;

    QStringList said;
};
