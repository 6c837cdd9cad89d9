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
//
// Relies on these ways of Qt's X11 platform plugin (Qt 6.4): every event read from the X server
// passes the application's native event filters first, and one a filter takes goes no further;
// of one batch of events read, a selection request is answered as it is read, the keys are handed
// to the window after the batch, before the events posted meanwhile; a request sent back to Qt's
// own window comes back as a request like any other (with the sent bit set); and each window's
// repaint waits for the QEvent::UpdateRequest it posted to its widget, which it takes whenever it
// comes. If Qt changes any of these, the journey
// journey_keys_and_a_clipboard_request_are_answered_in_order (tests/e2e/journeys-clipboard.sh,
// the entry e2e_clipboard) breaks: the clipboard answers with the cell copied one step before, or
// the window stops painting the steps.
class ClipboardRequestsAfterKeys final : public QAbstractNativeEventFilter {
public:
    // Installs the filter on the application, once; nothing on window systems other than X11,
    // nor in a build without xcb.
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
