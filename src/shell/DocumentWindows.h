#pragma once

#include "shell/UnopenedFiles.h"
#include "urlcommands/URLSchemeBasedSelection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QMainWindow;
struct ShellServices;

// Opens documents in windows of their own.
class OpensDocuments {
public:
    virtual ~OpensDocuments() = default;
    virtual void openDocument(const std::string& path) = 0;
    // A new untitled document, as the New command makes.
    virtual void newDocument() = 0;
    // Tells the user about files that could not be opened, in one alert with OK; `closed` runs
    // once the user has closed it.
    virtual void tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed) = 0;

    // Whether a window shows the file already; documents that cannot tell say no.
    virtual bool isDocumentOpen(const std::filesystem::path& file) const
    {
        (void)file;
        return false;
    }
    // Opens the file, or brings its window forward, and then selects the table and cell asked
    // for once the window shows. Documents without a grid to select in just open the file.
    virtual void openDocumentSelecting(const std::string& path, const URLSchemeBasedSelection& selection)
    {
        (void)selection;
        openDocument(path);
    }
    // Closes the documents' windows one after another, each saving or asking as its own close
    // does, so that one question is up at a time. `done` hears true once every one has closed,
    // false as soon as one stays open (the user cancelled). Documents without windows of their
    // own close nothing here.
    virtual void closeAllDocuments(std::function<void(bool allClosed)> done) { done(true); }
    // While they close, the question, dialog or sheet the closing waits for is brought forward
    // again (it may have gone behind another window).
    virtual void showWhatClosingWaitsFor() {}
    // Whether closing would ask about edits not yet saved.
    virtual bool hasUnsavedEdits() const { return false; }
    // Opens the files whose save in place a crash cut short, so that the user is asked about
    // them on their windows. Start-up calls it once the files it was started with are open.
    virtual void reopenUnfinishedSaves() {}
};

// Makes the documents of the program: given the services and what each new window is to be
// prepared with. Start-up needs one.
using MakesDocuments = std::function<std::unique_ptr<OpensDocuments>(
    const ShellServices& services, std::function<void(QMainWindow&)> prepareWindow)>;
