#include "formats/FragmentedMarkdownRowStream.h"

#include "formats/MarkdownCodeFence.h"
#include "formats/MarkdownLines.h"
#include "formats/MarkdownSyntax.h"
#include "formats/MarkdownTableInItsStyle.h"
#include "formats/SourceBytes.h"
#include "formats/SourceCopies.h"
#include "formats/NormalizeMarkdownTable.h"
#include "formats/Renderer.h"

#include <algorithm>

namespace {

// True when a reader would take the line into a table that directly precedes it: as a row
// when a pipe stands before any line terminator in it, as the caption when it is a caption
// line. Any other line, such as a link reference definition or a code fence, already ends the
// table, and an empty line written before it would be read back as text that was not there.
bool continuesTable(std::string_view line)
{
    if (MarkdownCodeFence::opening(line))
        return false;
    return MarkdownSyntax::hasPipe(line) || MarkdownSyntax::caption(line).has_value();
}

} // namespace

void FragmentedMarkdownRowStream::writePart(const MarkdownPart& part, bool& openTable, const Sink& sink) const
{
    if (!part.isTable()) {
        const auto& lines = part.lines();
        if (lines.empty())
            return;
        if (openTable && continuesTable(lines.front()))
            sink("");
        for (const std::string& line : lines)
            sink(line);
        openTable = false;
        return;
    }
    bool wroteLine = false;
    const bool endsWithCaption = writeTable(part.table(), openTable, [&](std::string_view line) {
        wroteLine = true;
        sink(line);
    });
    if (wroteLine)
        openTable = !endsWithCaption;
}

bool FragmentedMarkdownRowStream::writeTable(const MarkdownTable& table, bool openTable, const Sink& sink) const
{
    // Every line of a table holds a pipe or is a caption line: either would join a table
    // directly before it.
    bool first = true;
    const auto write = [&](std::string_view line) {
        if (first && openTable)
            sink("");
        first = false;
        sink(line);
    };
    if (const std::optional<std::string_view> text = unchangedTablesAsRead_ ? sourceText(table) : std::nullopt) {
        const MarkdownLines lines = MarkdownLines::split(*text);
        if (lines.lines.size() == table.table().rowOrigins().span().records) {
            if (const MarkdownTableSource* source = table.unchangedSource()) {
                for (std::string_view line : lines.lines)
                    write(line);
                return source->hasCaptionLine();
            }
            if (const std::optional<bool> endsWithCaption = writeTableInItsStyle(table, lines.lines, write))
                return *endsWithCaption;
        }
    }
    NormalizeMarkdownTable normalizer(table, std::nullopt, false, skipPadding_);
    normalizer.writeLines(write);
    return normalizer.caption().has_value();
}

std::optional<std::string_view> FragmentedMarkdownRowStream::sourceText(const MarkdownTable& table) const
{
    const RowOrigins& origins = table.table().rowOrigins();
    if (!origins.hasSource() || origins.span().format != SourceFormat::markdown)
        return std::nullopt;
    // The tables of a document share their bytes: they are mapped once for the whole write.
    if (mappedBytes_ != origins.span().bytes.get()) {
        mappedBytes_ = origins.span().bytes.get();
        std::optional<SourceBytes::View> view = mappedBytes_->read();
        mapped_ = view ? std::make_shared<const SourceBytes::View>(std::move(*view)) : nullptr;
        if (SourceCopies* copies = SourceCopies::current())
            copies->read(origins.span().bytes, mapped_);
    }
    return mapped_ ? mapped_->of(origins.span()) : std::nullopt;
}

void FragmentedMarkdownRowStream::writeLines(const Sink& sink) const
{
    bool openTable = false;
    for (const MarkdownPart& part : parts_)
        writePart(part, openTable, sink);
}

std::vector<std::string> FragmentedMarkdownRowStream::lines() const
{
    std::vector<std::string> result;
    writeLines([&](std::string_view line) { result.emplace_back(line); });
    return result;
}

std::string FragmentedMarkdownRowStream::text() const
{
    JoinedLines joined;
    writeLines([&](std::string_view line) { joined(line); });
    return joined.take();
}

void FragmentedMarkdownRowStream::iterator::fill()
{
    while (position_ == buffer_.size() && nextPart_ < stream_->parts_.size()) {
        buffer_.clear();
        position_ = 0;
        stream_->writePart(stream_->parts_[nextPart_++], openTable_,
                           [&](std::string_view line) { buffer_.emplace_back(line); });
    }
}

FragmentedMarkdownRowStream::iterator& FragmentedMarkdownRowStream::iterator::operator++()
{
    ++position_;
    fill();
    return *this;
}
