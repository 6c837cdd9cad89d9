#include "PlainDocumentWindows.h"

#include "shell/ErrorHandler.h"
#include "shell/MenuCommands.h"
#include "shell/ShellServices.h"

#include <QFileInfo>
#include <QMainWindow>

#include <stdexcept>

PlainDocumentWindows::PlainDocumentWindows(HandlesError& errors, std::function<void(QMainWindow&)> prepareWindow)
    : errors_(errors), prepareWindow_(std::move(prepareWindow))
{
}

PlainDocumentWindows::~PlainDocumentWindows() = default;

std::unique_ptr<OpensDocuments> PlainDocumentWindows::make(const ShellServices& services,
                                                           std::function<void(QMainWindow&)> prepareWindow)
{
    return std::make_unique<PlainDocumentWindows>(services.errors, std::move(prepareWindow));
}

void PlainDocumentWindows::openDocument(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable()) {
        const std::string name = file.fileName().toStdString();
        errors_.logError(std::make_exception_ptr(std::runtime_error(
            "The file \u201c" + name + "\u201d couldn\u2019t be opened because it doesn\u2019t exist or can\u2019t be read.")));
        return;
    }
    show(file.fileName().toStdString());
}

void PlainDocumentWindows::newDocument() { show("Untitled"); }

void PlainDocumentWindows::tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed)
{
    notOpenedAlerts.push_back(message);
    if (closed)
        closed();
}

void PlainDocumentWindows::show(const std::string& title)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QString::fromStdString(title));
    window->resize(800, 560);
    // As a document's window does: the commands are registered, then the menus built of them.
    auto* commands = new MenuCommands(*window);
    if (prepareWindow_)
        prepareWindow_(*window);
    buildMenuBar(*window, *commands);
    window->show();
    windows_.push_back(std::move(window));
}
