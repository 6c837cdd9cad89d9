#include "model/ColumnData.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint64_t maxOffset = std::numeric_limits<std::uint32_t>::max();

std::int64_t payloadBits(const CellData& value)
{
    switch (value.kind()) {
    case CellData::Kind::boolean: return value.boolValue() ? 1 : 0;
    case CellData::Kind::integer: return value.intValue();
    case CellData::Kind::real: {
        double d = value.doubleValue();
        std::int64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return bits;
    }
    default: return 0;
    }
}

} // namespace

// ---- Chunk ----

std::size_t ColumnData::Chunk::lowerBound(std::uint32_t offset) const
{
    return std::size_t(std::lower_bound(slots.begin(), slots.end(), offset,
                                        [](const Slot& s, std::uint32_t o) { return s.offset < o; })
                       - slots.begin());
}

void ColumnData::Chunk::assign(Slot& slot, const CellData& value)
{
    if (value.kind() != CellData::Kind::text) {
        slot.setKind(value.kind(), 0);
        slot.bits = payloadBits(value);
        return;
    }
    assignText(slot, value.textValue());
}

void ColumnData::Chunk::assignText(Slot& slot, std::string_view text)
{
    if (text.size() <= Slot::shortText) {
        slot.setKind(CellData::Kind::text, std::uint32_t(text.size()));
        slot.bits = 0;
        if (!text.empty())
            std::memcpy(&slot.bits, text.data(), text.size());
        return;
    }
    slot.bits = std::int64_t(texts.size());
    if (text.size() >= Slot::longText) {
        std::uint64_t length = text.size();
        texts.append(reinterpret_cast<const char*>(&length), sizeof length);
        slot.setKind(CellData::Kind::text, Slot::longText);
    } else {
        slot.setKind(CellData::Kind::text, std::uint32_t(text.size()));
    }
    texts.append(text);
}

void ColumnData::Chunk::copyArenaText(Slot& slot, const Chunk& from)
{
    if (!slot.holdsArenaText())
        return;
    std::size_t start = std::size_t(slot.bits);
    std::size_t bytes = from.arenaBytes(slot);
    slot.bits = std::int64_t(texts.size());
    texts.append(from.texts, start, bytes);
}

void ColumnData::Chunk::compactIfWasteful()
{
    if (garbage < 4096 || garbage * 2 < texts.size())
        return;
    std::string compacted;
    compacted.reserve(texts.size() - garbage);
    for (Slot& slot : slots) {
        if (!slot.holdsArenaText())
            continue;
        std::size_t bytes = arenaBytes(slot);
        std::size_t start = std::size_t(slot.bits);
        slot.bits = std::int64_t(compacted.size());
        compacted.append(texts, start, bytes);
    }
    texts = std::move(compacted);
    garbage = 0;
}

// ---- Chunk list bookkeeping ----

std::size_t ColumnData::chunkFor(std::uint64_t row) const
{
    if (!chunks_ || chunks_->empty() || (*chunks_)[0].base > row)
        return npos;
    auto it = std::upper_bound(chunks_->begin(), chunks_->end(), row,
                               [](std::uint64_t r, const ChunkRef& c) { return r < c.base; });
    return std::size_t(it - chunks_->begin()) - 1;
}

ColumnData::ChunkList& ColumnData::mutableChunks()
{
    if (!chunks_)
        chunks_ = std::make_shared<ChunkList>();
    else if (chunks_.use_count() > 1)
        chunks_ = std::make_shared<ChunkList>(*chunks_);
    return *chunks_;
}

ColumnData::Chunk& ColumnData::mutableChunk(std::size_t i)
{
    ChunkList& list = mutableChunks();
    std::shared_ptr<Chunk>& chunk = list[i].chunk;
    if (chunk.use_count() > 1) {
        auto copy = std::make_shared<Chunk>(*chunk);
        copy->garbage = chunk->garbage;
        copy->compactIfWasteful();
        chunk = std::move(copy);
    }
    return *chunk;
}

void ColumnData::splitChunk(std::size_t i, std::size_t at)
{
    Chunk& source = mutableChunk(i);
    auto tail = std::make_shared<Chunk>();
    std::uint32_t shift = source.slots[at].offset;
    tail->slots.reserve(source.slots.size() - at);
    for (std::size_t k = at; k < source.slots.size(); ++k) {
        Slot slot = source.slots[k];
        slot.offset -= shift;
        tail->copyArenaText(slot, source);
        source.release(source.slots[k]);
        tail->slots.push_back(slot);
    }
    source.slots.resize(at);
    source.compactIfWasteful();
    ChunkList& list = *chunks_;
    std::uint64_t base = list[i].base + shift;
    list.insert(list.begin() + std::ptrdiff_t(i) + 1, ChunkRef{base, std::move(tail)});
}

// The chunk that holds the row, or the last one before it (npos when the row lies before the
// first chunk), and the position of the first slot at or after the row in that chunk.
std::pair<std::size_t, std::size_t> ColumnData::firstSlotFrom(std::uint64_t row) const
{
    std::size_t i = chunkFor(row);
    if (i == npos)
        return {npos, 0};
    std::uint64_t offset = row - (*chunks_)[i].base;
    const Chunk& chunk = *(*chunks_)[i].chunk;
    return {i, offset > maxOffset ? chunk.slots.size() : chunk.lowerBound(std::uint32_t(offset))};
}

// ---- Reading ----

std::optional<CellRef> ColumnData::storedCell(Index row) const
{
    std::size_t i = chunkFor(row.value);
    if (i == npos)
        return std::nullopt;
    const ChunkRef& ref = (*chunks_)[i];
    std::uint64_t offset = row.value - ref.base;
    if (offset > maxOffset)
        return std::nullopt;
    const Chunk& chunk = *ref.chunk;
    std::size_t pos = chunk.lowerBound(std::uint32_t(offset));
    if (pos == chunk.slots.size() || chunk.slots[pos].offset != offset)
        return std::nullopt;
    return chunk.ref(chunk.slots[pos]);
}

CellData ColumnData::cellData(Index row) const
{
    auto cell = storedCell(row);
    return cell ? cell->toCellData() : CellData::empty();
}

std::size_t ColumnData::storedCount() const
{
    std::size_t count = 0;
    if (chunks_)
        for (const ChunkRef& ref : *chunks_)
            count += ref.chunk->slots.size();
    return count;
}

bool ColumnData::isEmpty() const
{
    if (!chunks_)
        return true;
    for (const ChunkRef& ref : *chunks_)
        for (const Slot& slot : ref.chunk->slots)
            if (slot.kind() != CellData::Kind::empty)
                return false;
    return true;
}

std::optional<Index> ColumnData::lastStoredRow() const
{
    if (!chunks_ || chunks_->empty())
        return std::nullopt;
    const ChunkRef& last = chunks_->back();
    return Index(last.base + last.chunk->slots.back().offset);
}

std::optional<std::pair<Index, CellData>> ColumnData::nearestCell(Index to, const Predicate& predicate) const
{
    std::optional<std::pair<Index, CellData>> before;
    std::optional<std::pair<Index, CellData>> after;
    // Walk backwards from the row for "before"; it wins over any "after".
    if (chunks_) {
        for (std::size_t c = chunks_->size(); c-- > 0 && !before;) {
            const ChunkRef& ref = (*chunks_)[c];
            if (ref.base >= to.value)
                continue;
            const auto& slots = ref.chunk->slots;
            for (std::size_t k = slots.size(); k-- > 0;) {
                std::uint64_t row = ref.base + slots[k].offset;
                if (row >= to.value)
                    continue;
                CellData value = ref.chunk->ref(slots[k]).toCellData();
                if (predicate(Index(row), value)) {
                    before = std::pair(Index(row), std::move(value));
                    break;
                }
            }
        }
    }
    if (before)
        return before;
    visit([&](Index row, CellRef cell) {
        if (after || row <= to)
            return;
        CellData value = cell.toCellData();
        if (predicate(row, value))
            after = std::pair(row, std::move(value));
    }, to.value + 1, std::uint64_t(-1));
    return after;
}

bool ColumnData::sharesChunksWith(const ColumnData& other) const
{
    if (!chunks_ || !other.chunks_)
        return false;
    for (const ChunkRef& a : *chunks_)
        for (const ChunkRef& b : *other.chunks_)
            if (a.chunk == b.chunk)
                return true;
    return false;
}

std::vector<ColumnData::ChunkSpan> ColumnData::chunkSpans() const
{
    std::vector<ChunkSpan> spans;
    if (!chunks_)
        return spans;
    spans.reserve(chunks_->size());
    for (const ChunkRef& ref : *chunks_) {
        const std::vector<Slot>& slots = ref.chunk->slots;
        ChunkSpan span{ref.chunk.get(), ref.base, std::nullopt};
        if (!slots.empty())
            span.rows = std::pair(Index(ref.base + slots.front().offset), Index(ref.base + slots.back().offset));
        spans.push_back(span);
    }
    return spans;
}

// ---- Writing ----

void ColumnData::setCellData(const CellData& value, Index row)
{
    if (value.isEmpty())
        erase(row);
    else
        store(row, value);
}

void ColumnData::store(Index row, const CellData& value)
{
    ChunkList& list = mutableChunks();
    auto newChunkAt = [&](std::size_t position) {
        auto chunk = std::make_shared<Chunk>();
        Slot slot{0, 0, 0};
        chunk->assign(slot, value);
        chunk->slots.push_back(slot);
        list.insert(list.begin() + std::ptrdiff_t(position), ChunkRef{row.value, std::move(chunk)});
    };
    std::size_t i = chunkFor(row.value);
    if (i == npos) {
        if (list.empty()) {
            newChunkAt(0);
            return;
        }
        // Before the first chunk: move that chunk's base down when its offsets allow it.
        const Chunk& first = *list[0].chunk;
        std::uint64_t shift = list[0].base - row.value;
        if (first.slots.size() >= maxChunkCells || first.slots.back().offset + shift > maxOffset) {
            newChunkAt(0);
            return;
        }
        Chunk& chunk = mutableChunk(0);
        for (Slot& slot : chunk.slots)
            slot.offset += std::uint32_t(shift);
        list[0].base = row.value;
        i = 0;
    }
    std::uint64_t offset = row.value - list[i].base;
    if (offset > maxOffset) {
        newChunkAt(i + 1);
        return;
    }
    Chunk& chunk = mutableChunk(i);
    std::size_t pos = chunk.lowerBound(std::uint32_t(offset));
    if (pos < chunk.slots.size() && chunk.slots[pos].offset == offset) {
        chunk.release(chunk.slots[pos]);
        chunk.assign(chunk.slots[pos], value);
        chunk.compactIfWasteful();
        return;
    }
    Slot slot{std::uint32_t(offset), 0, 0};
    chunk.assign(slot, value);
    chunk.slots.insert(chunk.slots.begin() + std::ptrdiff_t(pos), slot);
    if (chunk.slots.size() > maxChunkCells)
        splitChunk(i, chunk.slots.size() / 2);
}

void ColumnData::erase(Index row)
{
    if (!storedCell(row))
        return;
    std::size_t i = chunkFor(row.value);
    Chunk& chunk = mutableChunk(i);
    std::size_t pos = chunk.lowerBound(std::uint32_t(row.value - (*chunks_)[i].base));
    chunk.release(chunk.slots[pos]);
    chunk.slots.erase(chunk.slots.begin() + std::ptrdiff_t(pos));
    if (chunk.slots.empty())
        chunks_->erase(chunks_->begin() + std::ptrdiff_t(i));
    else
        chunk.compactIfWasteful();
}

void ColumnData::shiftRows(Index from, std::uint64_t count)
{
    if (count == 0 || !chunks_ || chunks_->empty())
        return;
    auto last = lastStoredRow();
    if (*last < from)
        return;
    ChunkList& list = mutableChunks();
    std::size_t firstWhole = 0;
    auto [i, pos] = firstSlotFrom(from.value);
    if (i != npos) {
        firstWhole = i + 1;
        const Chunk& chunk = *list[i].chunk;
        if (pos == 0) {
            firstWhole = i;
        } else if (pos < chunk.slots.size()) {
            if (chunk.slots.back().offset + count <= maxOffset) {
                Chunk& writable = mutableChunk(i);
                for (std::size_t k = pos; k < writable.slots.size(); ++k)
                    writable.slots[k].offset += std::uint32_t(count);
            } else {
                splitChunk(i, pos); // the split-off tail moves with the later chunks
            }
        }
    }
    for (std::size_t k = firstWhole; k < list.size(); ++k)
        list[k].base += count;
}

void ColumnData::removeRow(Index at)
{
    if (!chunks_ || chunks_->empty())
        return;
    auto last = lastStoredRow();
    if (*last < at)
        return;
    ChunkList& list = mutableChunks();
    std::size_t firstWhole = 0;
    auto [i, pos] = firstSlotFrom(at.value);
    if (i != npos) {
        firstWhole = i + 1;
        if (pos < list[i].chunk->slots.size()) {
            Chunk& writable = mutableChunk(i);
            if (list[i].base + writable.slots[pos].offset == at.value) {
                writable.release(writable.slots[pos]);
                writable.slots.erase(writable.slots.begin() + std::ptrdiff_t(pos));
            }
            for (std::size_t k = pos; k < writable.slots.size(); ++k)
                writable.slots[k].offset -= 1;
            if (writable.slots.empty()) {
                list.erase(list.begin() + std::ptrdiff_t(i));
                firstWhole = i;
            } else {
                writable.compactIfWasteful();
            }
        }
    }
    for (std::size_t k = firstWhole; k < list.size(); ++k)
        list[k].base -= 1;
}

void ColumnData::cutout(Index first, Index last)
{
    // Keeping every cell keeps the storage itself, so the column still reads as unchanged.
    if (!chunks_ || (first.value == 1 && hasNoCells(last)))
        return;
    auto result = std::make_shared<ChunkList>();
    std::uint64_t shift = first.value - 1;
    for (const ChunkRef& ref : *chunks_) {
        const Chunk& chunk = *ref.chunk;
        std::uint64_t low = ref.base + chunk.slots.front().offset;
        std::uint64_t high = ref.base + chunk.slots.back().offset;
        if (high < first.value || low > last.value)
            continue;
        // A chunk's base may lie below its first cell (after erasing there); it can only be
        // shared when the base itself stays a valid row after renumbering.
        if (low >= first.value && high <= last.value && ref.base >= first.value) {
            result->push_back(ChunkRef{ref.base - shift, ref.chunk}); // whole chunk kept: shared
            continue;
        }
        auto part = std::make_shared<Chunk>();
        std::uint64_t newBase = 0;
        for (const Slot& slot : chunk.slots) {
            std::uint64_t row = ref.base + slot.offset;
            if (row < first.value || row > last.value)
                continue;
            if (part->slots.empty())
                newBase = row - shift;
            Slot copy = slot;
            copy.offset = std::uint32_t(row - shift - newBase);
            part->copyArenaText(copy, chunk);
            part->slots.push_back(copy);
        }
        // A chunk that straddles the area may still hold no cell inside it.
        if (!part->slots.empty())
            result->push_back(ChunkRef{newBase, std::move(part)});
    }
    chunks_ = std::move(result);
}

// ---- Comparing and describing ----

bool operator==(const ColumnData& a, const ColumnData& b)
{
    if (a.chunks_ == b.chunks_)
        return true;
    if (a.storedCount() != b.storedCount())
        return false;
    using Slot = ColumnData::Slot;
    struct Cursor {
        const ColumnData::ChunkList* list;
        std::size_t chunk = 0, slot = 0;
        bool done() const { return !list || chunk >= list->size(); }
        const ColumnData::ChunkRef& ref() const { return (*list)[chunk]; }
        const Slot& current() const { return ref().chunk->slots[slot]; }
        std::uint64_t row() const { return ref().base + current().offset; }
        void advance() { if (++slot >= ref().chunk->slots.size()) { slot = 0; ++chunk; } }
    };
    Cursor x{a.chunks_.get()}, y{b.chunks_.get()};
    while (!x.done() && !y.done()) {
        // Chunks both columns share at the same base are equal as a whole.
        if (x.slot == 0 && y.slot == 0 && x.ref().chunk == y.ref().chunk && x.ref().base == y.ref().base) {
            ++x.chunk;
            ++y.chunk;
            continue;
        }
        if (x.row() != y.row())
            return false;
        const Slot& sx = x.current();
        const Slot& sy = y.current();
        CellRef cx = x.ref().chunk->ref(sx), cy = y.ref().chunk->ref(sy);
        if (cx.kind() != cy.kind())
            return false;
        if (cx.kind() == CellData::Kind::text) {
            if (cx.text() != cy.text() && !(cx.toCellData() == cy.toCellData()))
                return false;
        } else if (cx.kind() == CellData::Kind::real) {
            if (!(cx.doubleValue() == cy.doubleValue()))
                return false;
        } else if (sx.bits != sy.bits) {
            return false;
        }
        x.advance();
        y.advance();
    }
    return x.done() && y.done();
}

std::string ColumnData::debugDescription() const
{
    std::string text;
    forEach([&](Index row, CellRef cell) {
        if (!text.empty())
            text += ", ";
        text += row.text() + ":" + cell.toCellData().debugText();
    });
    return text;
}

// ---- Builder ----

ColumnData::Slot& ColumnDataBuilder::nextSlot(Index row)
{
    // A chunk shared by appendShifted is not written to: the next cell starts a chunk of its own.
    if (chunks_.empty() || chunks_.back().chunk->slots.size() >= ColumnData::maxChunkCells
        || row.value - chunks_.back().base > maxOffset || chunks_.back().chunk.use_count() > 1) {
        auto chunk = std::make_shared<ColumnData::Chunk>();
        // Only a column that has filled a chunk gets the next one whole at once: a table of
        // very many columns with few cells each (one per key of a JSON file, say) would
        // otherwise hold a whole chunk's room for every column. Its texts get the room the
        // full chunk's needed, and the full chunk gives back what it did not use.
        if (!chunks_.empty() && chunks_.back().chunk->slots.size() >= ColumnData::maxChunkCells) {
            std::string& fullTexts = chunks_.back().chunk->texts;
            chunk->slots.reserve(ColumnData::maxChunkCells);
            chunk->texts.reserve(fullTexts.size() + fullTexts.size() / 16);
            if (fullTexts.capacity() > fullTexts.size() && chunks_.back().chunk.use_count() == 1)
                fullTexts.shrink_to_fit();
        }
        chunks_.push_back(ColumnData::ChunkRef{row.value, std::move(chunk)});
    }
    ColumnData::ChunkRef& ref = chunks_.back();
    ref.chunk->slots.push_back(ColumnData::Slot{std::uint32_t(row.value - ref.base), 0, 0});
    return ref.chunk->slots.back();
}

void ColumnDataBuilder::append(Index row, const CellData& value)
{
    ColumnData::Slot& slot = nextSlot(row);
    chunks_.back().chunk->assign(slot, value);
}

void ColumnDataBuilder::appendText(Index row, std::string_view text)
{
    ColumnData::Slot& slot = nextSlot(row);
    chunks_.back().chunk->assignText(slot, text);
}

void ColumnDataBuilder::appendInteger(Index row, std::int64_t value)
{
    ColumnData::Slot& slot = nextSlot(row);
    slot.setKind(CellData::Kind::integer, 0);
    slot.bits = value;
}

void ColumnDataBuilder::appendReal(Index row, double value)
{
    ColumnData::Slot& slot = nextSlot(row);
    slot.setKind(CellData::Kind::real, 0);
    std::memcpy(&slot.bits, &value, sizeof value);
}

void ColumnDataBuilder::appendBoolean(Index row, bool value)
{
    ColumnData::Slot& slot = nextSlot(row);
    slot.setKind(CellData::Kind::boolean, 0);
    slot.bits = value ? 1 : 0;
}

void ColumnDataBuilder::appendNull(Index row)
{
    nextSlot(row).setKind(CellData::Kind::null, 0);
}

void ColumnDataBuilder::appendShifted(const ColumnData& cells, std::uint64_t rowOffset)
{
    if (!cells.chunks_)
        return;
    for (const ColumnData::ChunkRef& ref : *cells.chunks_)
        chunks_.push_back(ColumnData::ChunkRef{ref.base + rowOffset, ref.chunk});
}

ColumnData ColumnDataBuilder::build()
{
    ColumnData result;
    if (!chunks_.empty()) {
        if (chunks_.back().chunk.use_count() == 1) {
            ColumnData::Chunk& last = *chunks_.back().chunk;
            last.slots.shrink_to_fit();
            last.texts.shrink_to_fit();
        }
        result.chunks_ = std::make_shared<ColumnData::ChunkList>(std::move(chunks_));
    }
    chunks_.clear();
    return result;
}
