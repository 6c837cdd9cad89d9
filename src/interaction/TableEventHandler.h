#pragma once

#include "formats/PasteboardAccess.h"
#include "interaction/DispatchesTableActions.h"
#include "interaction/HandlesUserInterfaceEvents.h"
#include "interaction/RoutesWindows.h"
#include "model/CellData.h"
#include "model/Coordinates.h"
#include "settings/AppSettings.h"
#include "state/DocumentStore.h"

#include <functional>
#include <memory>
#include <string>

// Plain text pasted into a cell that does not read as the kind of the value the cell holds
// (letters into a number): the cell keeps its value and the window says why.
struct RefusedPaste {
    Coordinates cell;
    CellData::Kind kind;
    std::string text;
    friend bool operator==(const RefusedPaste&, const RefusedPaste&) = default;
};

// The document's handler of the window commands that need the whole table, the clipboard or a
// dialog. It hears every state of the document's store and works on the selected table of the
// latest one; its edits go straight to the store, aimed at that table, one action per command,
// and none when the command would change nothing (no empty undo step).
//
// Copies clear the clipboard first and then write one text; a tab-separated copy writes it both
// as tab-separated values and as plain text. Pastes read tab-separated text as a block of
// cells (one action, so one undo step), else plain text into one cell.
//
// Dialog callbacks hold the handler weakly: one that ends after the handler is gone does
// nothing. Main thread only.
class TableEventHandler : public HandlesUserInterfaceEvents, public StoreSubscriber<DocumentState> {
public:
    struct Services {
        RoutesWindows& router;
        OpensFileExternally& fileHandler;
        // Null: the general pasteboard installed at the time of each command.
        std::shared_ptr<Pasteboard> pasteboard;
        AppSettings settings;
        // Tells the user of a paste the cell refused.
        std::function<void(const RefusedPaste&)> refusePaste;
    };

    TableEventHandler(DocumentStore& store, Services services);
    ~TableEventHandler() override;

    TableEventHandler(const TableEventHandler&) = delete;
    TableEventHandler& operator=(const TableEventHandler&) = delete;

    // Keeps the state (shared with the store, not copied).
    void receiveState(const DocumentState& state) override;

    void openFileWithDefaultEditor() override;
    void copyColumn(Index column) override;
    void copyRow(Index row) override;
    void copySelection(const CellSelection& cell) override;
    void copyTable() override;
    void copyTableAsLatex() override;
    void copyTableAsMarkdown() override;
    void copyTableAsTabular() override;
    void copyTableAsHTML() override;
    void copyTableAsJSON() override;
    void pasteToReplaceTable() override;
    void paste(const CellSelection& cell) override;
    void resizeTable() override;
    void prune() override;

private:
    std::optional<EditableTableRef> table() const;
    Pasteboard& pasteboard() const;
    // Clears the pasteboard and puts the text on it under the types, the text itself moved there.
    void copy(PasteboardText text, const std::vector<std::string>& types = {PasteboardAccess::plainTextType()}) const;
    void copyMarkdown(MarkdownTableVariant variant, bool includeCaption, bool includePadding) const;
    void copyRendered(const std::function<std::string(const DocumentState&)>& render) const;
    // Runs `then` with the handler when it is still alive as the dialog ends.
    template <class Choice> RoutesWindows::Callback<Choice> whileAlive(std::function<void(TableEventHandler&, Choice)> then);
    void dispatchIfChanging(TableAction action);
    void pasteBlock(const std::string& tabularText, const CellSelection& cell);
    void pastePlainText(const std::string& text, const CellSelection& cell);

    DocumentStore& store_;
    Services services_;
    std::shared_ptr<const DocumentState> state_;
    std::shared_ptr<TableEventHandler*> alive_;
};
