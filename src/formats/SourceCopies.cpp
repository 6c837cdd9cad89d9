#include "formats/SourceCopies.h"

#include "files/FileReadError.h"
#include "files/OpenedFile.h"

#include <optional>

#include <fcntl.h>

namespace {

thread_local SourceCopies* recording = nullptr;

// The piece's place in the bytes when it lies in them.
std::optional<std::uint64_t> placeIn(std::string_view bytes, std::string_view piece)
{
    if (piece.empty() || bytes.empty())
        return std::nullopt;
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
    if (at < begin || at - begin > bytes.size() || piece.size() > bytes.size() - (at - begin))
        return std::nullopt;
    return std::uint64_t(at - begin);
}

} // namespace

void SourceCopies::Stretch::append(std::string& text, std::string_view piece)
{
    const std::uint64_t to = text.size() - start_;
    text += piece;
    if (const std::optional<std::uint64_t> from = placeIn(source_, piece))
        noteCopy(runs_, source_, *from, to, piece.size(), [&](std::uint64_t at, std::uint64_t length) {
            return std::optional(std::string_view(text).substr(std::size_t(start_ + at), std::size_t(length)));
        });
}

SourceCopies::Recording::Recording(SourceCopies& copies) : previous_(recording) { recording = &copies; }

SourceCopies::Recording::~Recording() { recording = previous_; }

SourceCopies* SourceCopies::current() { return recording; }

SourceCopies::Copied* SourceCopies::entryOf(const SourceBytes* source)
{
    for (Copied& copied : copied_)
        if (copied.source.get() == source)
            return &copied;
    return nullptr;
}

void SourceCopies::read(std::shared_ptr<const SourceBytes> source, std::shared_ptr<const SourceBytes::View> view)
{
    if (!source || !view || entryOf(source.get()))
        return;
    copied_.push_back({std::move(source), std::move(view), {}});
}

SourceCopies::Copied* SourceCopies::copiedFrom(std::string_view piece)
{
    for (Copied& copied : copied_)
        if (placeIn(copied.view->bytes(), piece))
            return &copied;
    return nullptr;
}

void SourceCopies::append(TextOutput& out, std::string_view piece)
{
    const std::uint64_t to = out.position();
    out.text += piece;
    Copied* copied = copiedFrom(piece);
    if (!copied)
        return;
    const std::string_view source = copied->view->bytes();
    noteCopy(copied->runs, source, *placeIn(source, piece), to, piece.size(),
             [&](std::uint64_t at, std::uint64_t length) -> std::optional<std::string_view> {
                 if (at < out.handedOnLength)
                     return std::nullopt;
                 return std::string_view(out.text).substr(std::size_t(at - out.handedOnLength), std::size_t(length));
             });
}

void SourceCopies::place(const std::shared_ptr<const SourceBytes>& source, std::uint64_t at,
                         const std::vector<Stretch>& stretches)
{
    Copied* copied = entryOf(source.get());
    if (!copied)
        return;
    for (const Stretch& stretch : stretches) {
        for (const Run& run : stretch.runs())
            noteCopy(copied->runs, copied->view->bytes(), run.from, at + run.to, run.length,
                     [](std::uint64_t, std::uint64_t) { return std::optional<std::string_view>(); });
        at += stretch.length();
    }
}

void SourceCopies::outputShifted(std::uint64_t shift, bool usable)
{
    usable_ = usable_ && usable;
    for (Copied& copied : copied_)
        for (Run& run : copied.runs)
            run.to += shift;
}

void SourceCopies::moveSourcesTo(const std::filesystem::path& path, std::uint64_t writtenSize) const
{
    if (!usable_ || copied_.empty())
        return;
    // Whatever stands under the name by now: looked up as a read looks it up, so that a pipe or a
    // device put there is never opened (and waited on), nor a link another user made followed.
    std::optional<OpenedFile> opened;
    try {
        opened.emplace(OpenedFile::open(path));
    } catch (const FileReadError&) {
        return;
    }
    if (opened->status().size != writtenSize)
        return;
    auto file = std::make_shared<const SourceBytes::OpenFile>(opened->duplicate());
    if (!file->valid())
        return;
    for (const Copied& copied : copied_) {
        copied.source->moveTo(file, writtenSize, copied.runs, copied.view->bytes());
    }
}
