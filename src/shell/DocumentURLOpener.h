#pragma once

#include "urlcommands/URLActionDispatch.h"

#include <functional>

class OpensDocuments;

// Opens what the open URL command asks for through the application's documents, asking the
// user with the given question function.
class DocumentURLOpener : public URLDocumentOpener {
public:
    using Confirm = std::function<bool(const std::string& question)>;

    DocumentURLOpener(OpensDocuments& documents, Confirm confirm)
        : documents_(documents), confirm_(std::move(confirm))
    {
    }

    bool isOpen(const std::filesystem::path& file) const override;
    bool confirm(const std::string& question) override { return confirm_ && confirm_(question); }
    void open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection) override;

private:
    OpensDocuments& documents_;
    Confirm confirm_;
};

// Asks in a message box, "Don't Open" being the default.
bool confirmOpenRequestInMessageBox(const std::string& question);
