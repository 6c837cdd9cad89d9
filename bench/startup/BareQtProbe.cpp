// The reference for the start-up benchmark: Qt alone, showing an empty main window of the same
// size as a document's and quitting after its first paint.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

class FirstPaintWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaintWindow window;
    window.resize(800, 560);
    window.show();
    return application.exec();
}
