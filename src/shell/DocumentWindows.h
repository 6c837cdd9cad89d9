#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HandlesError;
class QMainWindow;

// Opens documents in windows of their own.
class OpensDocuments {
public:
    virtual ~OpensDocuments() = default;
    virtual void openDocument(const std::string& path) = 0;
    // A new untitled document, as the New command makes.
    virtual void newDocument() = 0;
};

// A plain window per document, titled after its file, without contents yet. A file that cannot
// be read is reported as an error and opens no window.
class PlainDocumentWindows : public OpensDocuments {
public:
    // `prepareWindow` gives each new window the application's own commands.
    PlainDocumentWindows(HandlesError& errors, std::function<void(QMainWindow&)> prepareWindow);
    ~PlainDocumentWindows() override;

    void openDocument(const std::string& path) override;
    void newDocument() override;

private:
    void show(const std::string& title);

    HandlesError& errors_;
    std::function<void(QMainWindow&)> prepareWindow_;
    std::vector<std::unique_ptr<QMainWindow>> windows_;
};
