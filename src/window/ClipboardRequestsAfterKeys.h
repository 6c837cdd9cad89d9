#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;

// On X11 Qt answers another program's request for the clipboard's contents the moment it reads
// the request, but hands the keys it read just before to the window only after the whole batch
// of events: a program that sends Ctrl+C and then asks for the clipboard was answered with what
// the clipboard held before the copy, and had to ask again. This filter sends a request that
// arrives behind keys not yet handed on back to the program through the X server, so that Qt
// reads it again once those keys have been handled and answers with what they copied. A request
// stamped earlier than those keys is answered at once, with what was copied then.
class ClipboardRequestsAfterKeys final : public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application, once; nothing on window systems other than X11.
    static void install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ClipboardRequestsAfterKeys() = default;

    xcb_connection_t* connection_ = nullptr;
    // Whether keys read from the X server wait to be handed to the window, and the server time
    // of the newest of them.
    bool keysWaiting_ = false;
    std::uint32_t newestKeyTime_ = 0;
    QObject context_;
};
