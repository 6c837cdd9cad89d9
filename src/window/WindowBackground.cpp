#include "window/WindowBackground.h"

#include "window/Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

void applyWindowBackground(QWidget& window)
{
    // The application's palette decides, not the window's: the window's own palette holds the
    // colour set here, which must not feed back into the next decision.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, windowcolors::windowBackground(QApplication::palette()));
    window.setPalette(palette);
}

class WindowBackgroundFollower : public QObject {
public:
    explicit WindowBackgroundFollower(QWidget& window) : QObject(&window), window_(window)
    {
        // The running application announces a new palette to itself; the window hears it
        // too unless it is not shown yet.
        qApp->installEventFilter(this);
        window.installEventFilter(this);
        applyWindowBackground(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == &window_ || watched == qApp) && event->type() == QEvent::ApplicationPaletteChange)
            applyWindowBackground(window_);
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void followAppearanceWithWindowBackground(QWidget& window) { new WindowBackgroundFollower(window); }
