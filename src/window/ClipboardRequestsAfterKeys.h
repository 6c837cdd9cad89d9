#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>

struct xcb_connection_t;

// On X11 Qt answers another program's request for the clipboard's contents the moment it reads
// the request, but hands the keys it read just before to the window only after the whole batch
// of events: a program that sends Ctrl+C and then asks for the clipboard was answered with what
// the clipboard held before the copy, and had to ask again. This filter sends a request that
// arrives behind keys not yet handed on back to the program through the X server, so that Qt
// reads it again once those keys have been handled and answers with what they copied. A request
// stamped earlier than those keys is answered at once, with what was copied then.
// Until the request sent back has come back and been answered, the windows' repaints wait for
// it (a few milliseconds at most): the program waiting for the clipboard is answered before the
// window paints what the keys changed, as if its request had come after the keys.
class ClipboardRequestsAfterKeys final : public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application, once; nothing on window systems other than X11.
    static void install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    ClipboardRequestsAfterKeys() = default;

    // Holds the windows' repaints while requests sent back are on their way, for the longest
    // wait at most.
    class HeldRepaints : public QObject {
    public:
        HeldRepaints();
        // A request was sent back.
        void requestSentBack();
        // Whether a request sent back is on its way, and an event of this response type is one.
        bool isSentBack(std::uint8_t responseType) const;
        // A request sent back came back: once Qt has answered it and the last one, the
        // windows paint.
        void requestCameBack();

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        void release();

        int onTheirWayBack_ = 0;
        QList<QPointer<QObject>> held_;
        QTimer longestWait_;
    };

    xcb_connection_t* connection_ = nullptr;
    // Whether keys read from the X server wait to be handed to the window, and the server time
    // of the newest of them.
    bool keysWaiting_ = false;
    std::uint32_t newestKeyTime_ = 0;
    HeldRepaints repaints_;
};
