#include "model/MarkdownParts.h"

#include <algorithm>

MarkdownParts::MarkdownParts(std::vector<MarkdownPart> parts) : size_(parts.size())
{
    if (parts.empty())
        return;
    chunks_ = std::make_shared<Chunks>();
    chunks_->reserve((parts.size() + chunkSize - 1) / chunkSize);
    for (std::size_t first = 0; first < parts.size(); first += chunkSize) {
        const std::size_t end = std::min(parts.size(), first + chunkSize);
        chunks_->push_back(std::make_shared<Chunk>(std::make_move_iterator(parts.begin() + std::ptrdiff_t(first)),
                                                   std::make_move_iterator(parts.begin() + std::ptrdiff_t(end))));
    }
}

MarkdownPart& MarkdownParts::partToChange(std::size_t index)
{
    if (chunks_.use_count() > 1)
        chunks_ = std::make_shared<Chunks>(*chunks_);
    std::shared_ptr<Chunk>& chunk = (*chunks_)[index / chunkSize];
    if (chunk.use_count() > 1)
        chunk = std::make_shared<Chunk>(*chunk);
    return (*chunk)[index % chunkSize];
}
