#pragma once

#include "model/CellRef.h"
#include "model/Index.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The cells of one column keyed by 1-based row. Sparse: a row without an entry is an empty
// cell; an entry may also hold the empty value explicitly (it reads as empty but counts in ==).
//
// Storage is a list of chunks of at most a few thousand cells, each keyed relative to a base
// row. Copies share the chunk list and the chunks; a write copies the list of chunk handles and
// the one chunk it touches. Shifting rows moves the bases of later chunks, so inserting or
// removing a row costs one chunk plus one pass over the handles, never the whole column.
// A cell costs a 16-byte slot; a text longer than 8 bytes costs its bytes in its chunk's text
// arena besides, a shorter one lies in the slot itself (most cells of real tables are short).
class ColumnData {
public:
    ColumnData() = default;

    // Reading
    CellData cellData(Index row) const;
    // The stored cell, or none when nothing is stored at the row.
    std::optional<CellRef> storedCell(Index row) const;
    std::size_t storedCount() const;
    // True when no entry holds anything but empty (null counts as content).
    bool isEmpty() const;
    std::optional<Index> lastStoredRow() const;
    bool hasNoCells(Index after) const { auto last = lastStoredRow(); return !last || *last <= after; }
    // Calls f(Index row, CellRef cell) for every stored entry in ascending row order.
    template <class F> void forEach(F&& f) const;
    // The same for the entries in rows first ... last.
    template <class F> void forEachInRange(Index first, Index last, F&& f) const;
    // The same, stopping after the first call of f that returns false.
    template <class F> void forEachInRangeWhile(Index first, Index last, F&& f) const;
    // The entries in rows first ... last in descending row order, until f returns false.
    template <class F> void forEachInRangeBackwardWhile(Index first, Index last, F&& f) const;

    // Writing
    void reserveCapacity(std::size_t) {}
    // Empty deletes the entry; any other value (null included) is stored.
    void setCellData(const CellData& value, Index row);
    // Stores the value unchanged, empty included.
    void store(Index row, const CellData& value);
    void erase(Index row);
    // Moves every cell at or after `from` down by `count` rows.
    void shiftRows(Index from, std::uint64_t count);
    // Deletes the row's cell and moves every later cell up by one.
    void removeRow(Index at);
    // Keeps the cells of rows first ... last, renumbered so that `first` becomes row 1.
    void cutout(Index first, Index last);

    using Predicate = std::function<bool(Index, const CellData&)>;
    // The satisfying entry with the largest row below `to`, else the one with the smallest row above it.
    std::optional<std::pair<Index, CellData>> nearestCell(Index to, const Predicate& predicate) const;

    bool sharesStorageWith(const ColumnData& other) const { return chunks_ && chunks_ == other.chunks_; }
    bool sharesChunksWith(const ColumnData& other) const;

    // Where one chunk of the storage lies. Two columns that hold the same chunk hold equal cells
    // in its rows, moved by the difference of its bases; comparing columns by their spans costs
    // one pass over the chunk handles instead of one over the cells.
    struct ChunkSpan {
        const void* identity;
        std::uint64_t base;
        // The rows of its first and last stored cell; none for a chunk without cells.
        std::optional<std::pair<Index, Index>> rows;
    };
    std::vector<ChunkSpan> chunkSpans() const;

    friend bool operator==(const ColumnData& a, const ColumnData& b);

    // "#1:'a', #2:42i"
    std::string debugDescription() const;

private:
    // One stored cell: its row relative to the chunk's base, its kind, and its payload
    // (the number itself, a short text's bytes, or where a longer text lies in the chunk's arena).
    struct Slot {
        std::uint32_t offset;
        std::uint32_t kindAndLength; // kind in the top 3 bits, text length below
        std::int64_t bits;           // integer, boolean, double bits, a short text, or the text's arena offset

        static constexpr std::uint32_t lengthMask = (1u << 29) - 1;
        // Texts at most this long lie in `bits` itself, and take no arena bytes.
        static constexpr std::uint32_t shortText = sizeof(bits);
        // Texts at least this long keep their 64-bit length in the arena, in front of the bytes.
        static constexpr std::uint32_t longText = lengthMask;

        CellData::Kind kind() const { return CellData::Kind(kindAndLength >> 29); }
        std::uint32_t lengthField() const { return kindAndLength & lengthMask; }
        void setKind(CellData::Kind kind, std::uint32_t length) { kindAndLength = (std::uint32_t(kind) << 29) | length; }
        bool holdsArenaText() const { return kind() == CellData::Kind::text && lengthField() > shortText; }
    };
    static_assert(sizeof(Slot) == 16);
    struct Chunk {
        std::vector<Slot> slots; // ascending offsets
        std::string texts;       // the arena
        std::size_t garbage = 0; // bytes of texts no slot refers to any more

        // A short text is read from the slot it is given: that must be the slot in `slots`,
        // never a copy of it, for the view to outlive the call.
        std::string_view text(const Slot& s) const
        {
            std::size_t length = s.lengthField();
            if (length <= Slot::shortText)
                return std::string_view(reinterpret_cast<const char*>(&s.bits), length);
            std::size_t start = std::size_t(s.bits);
            if (length == Slot::longText) {
                std::uint64_t longLength;
                __builtin_memcpy(&longLength, texts.data() + start, sizeof longLength);
                start += sizeof longLength;
                length = std::size_t(longLength);
            }
            return std::string_view(texts).substr(start, length);
        }
        std::string_view text(const Slot&&) const = delete;
        std::size_t arenaBytes(const Slot& s) const
        {
            if (!s.holdsArenaText())
                return 0;
            return s.lengthField() == Slot::longText ? text(s).size() + 8 : s.lengthField();
        }
        CellRef ref(const Slot& s) const
        {
            if (s.kind() == CellData::Kind::text)
                return CellRef::ofText(text(s));
            return CellRef::ofBits(s.kind(), s.bits);
        }
        CellRef ref(const Slot&&) const = delete;
        std::size_t lowerBound(std::uint32_t offset) const;
        void assign(Slot& slot, const CellData& value);
        void assignText(Slot& slot, std::string_view text);
        // Gives the slot, a copy of one of `from`'s slots, its text in this chunk's arena.
        void copyArenaText(Slot& slot, const Chunk& from);
        void release(const Slot& slot) { garbage += arenaBytes(slot); }
        void compactIfWasteful();
    };
    struct ChunkRef {
        std::uint64_t base;
        std::shared_ptr<Chunk> chunk;
    };
    using ChunkList = std::vector<ChunkRef>;

    static constexpr std::size_t maxChunkCells = 2048;
    static constexpr std::size_t npos = std::size_t(-1);

    std::size_t chunkFor(std::uint64_t row) const;
    std::pair<std::size_t, std::size_t> firstSlotFrom(std::uint64_t row) const;
    ChunkList& mutableChunks();
    Chunk& mutableChunk(std::size_t i);
    void splitChunk(std::size_t i, std::size_t at);
    // f returns void, or false to stop.
    template <class F> void visit(F&& f, std::uint64_t first, std::uint64_t last) const;

    std::shared_ptr<ChunkList> chunks_;

    friend class ColumnDataBuilder;
};

// Builds a column from cells given in ascending row order, chunk by chunk, without the
// look-ups of ColumnData::store. Readers of large files fill their columns through it.
class ColumnDataBuilder {
public:
    // Rows must ascend strictly; empty values are stored too (callers skip them when sparse).
    void append(Index row, const CellData& value);
    void appendText(Index row, std::string_view text);
    void appendInteger(Index row, std::int64_t value);
    void appendReal(Index row, double value);
    void appendBoolean(Index row, bool value);
    void appendNull(Index row);
    // Appends the stored cells of `cells`, each `rowOffset` rows further down, sharing their
    // storage; rows must still ascend. Readers that build parts of a column apart (on several
    // threads, say) join them with it.
    void appendShifted(const ColumnData& cells, std::uint64_t rowOffset);
    ColumnData build();

private:
    ColumnData::Slot& nextSlot(Index row);
    ColumnData::ChunkList chunks_;
};

template <class F> void ColumnData::visit(F&& f, std::uint64_t first, std::uint64_t last) const
{
    if (!chunks_ || chunks_->empty())
        return;
    // Start at the chunk that holds `first` (the last one whose base is not above it).
    std::size_t start = chunkFor(first);
    for (std::size_t c = start == npos ? 0 : start; c < chunks_->size(); ++c) {
        const ChunkRef& ref = (*chunks_)[c];
        if (ref.base > last)
            return;
        const Chunk& chunk = *ref.chunk;
        std::size_t k = 0;
        if (ref.base < first) {
            std::uint64_t offset = first - ref.base;
            if (offset > chunk.slots.back().offset)
                continue;
            k = chunk.lowerBound(std::uint32_t(offset));
        }
        for (; k < chunk.slots.size(); ++k) {
            const Slot& slot = chunk.slots[k];
            std::uint64_t row = ref.base + slot.offset;
            if (row > last)
                return;
            if constexpr (std::is_same_v<std::invoke_result_t<F&, Index, CellRef>, bool>) {
                if (!f(Index(row), chunk.ref(slot)))
                    return;
            } else {
                f(Index(row), chunk.ref(slot));
            }
        }
    }
}

template <class F> void ColumnData::forEach(F&& f) const
{
    visit(std::forward<F>(f), 1, std::uint64_t(-1));
}

template <class F> void ColumnData::forEachInRange(Index first, Index last, F&& f) const
{
    visit(std::forward<F>(f), first.value, last.value);
}

template <class F> void ColumnData::forEachInRangeWhile(Index first, Index last, F&& f) const
{
    visit([&](Index row, CellRef cell) -> bool { return f(row, cell); }, first.value, last.value);
}

template <class F> void ColumnData::forEachInRangeBackwardWhile(Index first, Index last, F&& f) const
{
    // Start at the chunk that holds `last` (the last one whose base is not above it).
    const std::size_t end = chunkFor(last.value);
    if (end == npos)
        return;
    for (std::size_t c = end + 1; c-- > 0;) {
        const ChunkRef& ref = (*chunks_)[c];
        const Chunk& chunk = *ref.chunk;
        if (chunk.slots.empty())
            continue;
        const std::uint64_t offset = last.value - ref.base;
        std::size_t k = offset >= chunk.slots.back().offset ? chunk.slots.size() : chunk.lowerBound(std::uint32_t(offset + 1));
        while (k-- > 0) {
            const std::uint64_t row = ref.base + chunk.slots[k].offset;
            if (row < first.value || !f(Index(row), chunk.ref(chunk.slots[k])))
                return;
        }
    }
}
