#include "window/ClipboardRequestsAfterKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <cstdint>

#include <xcb/xcb.h>

void ClipboardRequestsAfterKeys::install()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    static ClipboardRequestsAfterKeys filter;
    static QPointer<QCoreApplication> installedOn;
    if (installedOn == QCoreApplication::instance())
        return;
    installedOn = QCoreApplication::instance();
    filter.connection_ = x11->connection();
    installedOn->installNativeEventFilter(&filter);
}

bool ClipboardRequestsAfterKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        newestKeyTime_ = static_cast<const xcb_key_press_event_t*>(message)->time;
        if (!keysWaiting_) {
            keysWaiting_ = true;
            // Qt hands the keys it has read on before it sends the events posted meanwhile.
            QMetaObject::invokeMethod(&context_, [this] { keysWaiting_ = false; }, Qt::QueuedConnection);
        }
        return false;
    case XCB_SELECTION_REQUEST: {
        const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
        if (!keysWaiting_)
            return false;
        // Server times wrap around; a request stamped before the keys is answered as it was.
        if (request->time != XCB_CURRENT_TIME && std::int32_t(request->time - newestKeyTime_) < 0)
            return false;
        // Sent to the selection owner's window, which Qt made, the request comes back to Qt as
        // if the requestor had sent it again: its way through the X server overlaps the keys'
        // work, and Qt reads it after them.
        xcb_send_event(connection_, false, request->owner, XCB_EVENT_MASK_NO_EVENT,
                       static_cast<const char*>(message));
        xcb_flush(connection_);
        return true;
    }
    default:
        return false;
    }
}
