#include "platform/KeyboardFocusNow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <optional>

#ifdef TABLE_X11_FILTERS
#include <xcb/xcb.h>
#endif

namespace {

bool isOwnedBy(const QWidget* widget, const QWidget& window)
{
    for (const QWidget* above = widget; above; above = above->parentWidget())
        if (above == &window)
            return true;
    return false;
}

#ifdef TABLE_X11_FILTERS

// The X window that has the input focus now; none where it cannot be asked.
std::optional<xcb_window_t> focusedXWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return std::nullopt;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

bool isRootWindow(xcb_window_t window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem;
         xcb_screen_next(&screen))
        if (screen.data->root == window)
            return true;
    return false;
}

#endif

} // namespace

KeyboardPlace keyboardPlace(const QWidget& window)
{
#ifdef TABLE_X11_FILTERS
    if (const std::optional<xcb_window_t> focus = focusedXWindow()) {
        // No window, the root with the keyboard following the pointer, or the root itself, where
        // the keyboard goes back to when the window that had it goes.
        if (*focus == XCB_NONE || *focus == XCB_INPUT_FOCUS_POINTER_ROOT || isRootWindow(*focus))
            return KeyboardPlace::nowhere;
        for (const QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && shown->internalWinId() && xcb_window_t(shown->internalWinId()) == *focus)
                return isOwnedBy(shown, window) ? KeyboardPlace::within : KeyboardPlace::elsewhere;
        // Another program's window, or the window manager's.
        return KeyboardPlace::elsewhere;
    }
#endif
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        return KeyboardPlace::nowhere;
    return isOwnedBy(active, window) ? KeyboardPlace::within : KeyboardPlace::elsewhere;
}
