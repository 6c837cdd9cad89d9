#include "interaction/TableEventHandler.h"

#include "documents/SelectedTableText.h"
#include "export/JSONRenderer.h"
#include "formats/PasteboardAccess.h"
#include "formats/TabularImporter.h"
#include "formats/TabularSerializer.h"
#include "formats/serializers/MarkdownSerializer.h"
#include "interaction/CopiedText.h"
#include "interaction/PastedCellValue.h"
#include "interaction/TableChange.h"

namespace {

Table importedTabularText(const std::string& text)
{
    return TabularImporter().importTable(text, TableFactory(), ImportOptions{});
}

} // namespace

TableEventHandler::TableEventHandler(DocumentStore& store, Services services)
    : store_(store), services_(std::move(services)), alive_(std::make_shared<TableEventHandler*>(this))
{
}

TableEventHandler::~TableEventHandler() = default;

void TableEventHandler::receiveState(const DocumentState& state)
{
    // The store hands out the state it holds; keeping its pointer copies nothing.
    if (store_.state().get() == &state)
        state_ = store_.state();
    else
        state_ = std::make_shared<const DocumentState>(state);
}

std::optional<EditableTableRef> TableEventHandler::table() const
{
    return state_ ? state_->selectedTable() : std::nullopt;
}

Pasteboard& TableEventHandler::pasteboard() const
{
    return services_.pasteboard ? *services_.pasteboard : *generalPasteboard();
}

void TableEventHandler::copy(PasteboardText text, const std::vector<std::string>& types) const
{
    Pasteboard& board = pasteboard();
    board.clearContents();
    board.setText(std::move(text), types);
}

template <class Choice>
RoutesWindows::Callback<Choice> TableEventHandler::whileAlive(std::function<void(TableEventHandler&, Choice)> then)
{
    return [alive = std::weak_ptr(alive_), then = std::move(then)](std::optional<Choice> choice) {
        const auto handler = alive.lock();
        if (handler && choice)
            then(**handler, std::move(*choice));
    };
}

void TableEventHandler::openFileWithDefaultEditor() { services_.fileHandler.openFileWithDefaultEditor(); }

void TableEventHandler::copyColumn(Index column)
{
    if (const auto shown = table())
        copy(columnText(shown->table(), column));
}

void TableEventHandler::copyRow(Index row)
{
    if (const auto shown = table())
        copy(rowText(shown->table(), row));
}

void TableEventHandler::copySelection(const CellSelection& cell)
{
    if (const auto shown = table())
        copy(cellText(shown->table(), cell));
}

void TableEventHandler::copyTable()
{
    switch (services_.settings.copyTableDefaultType()) {
    case CopyTableFormat::tabularText: copyTableAsTabular(); return;
    case CopyTableFormat::markdown: copyMarkdown(services_.settings.exportMarkdownDefaultVariant(), true, true); return;
    case CopyTableFormat::latex: copyTableAsLatex(); return;
    case CopyTableFormat::html: copyTableAsHTML(); return;
    case CopyTableFormat::json: copyTableAsJSON(); return;
    }
}

void TableEventHandler::copyMarkdown(MarkdownTableVariant variant, bool includeCaption, bool includePadding) const
{
    const auto shown = table();
    if (!shown)
        return;
    copy(MarkdownSerializer().tableText(EditableTable(*shown), variant, !includeCaption, !includePadding));
}

void TableEventHandler::copyTableAsMarkdown()
{
    const auto shown = table();
    if (!shown)
        return;
    services_.router.pickMarkdownVariant(
        shown->markdownVariant(),
        whileAlive<SerializerRenderOptions::Markdown>([](TableEventHandler& handler, SerializerRenderOptions::Markdown choice) {
            handler.copyMarkdown(choice.variant, choice.includeCaption, choice.includePadding);
        }));
}

void TableEventHandler::copyRendered(const std::function<std::string(const DocumentState&)>& render) const
{
    // The table as it is when the dialog ends, not when it began.
    if (table())
        copy(render(*state_));
}

void TableEventHandler::copyTableAsLatex()
{
    services_.router.pickLatexVariant(whileAlive<LatexRenderOptions>([](TableEventHandler& handler, LatexRenderOptions options) {
        handler.copyRendered([&](const DocumentState& state) {
            return selectedTableText(state, SerializerRenderOptions::latex(options), handler.services_.settings);
        });
    }));
}

void TableEventHandler::copyTableAsHTML()
{
    services_.router.pickHTMLOptions(whileAlive<HTMLRenderOptions>([](TableEventHandler& handler, HTMLRenderOptions options) {
        handler.copyRendered([&](const DocumentState& state) {
            return selectedTableText(state, SerializerRenderOptions::html(options), handler.services_.settings);
        });
    }));
}

void TableEventHandler::copyTableAsJSON()
{
    services_.router.pickJSONOptions(whileAlive<JSONRenderOptions>([](TableEventHandler& handler, JSONRenderOptions options) {
        handler.copyRendered([&](const DocumentState& state) {
            return JSONRenderer(state.selectedTable()->table(), options).renderedText();
        });
    }));
}

void TableEventHandler::copyTableAsTabular()
{
    const auto shown = table();
    if (!shown)
        return;
    copy(TabularSerializer().serialize(&shown->table()),
         {PasteboardAccess::tabularTextType(), PasteboardAccess::plainTextType()});
}

void TableEventHandler::dispatchIfChanging(TableAction action)
{
    const auto shown = table();
    if (!shown || !changesTable(shown->table(), action))
        return;
    std::optional<Locator> locator;
    if (const auto position = state_->selectedTableIndex())
        locator = Locator{*position};
    store_.dispatch(TableTargetingAction{std::move(action), locator});
}

void TableEventHandler::pasteToReplaceTable()
{
    if (!table())
        return;
    const PasteboardAccess access(services_.pasteboard);
    std::optional<std::string> text = access.tabularText();
    if (!text)
        text = access.plainText();
    if (!text)
        return;
    dispatchIfChanging(ReplaceTable{EditableTable(VersionableTable(importedTabularText(*text)))});
}

void TableEventHandler::paste(const CellSelection& cell)
{
    if (!table())
        return;
    const PasteboardAccess access(services_.pasteboard);
    if (const auto tabular = access.tabularText()) {
        if (const auto single = singleCellText(*tabular))
            pastePlainText(std::string(*single), cell);
        else
            pasteBlock(*tabular, cell);
    } else if (const auto plain = access.plainText())
        pastePlainText(*plain, cell);
}

void TableEventHandler::pasteBlock(const std::string& tabularText, const CellSelection& cell)
{
    Table block = importedTabularText(tabularText);
    if (const auto row = cell.row()) {
        dispatchIfChanging(InsertTableContents{std::move(block), {cell.columnSelection, *row}, std::nullopt});
        return;
    }
    // Pasted into a heading: the first line names the columns, the rest fills them from row 1.
    Row headings = block.row(Index(1));
    block.removeRow(Index(1));
    dispatchIfChanging(InsertTableContents{std::move(block), {cell.columnSelection, Index(1)}, std::move(headings)});
}

void TableEventHandler::pastePlainText(const std::string& text, const CellSelection& cell)
{
    const std::optional<Index> row = cell.row();
    if (!row) {
        dispatchIfChanging(RenameColumn{cell.columnSelection, ColumnHeading::text(text)});
        return;
    }
    const CellData current = table()->cellData(cell.columnSelection, *row);
    const std::optional<CellData> value = pastedValue(current, text);
    if (!value) {
        if (services_.refusePaste)
            services_.refusePaste(RefusedPaste{{cell.columnSelection, *row}, current.kind(), text});
        return;
    }
    // Blank text into an empty cell stores nothing, also beyond the table, which it would grow.
    if (*value != current)
        dispatchIfChanging(ChangeCell{{cell.columnSelection, *row}, *value});
}

void TableEventHandler::resizeTable()
{
    const auto shown = table();
    if (!shown)
        return;
    services_.router.pickTableSize(shown->tableSize(), whileAlive<TableSize>([](TableEventHandler& handler, TableSize size) {
        handler.dispatchIfChanging(ResizeTable{size});
    }));
}

void TableEventHandler::prune()
{
    if (const auto shown = table())
        dispatchIfChanging(CutoutTableArea{shown->contentArea()});
}
