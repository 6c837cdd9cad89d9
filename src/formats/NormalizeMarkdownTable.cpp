#include "formats/NormalizeMarkdownTable.h"

#include "formats/AlignmentPadding.h"
#include "formats/EscapedCaptioned.h"
#include "formats/EscapedTableContents.h"
#include "formats/MarkdownBlockStart.h"
#include "formats/ParallelRowText.h"
#include "formats/SizedRowText.h"
#include "formats/TableRowBlocks.h"
#include "formats/TextEncoding.h"
#include "formats/TextWidth.h"
#include "utilities/UnicodeText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr std::string_view cellSeparator = " | ";
constexpr std::string_view leadingPipe = "| ";
constexpr std::string_view trailingPipe = " |";
constexpr std::string_view blankCell = " ";

bool isBlank(std::string_view text)
{
    return unicode::isBlank(text);
}

// Pipes, hyphens, colons and spaces only, with a hyphen: a reader takes such a line for a
// delimiter row wherever it stands (the pipe is there in every row line).
bool looksLikeDelimiterRow(std::string_view body)
{
    bool hasHyphen = false;
    for (char c : body) {
        if (c != '|' && c != '-' && c != ':' && c != ' ')
            return false;
        hasHyphen = hasHyphen || c == '-';
    }
    return hasHyphen;
}

// "[", any text, "]" and word characters only: a caption line when it follows a table's rows.
bool looksLikeCaptionLine(std::string_view line)
{
    const std::size_t close = line.rfind(']');
    if (!line.starts_with('[') || close == 0 || close == std::string_view::npos)
        return false;
    for (char c : line.substr(close + 1)) {
        auto byte = static_cast<unsigned char>(c);
        // Non-ASCII characters may be letters or marks: taken as word characters.
        if (byte < 0x80 && !std::isalnum(byte) && c != '_')
            return false;
    }
    return true;
}

// Pads with spaces to `width` as string padding measures (Unicode scalars), with at most
// `mostBefore` of them in front; a text as long or longer stays as it is. No width: no padding.
void appendPadded(std::string& out, std::string_view text, std::optional<std::int64_t> width, StringPadding side,
                  std::size_t mostBefore = std::string::npos)
{
    const std::int64_t missing = width ? *width - std::int64_t(unicode::scalarCount(text)) : 0;
    if (missing <= 0) {
        out += text;
        return;
    }
    std::size_t before = 0;
    if (side == StringPadding::left)
        before = std::size_t(missing);
    else if (side == StringPadding::center)
        before = std::size_t(missing / 2);
    before = std::min(before, mostBefore);
    out.append(before, ' ').append(text).append(std::size_t(missing) - before, ' ');
}

void wrap(std::string& line, std::string_view body, bool leading, bool trailing)
{
    line.clear();
    if (leading)
        line += leadingPipe;
    line += body;
    if (trailing)
        line += trailingPipe;
}

// Only a heading with at least one character asks for a heading row.
bool hasHeadingText(const Table& table)
{
    for (const auto& [column, metadata] : table.columnInformation().columnMetadata())
        if (!metadata.heading.string().empty() && !table.tableSize().columns.isExceeded(column))
            return true;
    return false;
}

// Alignments are written in the delimiter row only.
// The first line of a table may be the first line of a file: one without a leading pipe that
// would read as a byte-order mark there gets a space in front, which readers trim.
void keepFromReadingAsByteOrderMark(std::string& line)
{
    if (startsLikeByteOrderMark(line))
        line.insert(0, 1, ' ');
}

// A delimiter row without a leading pipe that starts with one hyphen and a space ("- | -") is a
// list item to GitHub-flavoured readers, and the table is lost to them: without the leading
// pipe the first delimiter cell has at least three hyphens besides its colons.
constexpr std::int64_t firstDelimiterCellHyphens = 3;

std::int64_t firstDelimiterCellMinimum(Alignment alignment)
{
    return RenderedColumnWidths::minimumWidth(alignment) - 1 + firstDelimiterCellHyphens;
}

bool hasAlignment(const Table& table)
{
    for (const auto& [column, metadata] : table.columnInformation().columnMetadata())
        if (metadata.alignment != Alignment::unspecified && !table.tableSize().columns.isExceeded(column))
            return true;
    return false;
}

CellRef cellRef(const CellData& value)
{
    switch (value.kind()) {
    case CellData::Kind::text:
        return CellRef::ofText(value.textValue());
    case CellData::Kind::boolean:
        return CellRef::ofBits(value.kind(), value.boolValue() ? 1 : 0);
    case CellData::Kind::integer:
        return CellRef::ofBits(value.kind(), value.intValue());
    case CellData::Kind::real: {
        double d = value.doubleValue();
        std::int64_t bits;
        __builtin_memcpy(&bits, &d, sizeof bits);
        return CellRef::ofBits(value.kind(), bits);
    }
    case CellData::Kind::empty:
    case CellData::Kind::null:
        break;
    }
    return CellRef::ofBits(value.kind(), 0);
}

} // namespace

NormalizeMarkdownTable::NormalizeMarkdownTable(Table table, MarkdownTableVariant tableVariant,
                                               std::optional<MarkdownTableVariant> variantOverride, bool ignoreCaption,
                                               bool skipPadding)
    : table_(std::move(table)), tableVariant_(tableVariant), variantOverride_(variantOverride),
      ignoreCaption_(ignoreCaption), skipPadding_(skipPadding)
{
}

std::optional<std::string> NormalizeMarkdownTable::caption() const
{
    if (ignoreCaption_)
        return std::nullopt;
    return EscapedCaptioned(table_).escapedCaption(escaping_);
}

const RenderedColumnWidths& NormalizeMarkdownTable::columnWidths() const
{
    if (widths_)
        return *widths_;
    RenderedColumnWidths widths(table_, escaping_);
    if (!widths.columnWidths().empty()) {
        const Layout layout = this->layout();
        std::vector<std::int64_t> widened = widths.columnWidths();
        if (layout.headerLines && !layout.delimiterLeading)
            widened.front() = std::max(widened.front(), firstDelimiterCellMinimum(table_.alignment(Index(1))));
        if (layout.headerLines && !layout.headingLeading)
            widened.front() = std::max(widened.front(), std::int64_t(textWidth(headingText(Index(1)))));
        if (!layout.rowLeading)
            widened.front() = widestMarkedFirstCell(widened.front());
        widths = RenderedColumnWidths(std::move(widened));
    }
    widths_ = std::move(widths);
    return *widths_;
}

bool NormalizeMarkdownTable::isBlankFirstRowCell(Index column) const
{
    auto cell = table_.storedCell(column, Index(1));
    if (!cell)
        return true;
    std::string text;
    EscapedTableContents::appendEscapedDisplayText(text, *cell, escaping_);
    return isBlank(text);
}

NormalizeMarkdownTable::Layout NormalizeMarkdownTable::layout() const
{
    const MarkdownTableVariant style = variant();
    const bool leading = style.hasLeadingPipe();
    const bool trailing = style.hasTrailingPipe();
    const std::uint64_t columns = table_.tableSize().columns.value;
    // One column without pipes would have no pipe at all; its lines get pipes in a combination
    // that no other style writes.
    const bool pipelessColumn = columns == 1 && !leading && !trailing;

    Layout layout;
    layout.headingLeading = headingHasLeadingPipe();
    layout.headingTrailing = trailing || pipelessColumn;
    layout.delimiterLeading = leading;
    layout.delimiterTrailing = trailing || pipelessColumn;
    layout.rowLeading = leading;
    layout.rowTrailing = trailing || pipelessColumn;
    layout.rowsMayReadAsCaption = !layout.rowLeading && !layout.rowTrailing;

    if (hasHeadingText(table_)) {
        layout.headerLines = true;
    } else if (columns > 0) {
        // Without heading text the first row is the line a reader takes the style from, and
        // it reads the style from the trimmed line: a blank outer cell shows its pipe there.
        const bool showsLeadingPipe = !leading && isBlankFirstRowCell(Index(1));
        const bool showsTrailingPipe = !trailing && columns >= 2 && isBlankFirstRowCell(Index(columns));
        layout.headerLines = table_.tableSize().rows.value == 0 || pipelessColumn || showsLeadingPipe || showsTrailingPipe
            || hasAlignment(table_);
    }
    return layout;
}


// The cells of the first column start the row lines when rows have no leading pipe; those that
// would open a block there get a backslash (see markdownBlockStart) and are one wider. Only text
// cells can: no number or truth value shows a marker. `width` when none is wider.
std::int64_t NormalizeMarkdownTable::widestMarkedFirstCell(std::int64_t width) const
{
    const ColumnData* data = table_.columnData(Index(1));
    if (!data)
        return width;
    std::string text;
    data->forEach([&](Index, CellRef cell) {
        if (cell.kind() != CellData::Kind::text)
            return;
        const std::string_view raw = cell.text();
        const std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || std::string_view("#>-+*`~<\\0123456789").find(raw[first]) == std::string_view::npos)
            return;
        text.clear();
        EscapedTableContents::appendEscapedDisplayText(text, cell, escaping_);
        markdownBlockStart::escapeLineStart(text);
        // A text is never wider than it has bytes: only a longer one can widen the column.
        if (std::int64_t(text.size()) > width)
            width = std::max(width, std::int64_t(textWidth(text)));
    });
    return width;
}

bool NormalizeMarkdownTable::headingHasLeadingPipe() const
{
    const MarkdownTableVariant style = variant();
    // One column without pipes gets both around its heading (see layout()).
    return style.hasLeadingPipe() || (table_.tableSize().columns.value == 1 && !style.hasTrailingPipe());
}

std::string NormalizeMarkdownTable::headingText(Index column) const
{
    std::string text = EscapedTableContents(table_).escapedHeading(column, escaping_);
    if (column.value == 1 && !headingHasLeadingPipe())
        markdownBlockStart::escapeLineStart(text);
    if (text.empty())
        text = blankCell;
    return text;
}

std::string NormalizeMarkdownTable::headingCell(Index column) const
{
    const std::string text = headingText(column);
    std::string cell;
    appendPadded(cell, text, paddedWidth(column), StringPadding::right);
    return cell;
}

void NormalizeMarkdownTable::buildHeadingLine(std::string& line, const Layout& layout) const
{
    std::string body;
    for (Index column : columnIndexes()) {
        if (column.value > 1)
            body += cellSeparator;
        body += headingCell(column);
    }
    wrap(line, body, layout.headingLeading, layout.headingTrailing);
    keepFromReadingAsByteOrderMark(line);
}

void NormalizeMarkdownTable::buildDelimiterLine(std::string& line, const Layout& layout) const
{
    std::string body;
    for (Index column : columnIndexes()) {
        if (column.value > 1)
            body += cellSeparator;
        const Alignment alignment = table_.alignment(column);
        std::int64_t width = skipPadding_
            ? std::max(RenderedColumnWidths::minimumWidth(alignment), std::int64_t(textWidth(headingCell(column))))
            : columnWidths().width(column).value_or(1);
        if (column.value == 1 && !layout.delimiterLeading)
            width = std::max(width, firstDelimiterCellMinimum(alignment));
        std::string cell(std::size_t(width), '-');
        if (alignment == Alignment::left || alignment == Alignment::center)
            cell.front() = ':';
        if (alignment == Alignment::right || alignment == Alignment::center)
            cell.back() = ':';
        body += cell;
    }
    wrap(line, body, layout.delimiterLeading, layout.delimiterTrailing);
}

std::optional<std::int64_t> NormalizeMarkdownTable::paddedWidth(Index column) const
{
    if (skipPadding_)
        return std::nullopt;
    return columnWidths().width(column);
}

std::vector<NormalizeMarkdownTable::ColumnFormat> NormalizeMarkdownTable::columnFormats() const
{
    std::vector<ColumnFormat> formats;
    formats.reserve(columnIndexes().value);
    for (Index column : columnIndexes())
        formats.push_back({paddedWidth(column), paddingForAlignment(table_.alignment(column))});
    return formats;
}

void NormalizeMarkdownTable::buildRowLine(std::string& line, std::span<const CellRef> cells, bool isFirstLine,
                                          const Layout& layout, std::span<const ColumnFormat> formats,
                                          std::string& scratch) const
{
    line.clear();
    if (layout.rowLeading)
        line += leadingPipe;
    const std::size_t bodyStart = line.size();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            line += cellSeparator;
        scratch.clear();
        EscapedTableContents::appendEscapedDisplayText(scratch, cells[c], escaping_);
        const bool startsLine = c == 0 && !layout.rowLeading;
        if (startsLine)
            markdownBlockStart::escapeLineStart(scratch);
        if (scratch.empty())
            scratch = blankCell;
        appendPadded(line, scratch, formats[c].width, formats[c].side,
                     startsLine ? markdownBlockStart::mostSpacesInFront : std::string::npos);
    }
    // A tab after the last cell keeps a reader from taking the line for a delimiter row or a
    // caption line; readers trim it off the cell.
    const std::string_view body = std::string_view(line).substr(bodyStart);
    if (!isFirstLine && (looksLikeDelimiterRow(body) || (layout.rowsMayReadAsCaption && looksLikeCaptionLine(body))))
        line += '\t';
    if (layout.rowTrailing)
        line += trailingPipe;
    if (isFirstLine)
        keepFromReadingAsByteOrderMark(line);
}

void NormalizeMarkdownTable::appendRowLines(std::string& out, std::uint64_t first, std::uint64_t last,
                                            const Layout& layout, std::span<const ColumnFormat> formats,
                                            RowLineMark mark) const
{
    std::string line;
    std::string scratch;
    TableRowBlocks(table_).forEachRow([&](Index row, std::span<const CellRef> cells) {
        buildRowLine(line, cells, row.value == 1 && !layout.headerLines, layout, formats, scratch);
        if (mark == RowLineMark::lengthBefore) {
            const std::size_t length = line.size();
            out.append(reinterpret_cast<const char*>(&length), sizeof length);
        }
        out.append(line);
        if (mark == RowLineMark::lineFeedAfter)
            out += '\n';
    }, Index(first), last);
}

// Long tables have their row lines built on several threads, a block of rows each: a block's
// text holds each line behind its length, and the lines go to the sink in order from here.
void NormalizeMarkdownTable::writeBodyLines(const std::function<void(std::string_view)>& sink, const Layout& layout) const
{
    const std::vector<ColumnFormat> formats = columnFormats();
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        appendRowLines(text, first, last, layout, formats, RowLineMark::lengthBefore);
    };
    ParallelRowText::forEachBlock(table_.tableSize().rows.value, renderRows, [&](std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length;
            std::memcpy(&length, text.data() + at, sizeof length);
            at += sizeof length;
            sink(std::string_view(text).substr(at, length));
            at += length;
        }
    });
}

void NormalizeMarkdownTable::writeCaptionLine(const std::function<void(std::string_view)>& sink) const
{
    if (auto text = caption())
        sink("[" + *text + "]");
}

void NormalizeMarkdownTable::writeLines(const std::function<void(std::string_view)>& sink) const
{
    const Layout layout = this->layout();
    if (layout.headerLines) {
        std::string line;
        buildHeadingLine(line, layout);
        sink(line);
        buildDelimiterLine(line, layout);
        sink(line);
    }
    writeBodyLines(sink, layout);
    writeCaptionLine(sink);
}

std::vector<std::string> NormalizeMarkdownTable::lines() const
{
    std::vector<std::string> result;
    result.reserve(table_.tableSize().rows.value + 3);
    writeLines([&](std::string_view line) { result.emplace_back(line); });
    return result;
}

std::vector<std::string> NormalizeMarkdownTable::headerLines() const
{
    const Layout layout = this->layout();
    if (!layout.headerLines)
        return {};
    std::string heading, delimiter;
    buildHeadingLine(heading, layout);
    buildDelimiterLine(delimiter, layout);
    return {heading, delimiter};
}

std::vector<std::string> NormalizeMarkdownTable::bodyLines() const
{
    std::vector<std::string> result;
    result.reserve(table_.tableSize().rows.value);
    writeBodyLines([&](std::string_view line) { result.emplace_back(line); }, layout());
    return result;
}

std::vector<std::string> NormalizeMarkdownTable::captionLines() const
{
    std::vector<std::string> result;
    writeCaptionLine([&](std::string_view line) { result.emplace_back(line); });
    return result;
}

std::string NormalizeMarkdownTable::rowLine(Index row) const
{
    const Layout layout = this->layout();
    const std::uint64_t columns = table_.tableSize().columns.value;
    std::vector<CellData> values;
    std::vector<CellRef> cells(columns);
    values.reserve(columns);
    for (Index column : table_.tableSize().columns) {
        values.push_back(table_.cellData(column, row));
        cells[column.value - 1] = cellRef(values.back());
    }
    std::string line, scratch;
    buildRowLine(line, cells, row.value == 1 && !layout.headerLines, layout, columnFormats(), scratch);
    return line;
}

// The same lines as writeLines, written with a line feed behind each (the last one is taken off
// at the end) into one string sized once.
std::string NormalizeMarkdownTable::text() const
{
    const Layout layout = this->layout();
    std::string before;
    if (layout.headerLines) {
        std::string line;
        buildHeadingLine(line, layout);
        before.append(line) += '\n';
        buildDelimiterLine(line, layout);
        before.append(line) += '\n';
    }
    std::string after;
    writeCaptionLine([&](std::string_view line) { after.append(line) += '\n'; });
    const std::vector<ColumnFormat> formats = columnFormats();
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& out) {
        appendRowLines(out, first, last, layout, formats, RowLineMark::lineFeedAfter);
    };
    std::string text = SizedRowText::text(table_.tableSize().rows.value, renderRows, before, after);
    if (!text.empty())
        text.pop_back();
    return text;
}
