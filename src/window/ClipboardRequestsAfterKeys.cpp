#include "window/ClipboardRequestsAfterKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <cstdint>
#include <cstring>

#include <xcb/xcb.h>

void ClipboardRequestsAfterKeys::install()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    static ClipboardRequestsAfterKeys filter;
    static QPointer<QCoreApplication> installedOn;
    if (installedOn == QCoreApplication::instance())
        return;
    installedOn = QCoreApplication::instance();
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
            // Qt hands the keys of a batch on before it sends posted events.
            QMetaObject::invokeMethod(&context_, [this] { keysHandedOn(); }, Qt::QueuedConnection);
        }
        return false;
    case XCB_SELECTION_REQUEST: {
        const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
        if (!keysWaiting_)
            return false;
        // Server times wrap around; a request stamped before the keys is answered as it was.
        if (request->time != XCB_CURRENT_TIME && std::int32_t(request->time - newestKeyTime_) < 0)
            return false;
        std::array<char, 32> bytes;
        std::memcpy(bytes.data(), request, bytes.size());
        held_.push_back(bytes);
        return true;
    }
    default:
        return false;
    }
}

void ClipboardRequestsAfterKeys::keysHandedOn()
{
    keysWaiting_ = false;
    if (held_.empty())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        held_.clear();
        return;
    }
    // Sent to the selection owner's window, which Qt made, the request reaches Qt as if it came
    // from the requestor again.
    for (const auto& bytes : held_) {
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(bytes.data());
        xcb_send_event(connection, false, request->owner, XCB_EVENT_MASK_NO_EVENT, bytes.data());
    }
    held_.clear();
    xcb_flush(connection);
}
