#include "platform/ClipboardRequestsAfterKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <utility>

#ifdef TABLE_X11_FILTERS

#include <xcb/xcb.h>

namespace {

// What a request may wait for before the window paints anyway: far more than a request takes
// to come back through the X server, far less than a frame.
constexpr auto longestRepaintWait = std::chrono::milliseconds(8);

} // namespace

ClipboardRequestsAfterKeys::HeldRepaints::HeldRepaints()
{
    longestWait_.setSingleShot(true);
    longestWait_.setInterval(longestRepaintWait);
    connect(&longestWait_, &QTimer::timeout, this, &HeldRepaints::release);
}

void ClipboardRequestsAfterKeys::HeldRepaints::requestSentBack()
{
    if (onTheirWayBack_++ == 0)
        QCoreApplication::instance()->installEventFilter(this);
    longestWait_.start();
}

bool ClipboardRequestsAfterKeys::HeldRepaints::isSentBack(std::uint8_t responseType) const
{
    // Only a client's own request comes as a sent event; the X server's have the bit clear.
    return onTheirWayBack_ > 0 && (responseType & 0x80) != 0;
}

void ClipboardRequestsAfterKeys::HeldRepaints::requestCameBack()
{
    if (onTheirWayBack_ > 0 && --onTheirWayBack_ == 0)
        // Qt answers the request once this filter lets it go; the repaints follow.
        QMetaObject::invokeMethod(this, &HeldRepaints::release, Qt::QueuedConnection);
}

void ClipboardRequestsAfterKeys::HeldRepaints::release()
{
    // After the last request came back, or once the longest wait is over: a request still on
    // its way is answered when it comes, the window having painted meanwhile.
    onTheirWayBack_ = 0;
    longestWait_.stop();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // Each window's repaint manager waits for the request it posted: posted again, it comes.
    for (const QPointer<QObject>& window : std::exchange(held_, {}))
        if (window)
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool ClipboardRequestsAfterKeys::HeldRepaints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType())
        return false;
    if (!held_.contains(watched))
        held_.append(watched);
    return true;
}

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
            QMetaObject::invokeMethod(&repaints_, [this] { keysWaiting_ = false; }, Qt::QueuedConnection);
        }
        return false;
    case XCB_SELECTION_REQUEST: {
        const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
        const bool sentBack = repaints_.isSentBack(event->response_type);
        // Server times wrap around; a request stamped before the keys is answered as it was.
        const bool afterKeys = request->time == XCB_CURRENT_TIME || std::int32_t(request->time - newestKeyTime_) >= 0;
        if (!keysWaiting_ || !afterKeys) {
            if (sentBack)
                repaints_.requestCameBack();
            return false;
        }
        // Sent to the selection owner's window, which Qt made, the request comes back to Qt as
        // if the requestor had sent it again: its way through the X server overlaps the keys'
        // work, and Qt reads it after them. One that comes back before they are handled goes
        // round again.
        xcb_send_event(connection_, false, request->owner, XCB_EVENT_MASK_NO_EVENT,
                       static_cast<const char*>(message));
        xcb_flush(connection_);
        if (!sentBack)
            repaints_.requestSentBack();
        return true;
    }
    default:
        return false;
    }
}

#else

// Without xcb no filter is ever made: only install() is defined.
void ClipboardRequestsAfterKeys::install() {}

#endif
