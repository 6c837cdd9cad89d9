#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "interaction/ContextMenuCommands.h"
#include "interaction/ForwardUserInterfaceEvents.h"
#include "interaction/TableEventHandler.h"
#include "interaction/TableInteractionController.h"
#include "formats/PasteboardAccess.h"
#include "settings/SettingsStore.h"
#include "state/DocumentStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace interactiontest {

// The document's dialogs: each request is kept with its callback until the test answers it.
class ScriptedDialogs : public RoutesWindows, public OpensFileExternally {
public:
    void pickLatexVariant(Callback<LatexRenderOptions> callback) override { latex.push_back(std::move(callback)); }
    void pickHTMLOptions(Callback<HTMLRenderOptions> callback) override { html.push_back(std::move(callback)); }
    void pickJSONOptions(Callback<JSONRenderOptions> callback) override { json.push_back(std::move(callback)); }
    void pickMarkdownVariant(MarkdownTableVariant initialVariant, Callback<SerializerRenderOptions::Markdown> callback) override
    {
        markdownInitialVariants.push_back(initialVariant);
        markdown.push_back(std::move(callback));
    }
    void pickTableSize(const TableSize& initialSize, Callback<TableSize> callback) override
    {
        initialSizes.push_back(initialSize);
        size.push_back(std::move(callback));
    }
    void openFileWithDefaultEditor() override { ++openedExternally; }

    std::size_t requests() const { return latex.size() + html.size() + json.size() + markdown.size() + size.size(); }

    std::vector<Callback<LatexRenderOptions>> latex;
    std::vector<Callback<HTMLRenderOptions>> html;
    std::vector<Callback<JSONRenderOptions>> json;
    std::vector<Callback<SerializerRenderOptions::Markdown>> markdown;
    std::vector<MarkdownTableVariant> markdownInitialVariants;
    std::vector<Callback<TableSize>> size;
    std::vector<TableSize> initialSizes;
    int openedExternally = 0;
};

// A document and the interaction parts of its window, as the application wires them: a store
// with undo, the presenters' view models kept in the window's sources, a dispatcher aiming
// table actions at the shown table, the document's event handler over an in-memory clipboard,
// and the window's controller with settings the test sets.
class DocumentWindow : public DispatchesTableActions, public StoreSubscriber<DocumentState> {
public:
    explicit DocumentWindow(Document document, NavigationSettings navigation = {})
        : navigation(navigation),
          store(makeDocumentStore(undoManager, StoreServices{{}, [this](const std::exception_ptr&) { ++errors; }, notifications})),
          handler(*store, TableEventHandler::Services{dialogs, dialogs, clipboard, AppSettings(settingsStore),
                                                     [this](const RefusedPaste& refused) { refusedPastes.push_back(refused); }}),
          controller(*this, selection, grid, [this] { return this->navigation; }),
          menus(*this, grid)
    {
        undoManager.setGroupsByEvent(false);
        store->dispatch(NotUndoable(DocumentAction::Replace{std::move(document)}));
        store->subscribe(*this);
        store->subscribe(handler);
        controller.setEventHandler(&handler);
        menus.setEventHandler(&handler);
    }
    explicit DocumentWindow(Table table, NavigationSettings navigation = {})
        : DocumentWindow(singleTableDocument(std::move(table)), navigation) {}

    ~DocumentWindow() override
    {
        store->unsubscribe(handler);
        store->unsubscribe(*this);
        undoManager.removeAllActions();
    }

    void dispatch(const TableAction& action) override
    {
        ++dispatched;
        std::optional<Locator> locator;
        if (const auto position = store->state()->selectedTableIndex())
            locator = Locator{*position};
        store->dispatch(TableTargetingAction{action, locator});
    }

    void receiveState(const DocumentState& state) override
    {
        selection.display(SelectionViewModel::of(state));
        const auto shown = state.selectedTable();
        grid.show(shown ? TableContentViewModel::table(std::make_shared<const TableViewModel>(
                              TableViewModel::of(shown->table(), AlignmentViewModel::left)))
                        : TableContentViewModel::empty());
    }

    const Table& table() const { return store->state()->selectedTable()->table(); }
    void select(CellSelection cell) { controller.selectCell(cell); }
    std::optional<CellSelection> selected() const
    {
        const auto current = selection.selection();
        return current ? std::optional(current->cellSelection) : std::nullopt;
    }
    // The clipboard's first item's text of the type, none without it.
    std::optional<std::string> clipboardText(const std::string& type) const
    {
        return clipboard->itemCount() ? clipboard->string(0, type) : std::nullopt;
    }
    void setClipboard(InMemoryPasteboard::Item item) { clipboard->setItems({std::move(item)}); }

    NavigationSettings navigation;
    UndoManager undoManager;
    NotificationCenter notifications;
    int errors = 0;
    std::vector<RefusedPaste> refusedPastes;
    int dispatched = 0;
    std::unique_ptr<DocumentStore> store;
    std::shared_ptr<InMemorySettingsStore> settingsStore = std::make_shared<InMemorySettingsStore>();
    std::shared_ptr<InMemoryPasteboard> clipboard = std::make_shared<InMemoryPasteboard>();
    ScriptedDialogs dialogs;
    SelectionSource selection;
    TableViewModelSource grid;
    TableEventHandler handler;
    TableInteractionController controller;
    ContextMenuCommands menus;
};

inline CellSelection cell(std::uint64_t column, std::uint64_t row) { return CellSelection(Index(column), Index(row)); }
inline CellSelection heading(std::uint64_t column) { return CellSelection(Index(column), RowSelection::heading()); }
inline std::string text(const Table& table, std::uint64_t column, std::uint64_t row)
{
    return table.cellData(Index(column), Index(row)).displayText();
}

inline const std::string& plainType() { return PasteboardAccess::plainTextType(); }
inline const std::string& tabularType() { return PasteboardAccess::tabularTextType(); }

} // namespace interactiontest

inline void PrintTo(const CellSelection& cell, std::ostream* os) { *os << cell.text(); }

namespace interactiontest {

// "a,b / c,d": the rows' display texts; a heading line "[x,y] " first when a column has one.
inline std::string gridText(const Table& table)
{
    std::string text;
    const TableSize& size = table.tableSize();
    if (table.hasHeadings()) {
        text += "[";
        for (Index column : size.columns)
            text += (column.value > 1 ? "," : "") + table.heading(column).string();
        text += "] ";
    }
    for (Index row : size.rows) {
        text += row.value > 1 ? " / " : "";
        for (Index column : size.columns)
            text += (column.value > 1 ? "," : "") + table.cellData(column, row).displayText();
    }
    return size.rows.value == 0 ? text + "(" + size.text() + ")" : text;
}

} // namespace interactiontest
