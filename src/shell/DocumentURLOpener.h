#pragma once

#include "urlcommands/URLActionDispatch.h"

#include <functional>

class OpensDocuments;

// Opens what the open URL command asks for through the application's documents, asking the
// user with the given question function.
class DocumentURLOpener : public URLDocumentOpener {
public:
    using Confirm = std::function<void(const std::string& question, Answered answered)>;

    DocumentURLOpener(OpensDocuments& documents, Confirm confirm)
        : documents_(documents), confirm_(std::move(confirm))
    {
    }

    bool isOpen(const std::filesystem::path& file) const override;
    void confirm(const std::string& question, Answered answered) override;
    void open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection) override;

private:
    OpensDocuments& documents_;
    Confirm confirm_;
};

// Asks in a message box, "Don't Open" being the default, and returns at once: `answered` hears
// the answer from the event loop once the user gives it (no when the box goes unanswered), so
// nothing waits inside a nested event loop while the question is up.
void confirmOpenRequestInMessageBox(const std::string& question, URLDocumentOpener::Answered answered);
