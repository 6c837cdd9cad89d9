#pragma once

#include "shell/DocumentWindows.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HandlesError;

// Stands in for the program's documents in the shell's tests: a plain window per document,
// titled after its file, without contents, with the menus the application's commands make. A file that cannot be read is reported as an error
// and opens no window.
class PlainDocumentWindows : public OpensDocuments {
public:
    // `prepareWindow` gives each new window the application's own commands.
    PlainDocumentWindows(HandlesError& errors, std::function<void(QMainWindow&)> prepareWindow);
    ~PlainDocumentWindows() override;

    void openDocument(const std::string& path) override;
    void newDocument() override;
    // Kept, and closed at once.
    void tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed) override;

    std::vector<UnopenedFiles::Message> notOpenedAlerts;

    // What start-up makes them with.
    static std::unique_ptr<OpensDocuments> make(const ShellServices& services,
                                                std::function<void(QMainWindow&)> prepareWindow);

private:
    void show(const std::string& title);

    HandlesError& errors_;
    std::function<void(QMainWindow&)> prepareWindow_;
    std::vector<std::unique_ptr<QMainWindow>> windows_;
};
