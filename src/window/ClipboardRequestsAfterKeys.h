#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

// On X11 Qt answers another program's request for the clipboard's contents the moment it reads
// the request, but hands the keys it read just before to the window only after the whole batch
// of events: a program that sends Ctrl+C and then asks for the clipboard was answered with what
// the clipboard held before the copy, and had to ask again. This filter holds back a request
// that arrives behind keys not yet handed on and gives it back to Qt, through the X server, once
// they have been, so requests are answered in the order they came after the keys before them.
// A request stamped earlier than those keys is answered at once, with what was then copied.
class ClipboardRequestsAfterKeys final : public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application, once; nothing on window systems other than X11.
    static void install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ClipboardRequestsAfterKeys() = default;
    void keysHandedOn();

    // Whether keys read from the X server wait to be handed to the window, and the server time
    // of the newest of them.
    bool keysWaiting_ = false;
    std::uint32_t newestKeyTime_ = 0;
    // Held requests, as the 32 bytes of their X events.
    std::vector<std::array<char, 32>> held_;
    QObject context_;
};
