// The program as users start it, quitting as soon as its first window has been painted, so that
// the start-up benchmark can time whole runs.
#include "documentfiles/DesktopDocuments.h"
#include "shell/Application.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    LaunchOptions options;
    options.makeDocuments = makeDesktopDocuments;
    options.afterFirstPaint = [](QWidget&) { QCoreApplication::quit(); };
    return runApplication(argc, argv, options);
}
