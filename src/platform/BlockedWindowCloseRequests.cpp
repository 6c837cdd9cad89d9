#include "platform/BlockedWindowCloseRequests.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

#ifdef TABLE_X11_FILTERS

#include <xcb/xcb.h>

namespace {

std::uint32_t internedAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

#endif

BlockedWindowCloseRequests::BlockedWindowCloseRequests(QWidget& window, std::function<bool()> requested)
    : window_(&window), requested_(std::move(requested))
{
#ifdef TABLE_X11_FILTERS
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    protocolsAtom_ = internedAtom(x11->connection(), "WM_PROTOCOLS");
    deleteWindowAtom_ = internedAtom(x11->connection(), "WM_DELETE_WINDOW");
    if (!protocolsAtom_ || !deleteWindowAtom_)
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
#endif
}

BlockedWindowCloseRequests::~BlockedWindowCloseRequests()
{
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool BlockedWindowCloseRequests::isBlockedByItsDialog(const QWidget& window)
{
    for (const QDialog* dialog : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->isVisible() && dialog->isModal())
            return true;
    return false;
}

#ifdef TABLE_X11_FILTERS

bool BlockedWindowCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !window_ || !window_->isVisible())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32 || client->type != protocolsAtom_ || client->data.data32[0] != deleteWindowAtom_ ||
        client->window != xcb_window_t(window_->winId()) || !isBlockedByItsDialog(*window_))
        return false;
    return requested_();
}

#else

bool BlockedWindowCloseRequests::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

#endif
