#pragma once

#include "ui/desk/Desk.h"
#include "ui/desk/DeskLayout.h"
#include "ui/platform/ImageControl.h"
#include "ui/platform/TagLabel.h"

#include <QLabel>
#include <QPushButton>

#include <stdexcept>

// The desk's controls, found by the names the window's design gives them,
// as a player finds them by sight.
namespace desk_controls {

template <typename Control>
Control* control(const TGameDesk& desk, const QString& name)
{
    auto* found = desk.findChild<Control*>(name);
    if (!found)
        throw std::runtime_error("the desk has no control " + name.toStdString());
    return found;
}

// A box's name: "Number1" to "Number6", "Velmo1" to "Velmo9".
inline platform::TagLabel* boxLabel(const TGameDesk& desk, int section, int box)
{
    const QString prefix = section == game::NumberSection ? QStringLiteral("Number") : QStringLiteral("Velmo");
    return control<platform::TagLabel>(desk, prefix + QString::number(box));
}

// A box's score: "NScore1" to "NScore6", "VScore1" to "VScore9".
inline platform::TagLabel* boxCell(const TGameDesk& desk, int section, int box)
{
    const QString prefix = section == game::NumberSection ? QStringLiteral("NScore") : QStringLiteral("VScore");
    return control<platform::TagLabel>(desk, prefix + QString::number(box));
}

inline platform::TagLabel* totalCell(const TGameDesk& desk, desk::layout::TotalCell cell)
{
    constexpr const char16_t* names[] = {u"NTotal", u"BnScore1", u"BnScore2", u"BnScore3",
                                         u"NSTotal", u"VSTotal",  u"GTScore"};
    return control<platform::TagLabel>(desk, QString::fromUtf16(names[cell]));
}

inline QLabel* info(const TGameDesk& desk)
{
    return control<QLabel>(desk, QStringLiteral("Info"));
}

inline QPushButton* rollButton(const TGameDesk& desk)
{
    return control<QPushButton>(desk, QStringLiteral("RollBtn"));
}

inline platform::ImageControl* diceBoard(const TGameDesk& desk)
{
    return control<platform::ImageControl>(desk, QStringLiteral("DiceBrd"));
}

} // namespace desk_controls
