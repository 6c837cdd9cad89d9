#pragma once

#include "model/Index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The bytes a table was read from (a file kept open, or text held for a table that was not read
// from a file). The formats give it its shape; the model only carries it along.
class SourceBytes;

// The format of the bytes a table was read from: only a writer of the same format copies them.
enum class SourceFormat { delimitedText, json, markdown };

// Where in the bytes a table was read from the table lies: the whole file for delimited text and
// JSON, the table's lines for a table of a Markdown document.
struct SourceSpan {
    std::shared_ptr<const SourceBytes> bytes;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    // How many records the reader found there: a writer that finds another number in the bytes
    // takes none of them.
    std::uint64_t records = 0;
    SourceFormat format = SourceFormat::delimitedText;
    // The delimiter of delimited text.
    char delimiter = ',';
};

// For every row of a table, the record of the source it was read from (a line of delimited text,
// an object of a JSON array, a row line of a Markdown table), so that saving can copy the records
// of the rows the user did not change instead of writing them anew. An edit marks its row rather
// than forgetting where it came from: an edit undone leaves the row as it was read, which saving
// then finds by comparing it with its record.
//
// Cost model: rows are kept in chunks of a few thousand. A chunk of rows read in order is one
// number, whatever its length; a chunk that an edit, insertion or removal touched holds one
// number per row. Copies share the chunk list and the chunks; a write copies the list of chunk
// handles and the one chunk it touches, so no edit costs more than one chunk plus one pass over
// the handles, as in the cell storage.
class RowOrigins {
public:
    struct Origin {
        std::uint64_t record;
        // An edit touched the row since it was read: it may differ from its record.
        bool edited = false;
        friend bool operator==(const Origin&, const Origin&) = default;
    };

    // No source: no row has an origin.
    RowOrigins() = default;
    // Rows 1 ... rowCount read from the records firstRecord, firstRecord + 1, ... of the span.
    RowOrigins(SourceSpan span, std::uint64_t rowCount, std::uint64_t firstRecord);

    bool hasSource() const { return span_.bytes != nullptr; }
    const SourceSpan& span() const { return span_; }
    void setSpan(SourceSpan span) { span_ = std::move(span); }
    // How many rows are tracked; rows after them have no origin.
    std::uint64_t rowCount() const;
    std::optional<Origin> origin(Index row) const;
    // A heading was renamed since the table was read.
    bool headingsChanged() const { return headingsChanged_; }

    void markEdited(Index row);
    // Gives the row (a tracked one) the origin it had, as when a removal is undone.
    void restore(Index row, Origin origin);
    // `count` rows without origin before `at` (at most one after the last tracked row).
    void insertRows(Index at, std::uint64_t count);
    void removeRow(Index at);
    // Keeps rows first ... last, renumbered from 1.
    void cutRows(Index first, Index last);
    void noteHeadingsChanged() { headingsChanged_ = true; }
    // Forgets where the rows came from, as after an edit of every row: each is written anew,
    // while the rest of the source still shows how the table was written.
    void clear() { chunks_.reset(); }

private:
    static constexpr std::uint64_t noRecord = ~std::uint64_t(0);
    static constexpr std::uint64_t chunkRows = 4096;

    // Rows firstRecord, firstRecord + 1, ... (or all without origin when firstRecord is noRecord)
    // while `entries` is empty; else one entry per row: record * 2 + edited, or noRecord.
    struct Chunk {
        std::uint64_t count = 0;
        std::uint64_t firstRecord = noRecord;
        std::vector<std::uint64_t> entries;

        std::uint64_t entry(std::uint64_t k) const;
        void materialize();
    };
    struct ChunkRef {
        std::uint64_t firstRow;
        std::shared_ptr<Chunk> chunk;
    };
    using ChunkList = std::vector<ChunkRef>;

    bool tracksRows() const { return hasSource() && chunks_; }
    // The chunk that holds a tracked row and the row's place in it.
    std::optional<std::pair<std::size_t, std::uint64_t>> locate(Index row) const;
    // The chunk that holds the row, or the number of chunks.
    std::size_t chunkFor(std::uint64_t row) const;
    ChunkList& mutableChunks();
    Chunk& mutableChunk(std::size_t i);
    // Makes `row` the first row of a chunk (no-op at a boundary or beyond the end).
    void splitAt(std::uint64_t row);
    void renumberFrom(std::size_t i);

    SourceSpan span_;
    std::shared_ptr<ChunkList> chunks_;
    bool headingsChanged_ = false;
};
