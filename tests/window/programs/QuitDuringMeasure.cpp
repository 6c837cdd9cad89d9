// A program that quits while a window's columns are being measured on workers, the window left
// for the process's end (as a program may leave the last window it closed): the measure must end
// with the application, and none may start after. A measure that ran on read fonts that went with
// the application, and started helpers on a pool that went with the program's statics: the
// program crashed, or its sanitizers reported it.
// Exit status: 0 when the measure ended with the application and none started after; 1 when one
// still ran or started; 2 when none was under way to begin with.

#include "WindowTestSupport.h"
#include "documents/DocumentImporter.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Never deleted.
WindowFixture* leftOpen = nullptr;

// Wide enough that its columns are measured on workers, and for long.
Document wideDocument()
{
    std::string json = "[{";
    for (int column = 1; column <= 100'000; ++column)
        json += (column > 1 ? ",\"k" : "\"k") + std::to_string(column) + "\":" + std::to_string(column);
    json += "}]";
    return DocumentImporter().importDocument(std::move(json), DocumentType::json).document;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    leftOpen = new WindowFixture(wideDocument());
    leftOpen->controller->showWindow();
    GridView& grid = leftOpen->controller->parts()->grid();
    if (!grid.isMeasuringColumns()) {
        std::fputs("no measure was under way\n", stderr);
        return 2;
    }
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    application.exec();
    if (grid.isMeasuringColumns()) {
        std::fputs("the measure still ran after the application quit\n", stderr);
        return 1;
    }
    grid.autoSizeAllColumns();
    if (grid.isMeasuringColumns()) {
        std::fputs("a measure started after the application quit\n", stderr);
        return 1;
    }
    return 0;
}
