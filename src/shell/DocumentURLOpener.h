#pragma once

#include "urlcommands/URLActionDispatch.h"

#include <functional>

class OpensDocuments;

// Opens what the open URL command asks for through the application's documents, asking the
// user with the given question function; files that cannot be opened go to `refuse`.
class DocumentURLOpener : public URLDocumentOpener {
public:
    using Confirm = std::function<void(const std::string& question, Answered answered)>;
    using Refuse = std::function<void(const std::filesystem::path& file)>;

    DocumentURLOpener(OpensDocuments& documents, Confirm confirm, Refuse refuse)
        : documents_(documents), confirm_(std::move(confirm)), refuse_(std::move(refuse))
    {
    }

    bool isOpen(const std::filesystem::path& file) const override;
    void confirm(const std::string& question, Answered answered) override;
    void open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection) override;
    void refuse(const std::filesystem::path& file) override;

private:
    OpensDocuments& documents_;
    Confirm confirm_;
    Refuse refuse_;
};

// Asks in a message box, "Don't Open" being the default, and returns at once: `answered` hears
// the answer from the event loop once the user gives it (no when the box goes unanswered), so
// nothing waits inside a nested event loop while the question is up.
void confirmOpenRequestInMessageBox(const std::string& question, URLDocumentOpener::Answered answered);
