/*
 * Writes the Motif hints property straight to the X server over Qt's own xcb connection. The
 * property's name is first resolved to an atom, then the constant hints replace any earlier value.
 * Without an X11 connection or an atom, the window is left as it is.
 */
#include "ui/platform/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {

namespace {

// The Motif window manager hints, as the property holds them.
struct MotifHints
{
    // Says which of the following fields count; the rest are ignored.
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

constexpr std::uint32_t HintFunctions = 1u << 0;
constexpr std::uint32_t HintDecorations = 1u << 1;
constexpr std::uint32_t FunctionMove = 1u << 2;
constexpr std::uint32_t DecorationBorder = 1u << 1;
constexpr std::uint32_t DecorationTitle = 1u << 3;

// Works out as flags 3, functions 4 and decorations 10.
constexpr MotifHints CaptionOnly{HintFunctions | HintDecorations, FunctionMove, DecorationBorder | DecorationTitle, 0, 0};

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    // The 0 lets the server create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    // xcb allocates the reply with malloc and leaves freeing it to the caller; it is null on
    // failure.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply{
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free};
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void declareCaptionOnly(QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The headless platform may answer without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t hints = internAtom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // Format 32 counts items, not bytes: 20 / 4 = 5.
    constexpr std::uint32_t fields = sizeof(MotifHints) / sizeof(std::uint32_t);
    // winId() creates the native window if there is none yet, so this also works before the window
    // is shown.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints,
                        32, fields, &CaptionOnly);
    // xcb buffers requests; without the flush the hints could wait there unsent.
    xcb_flush(connection);
}

} // namespace platform
