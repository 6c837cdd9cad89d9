#pragma once

#include "model/Locator.h"
#include "state/DocumentState.h"

#include <optional>
#include <string>

class AppActionContext;

// The actions on a document as a whole rather than on one table of it. Each computes the new
// state itself from the current one.
namespace DocumentAction {

// Replaces the whole document: after a file was read, a table created or text imported.
struct Replace {
    Document document;

    bool isUndoable() const { return true; }
    DocumentState apply(const DocumentState&) const { return DocumentState(document); }
    // The whole document as it was, all its tables and the selected position included.
    Replace inverse(const AppActionContext& context) const;
    std::string undoTitle() const;
    // "Replace(document: TableSequence)": the document's case only.
    std::string text() const;
};

// Selects another table of a document of several tables; never put on the undo stack.
struct SelectTable {
    Locator locator;

    // A position outside the tables, or a document of one or no table, changes nothing.
    DocumentState apply(const DocumentState& state) const { return state.withSelectedTable(locator.rawValue); }
    std::string text() const;

    friend bool operator==(const SelectTable&, const SelectTable&) = default;
};

// A table's new caption, or none.
class ChangeTableCaption {
public:
    static ChangeTableCaption rename(std::string caption) { return ChangeTableCaption(std::move(caption)); }
    static ChangeTableCaption remove() { return ChangeTableCaption(std::nullopt); }

    const std::optional<std::string>& caption() const { return caption_; }
    // "rename(\"Sales\")" or "remove"
    std::string text() const;

    friend bool operator==(const ChangeTableCaption&, const ChangeTableCaption&) = default;

private:
    explicit ChangeTableCaption(std::optional<std::string> caption) : caption_(std::move(caption)) {}
    std::optional<std::string> caption_;
};

// Sets or removes the caption of one table: the single table of a single-table document
// whatever the locator, the table at the locator in a sequence. Not a revision of the table.
struct RenameTable {
    Locator locator;
    ChangeTableCaption changeCaption;

    bool isUndoable() const { return true; }
    DocumentState apply(const DocumentState& state) const;
    // Renames back to the caption the table has now, or removes it when it has none or an
    // empty one.
    RenameTable inverse(const AppActionContext& context) const;
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const RenameTable&, const RenameTable&) = default;
};

} // namespace DocumentAction
