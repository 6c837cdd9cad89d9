#pragma once

// What the benchmarks of tables and the document store share: a large table, and a store that
// holds it.
#include "formats/SourceBytes.h"
#include "model/Document.h"
#include "state/DocumentStore.h"

#include <string>

namespace benchtables {

constexpr std::uint64_t rowCount = 1'000'000;
constexpr std::uint64_t columnCount = 10;

// rowCount x columnCount: integers in the odd columns, texts in the even ones, every cell
// filled, each column with a heading; built the way readers build columns, and like a table read
// from a file, each row knowing the line it came from.
inline Table largeTable()
{
    Table table(TableSize(columnCount, rowCount), TableData());
    for (std::uint64_t column = 1; column <= columnCount; ++column) {
        ColumnDataBuilder builder;
        for (std::uint64_t row = 1; row <= rowCount; ++row) {
            if (column % 2)
                builder.appendInteger(Index(row), std::int64_t(row * column));
            else
                builder.appendText(Index(row), "cell " + std::to_string(row));
        }
        table.setColumnStorage(Index(column), builder.build());
        table.setColumnMetadata(Index(column), ColumnHeading::text("Column " + std::to_string(column)), Alignment::left);
    }
    table.setRowOrigins(RowOrigins(SourceSpan{SourceBytes::ofText(""), 0, 0, rowCount + 2, SourceFormat::markdown}, rowCount, 2));
    return table;
}

// A Markdown document of a heading line and largeTable().
inline Document largeDocument()
{
    MarkdownContents contents({MarkdownPart(MarkdownPart::Lines{"# Data"}),
                               MarkdownPart(MarkdownTable(MarkdownTableVariant::defaultVariant(), VersionableTable(largeTable())))});
    return Document::tableSequence(TableSequence(std::move(contents)));
}

// A document's store holding largeDocument(), with undo registration, as a window has it. The
// log lines go to `log`; errors are dropped.
struct LargeDocumentStore {
    explicit LargeDocumentStore(std::function<void(const std::string&)> log = {})
    {
        undoManager.setGroupsByEvent(false);
        store = makeDocumentStore(undoManager, StoreServices{std::move(log), {}, notifications});
        store->dispatch(NotUndoable(DocumentAction::Replace{largeDocument()}));
    }

    UndoManager undoManager;
    NotificationCenter notifications;
    std::unique_ptr<DocumentStore> store;
};

} // namespace benchtables
