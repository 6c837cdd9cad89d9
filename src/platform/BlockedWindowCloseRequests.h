#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

// Qt drops the window system's request to close a window (its close button, WM_DELETE_WINDOW
// on X11) while a modal dialog of the window blocks it (QGuiApplicationPrivate::processCloseEvent
// skips a window blocked by a modal one). This filter sees such a request for one window first
// and hands it to `requested`, which decides whether it is taken over (true) or left to Qt.
// Only on X11, in a build with xcb; elsewhere it does nothing. Relies on Qt passing every client message through
// the application's native event filters before handling it; the journey
// journey_the_close_button_waits_for_the_export_sheet breaks if Qt stops doing so.
class BlockedWindowCloseRequests final : public QAbstractNativeEventFilter {
public:
    BlockedWindowCloseRequests(QWidget& window, std::function<bool()> requested);
    ~BlockedWindowCloseRequests() override;
    BlockedWindowCloseRequests(const BlockedWindowCloseRequests&) = delete;
    BlockedWindowCloseRequests& operator=(const BlockedWindowCloseRequests&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether a modal dialog shown on the window blocks it.
    static bool isBlockedByItsDialog(const QWidget& window);

private:
    QPointer<QWidget> window_;
    std::function<bool()> requested_;
    bool installed_ = false;
    // Unused in a build without xcb.
    [[maybe_unused]] std::uint32_t protocolsAtom_ = 0;
    [[maybe_unused]] std::uint32_t deleteWindowAtom_ = 0;
};
