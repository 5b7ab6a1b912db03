#pragma once

#include <QString>

#include <functional>

class QAccessibleInterface;
class QWidget;

namespace platform {

// What a screen reader says beyond what has the focus. Qt 6.4 has no
// announcement of its own and Orca 43 hears no AT-SPI announcement; the
// name and description changes Qt 6.4 sends carry no text that Orca can
// speak. Orca speaks a notification as it shows, and says nothing else of
// one that lies in a status bar: so each text is a notification of its own,
// in a status bar of the window it comes from, which shows once to the
// accessibility bus and never on the screen. Nothing of it is made while no
// screen reader listens.

// Whether a screen reader, or a test's listener, hears the announcements.
bool screenReaderListens();

// Says the text to a screen reader, after what the events sent before it
// made it say. The source is the widget the text is about: the notification
// belongs to its window.
void announce(QWidget* source, const QString& text);

// Moves a screen reader's attention to the object (a widget, or a part of
// one without a widget of its own), while the keyboard focus stays where it
// is and nothing is drawn differently. It reads the object as it reads a
// focused one.
void announceFocus(QWidget* widget);
void announceFocus(QAccessibleInterface* object);

// For tests: hears every text announced, whether a screen reader listens or
// not, and makes screenReaderListens() true while it is installed. An empty
// function removes it.
using AnnouncementListener = std::function<void(QWidget* source, const QString& text)>;
void setAnnouncementListener(AnnouncementListener listener);

} // namespace platform
