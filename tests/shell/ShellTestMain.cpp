#include "shell/TestMode.h"

#include <QApplication>

#include <gtest/gtest.h>

// The shell's tests run in test mode with an application object, on the offscreen platform
// unless the environment names another.
int main(int argc, char** argv)
{
    enterTestMode();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The windows the last test closed go before the application does: without an event loop
    // that quits, nothing else ends work of theirs still running on their threads (a measure of a
    // window's columns), which would read fonts that go with the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
