#pragma once

#include "model/MarkdownPart.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// The parts of a Markdown document in order, kept in chunks of `chunkSize` parts (the last one
// shorter) that copies of the list share.
//
// Costs, for n parts: copying the list copies one handle. Reading part i is a division and two
// pointer steps. Changing part i makes the list of chunk handles this copy's own when another
// copy shares it (a pointer per chunk, n / chunkSize of them), then likewise the chunk that holds
// part i (a pointer per part of it); every other chunk stays shared. Iterating costs a pointer
// step per part and one per chunk. The number and order of the parts never change.
class MarkdownParts {
public:
    static constexpr std::size_t chunkSize = 512;

    MarkdownParts() = default;
    MarkdownParts(std::vector<MarkdownPart> parts);
    MarkdownParts(std::initializer_list<MarkdownPart> parts) : MarkdownParts(std::vector<MarkdownPart>(parts)) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const MarkdownPart& operator[](std::size_t index) const { return (*(*chunks_)[index / chunkSize])[index % chunkSize]; }
    const MarkdownPart& front() const { return (*this)[0]; }
    // The part at the index, to change: its chunk (and the list of chunks) first made this
    // copy's own when another copy shares them.
    MarkdownPart& partToChange(std::size_t index);

    // Calls f(first, end) for the part indices first ... end - 1 of every chunk that this list
    // and `other` do not share, in order; for lists of the same size. Parts in a shared chunk
    // are the very same in both lists.
    template <class F> void forEachChunkNotSharedWith(const MarkdownParts& other, F&& f) const;
    bool sharesStorageWith(const MarkdownParts& other) const { return chunks_ && chunks_ == other.chunks_; }

    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    using Chunk = std::vector<MarkdownPart>;
    // Chunks are changed in place only through a handle no other list holds.
    using Chunks = std::vector<std::shared_ptr<Chunk>>;

    std::shared_ptr<Chunks> chunks_;
    std::size_t size_ = 0;
};

class MarkdownParts::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = MarkdownPart;
    using difference_type = std::ptrdiff_t;
    using pointer = const MarkdownPart*;
    using reference = const MarkdownPart&;

    const_iterator() = default;
    reference operator*() const { return (**chunk_)[offset_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++()
    {
        if (++offset_ == (*chunk_)->size()) {
            ++chunk_;
            offset_ = 0;
        }
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

private:
    friend class MarkdownParts;
    const_iterator(const std::shared_ptr<Chunk>* chunk, std::size_t offset) : chunk_(chunk), offset_(offset) {}

    const std::shared_ptr<Chunk>* chunk_ = nullptr;
    std::size_t offset_ = 0;
};

inline MarkdownParts::const_iterator MarkdownParts::begin() const { return chunks_ ? const_iterator(chunks_->data(), 0) : const_iterator(); }

inline MarkdownParts::const_iterator MarkdownParts::end() const
{
    return chunks_ ? const_iterator(chunks_->data() + chunks_->size(), 0) : const_iterator();
}

template <class F> void MarkdownParts::forEachChunkNotSharedWith(const MarkdownParts& other, F&& f) const
{
    if (sharesStorageWith(other) || !chunks_)
        return;
    for (std::size_t chunk = 0; chunk < chunks_->size(); ++chunk)
        if (!other.chunks_ || chunk >= other.chunks_->size() || (*chunks_)[chunk] != (*other.chunks_)[chunk])
            f(chunk * chunkSize, chunk * chunkSize + (*chunks_)[chunk]->size());
}
