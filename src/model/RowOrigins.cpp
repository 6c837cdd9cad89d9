#include "model/RowOrigins.h"

#include <algorithm>

std::uint64_t RowOrigins::Chunk::entry(std::uint64_t k) const
{
    if (!entries.empty())
        return entries[k];
    return firstRecord == noRecord ? noRecord : (firstRecord + k) * 2;
}

void RowOrigins::Chunk::materialize()
{
    if (!entries.empty() || count == 0)
        return;
    std::vector<std::uint64_t> filled(count);
    for (std::uint64_t k = 0; k < count; ++k)
        filled[k] = entry(k);
    entries = std::move(filled);
}

RowOrigins::RowOrigins(SourceSpan span, std::uint64_t rowCount, std::uint64_t firstRecord)
    : span_(std::move(span)), chunks_(std::make_shared<ChunkList>())
{
    chunks_->reserve(rowCount / chunkRows + 1);
    for (std::uint64_t row = 0; row < rowCount; row += chunkRows) {
        auto chunk = std::make_shared<Chunk>();
        chunk->count = std::min(chunkRows, rowCount - row);
        chunk->firstRecord = firstRecord + row;
        chunks_->push_back({row + 1, std::move(chunk)});
    }
}

std::uint64_t RowOrigins::rowCount() const
{
    if (!chunks_ || chunks_->empty())
        return 0;
    return chunks_->back().firstRow + chunks_->back().chunk->count - 1;
}

std::size_t RowOrigins::chunkFor(std::uint64_t row) const
{
    if (!chunks_)
        return 0;
    auto it = std::upper_bound(chunks_->begin(), chunks_->end(), row,
                               [](std::uint64_t r, const ChunkRef& ref) { return r < ref.firstRow; });
    if (it == chunks_->begin())
        return chunks_->size();
    const std::size_t i = std::size_t(it - chunks_->begin()) - 1;
    const ChunkRef& ref = (*chunks_)[i];
    return row < ref.firstRow + ref.chunk->count ? i : chunks_->size();
}

std::optional<RowOrigins::Origin> RowOrigins::origin(Index row) const
{
    if (!tracksRows())
        return std::nullopt;
    const std::size_t i = chunkFor(row.value);
    if (i == chunks_->size())
        return std::nullopt;
    const ChunkRef& ref = (*chunks_)[i];
    const std::uint64_t entry = ref.chunk->entry(row.value - ref.firstRow);
    if (entry == noRecord)
        return std::nullopt;
    return Origin{entry / 2, (entry & 1) != 0};
}

RowOrigins::ChunkList& RowOrigins::mutableChunks()
{
    if (!chunks_)
        chunks_ = std::make_shared<ChunkList>();
    else if (chunks_.use_count() > 1)
        chunks_ = std::make_shared<ChunkList>(*chunks_);
    return *chunks_;
}

RowOrigins::Chunk& RowOrigins::mutableChunk(std::size_t i)
{
    ChunkRef& ref = mutableChunks()[i];
    if (ref.chunk.use_count() > 1)
        ref.chunk = std::make_shared<Chunk>(*ref.chunk);
    ref.chunk->materialize();
    return *ref.chunk;
}

void RowOrigins::renumberFrom(std::size_t i)
{
    ChunkList& chunks = *chunks_;
    for (; i < chunks.size(); ++i)
        chunks[i].firstRow = i == 0 ? 1 : chunks[i - 1].firstRow + chunks[i - 1].chunk->count;
}

std::optional<std::pair<std::size_t, std::uint64_t>> RowOrigins::locate(Index row) const
{
    if (!tracksRows())
        return std::nullopt;
    const std::size_t i = chunkFor(row.value);
    if (i == chunks_->size())
        return std::nullopt;
    return std::pair(i, row.value - (*chunks_)[i].firstRow);
}

void RowOrigins::markEdited(Index row)
{
    const auto at = locate(row);
    if (!at)
        return;
    const std::uint64_t entry = (*chunks_)[at->first].chunk->entry(at->second);
    if (entry != noRecord && !(entry & 1))
        mutableChunk(at->first).entries[at->second] |= 1;
}

void RowOrigins::restore(Index row, Origin origin)
{
    if (const auto at = locate(row))
        mutableChunk(at->first).entries[at->second] = origin.record * 2 + (origin.edited ? 1 : 0);
}

void RowOrigins::splitAt(std::uint64_t row)
{
    const std::size_t i = chunkFor(row);
    if (i == chunks_->size() || (*chunks_)[i].firstRow == row)
        return;
    ChunkList& chunks = mutableChunks();
    const Chunk& whole = *chunks[i].chunk;
    const std::uint64_t k = row - chunks[i].firstRow;
    auto front = std::make_shared<Chunk>();
    auto back = std::make_shared<Chunk>();
    front->count = k;
    back->count = whole.count - k;
    if (whole.entries.empty()) {
        front->firstRecord = whole.firstRecord;
        back->firstRecord = whole.firstRecord == noRecord ? noRecord : whole.firstRecord + k;
    } else {
        front->entries.assign(whole.entries.begin(), whole.entries.begin() + std::ptrdiff_t(k));
        back->entries.assign(whole.entries.begin() + std::ptrdiff_t(k), whole.entries.end());
    }
    chunks[i].chunk = std::move(front);
    chunks.insert(chunks.begin() + std::ptrdiff_t(i) + 1, ChunkRef{row, std::move(back)});
}

void RowOrigins::insertRows(Index at, std::uint64_t count)
{
    if (!tracksRows() || count == 0 || at.value > rowCount() + 1)
        return;
    std::size_t i = chunkFor(at.value);
    // A few rows go into the chunk they land in; many make chunks of their own.
    if (count <= 64 && !chunks_->empty()) {
        if (i == chunks_->size())
            i = chunks_->size() - 1;
        Chunk& chunk = mutableChunk(i);
        const std::uint64_t k = at.value - (*chunks_)[i].firstRow;
        chunk.entries.insert(chunk.entries.begin() + std::ptrdiff_t(k), count, noRecord);
        chunk.count += count;
        if (chunk.count > 2 * chunkRows)
            splitAt((*chunks_)[i].firstRow + chunk.count / 2);
        renumberFrom(i + 1);
        return;
    }
    splitAt(at.value);
    i = chunkFor(at.value);
    ChunkList& chunks = mutableChunks();
    std::vector<ChunkRef> added;
    for (std::uint64_t done = 0; done < count; done += chunkRows) {
        auto chunk = std::make_shared<Chunk>();
        chunk->count = std::min(chunkRows, count - done);
        added.push_back({0, std::move(chunk)});
    }
    chunks.insert(chunks.begin() + std::ptrdiff_t(i), added.begin(), added.end());
    renumberFrom(i);
}

void RowOrigins::removeRow(Index at)
{
    if (!tracksRows())
        return;
    const std::size_t i = chunkFor(at.value);
    if (i == chunks_->size())
        return;
    Chunk& chunk = mutableChunk(i);
    chunk.entries.erase(chunk.entries.begin() + std::ptrdiff_t(at.value - (*chunks_)[i].firstRow));
    if (--chunk.count == 0)
        chunks_->erase(chunks_->begin() + std::ptrdiff_t(i));
    renumberFrom(i);
}

void RowOrigins::cutRows(Index first, Index last)
{
    if (!tracksRows())
        return;
    splitAt(first.value);
    splitAt(last.value + 1);
    ChunkList& chunks = mutableChunks();
    std::erase_if(chunks, [&](const ChunkRef& ref) { return ref.firstRow < first.value || ref.firstRow > last.value; });
    renumberFrom(0);
}
