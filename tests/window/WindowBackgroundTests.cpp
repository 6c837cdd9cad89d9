#include "window/Appearance.h"
#include "window/WindowBackground.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

QPalette paletteWith(QColor window, QColor text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// Sets the application's palette for one test and puts the previous one back.
struct ApplicationPalette {
    explicit ApplicationPalette(const QPalette& palette) : previous(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(previous); }
    QPalette previous;
};

// What the running application tells itself after its palette changed (the test has no running
// event loop, so Qt does not send it here).
void switchApplicationPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    QEvent changed(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &changed);
}

const QColor lightWindow(236, 236, 236);
const QColor darkWindow(45, 45, 45);

TEST(WindowBackground, FollowsTheApplicationsAppearanceFromTheStart)
{
    struct Case {
        const char* name;
        QPalette palette;
        QColor expected;
    };
    const Case cases[] = {
        {"light: the palette's window colour", paletteWith(lightWindow, Qt::black), lightWindow},
        {"dark: the window's own dark grey", paletteWith(darkWindow, Qt::white), windowcolors::grey(0.125)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationPalette scoped(c.palette);
        QMainWindow window;
        followAppearanceWithWindowBackground(window);
        EXPECT_EQ(window.palette().color(QPalette::Window), c.expected);
    }
}

TEST(WindowBackground, FollowsASwitchOfTheColourSchemeBothWays)
{
    ApplicationPalette scoped(paletteWith(lightWindow, Qt::black));
    QMainWindow window;
    followAppearanceWithWindowBackground(window);

    switchApplicationPalette(paletteWith(darkWindow, Qt::white));
    EXPECT_EQ(window.palette().color(QPalette::Window), windowcolors::grey(0.125));
    switchApplicationPalette(paletteWith(lightWindow, Qt::black));
    EXPECT_EQ(window.palette().color(QPalette::Window), lightWindow);
}

} // namespace
