#include "formats/NormalizeMarkdownTable.h"

#include "formats/AlignmentPadding.h"
#include "formats/EscapedCaptioned.h"
#include "formats/EscapedTableContents.h"
#include "formats/TableRowBlocks.h"
#include "formats/TextWidth.h"
#include "utilities/UnicodeText.h"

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
    if (!widths_)
        widths_ = RenderedColumnWidths(table_, escaping_);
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
    const bool pipelessColumn = columns == 1 && !leading && !trailing;

    Layout layout;
    layout.rowLeading = leading || pipelessColumn;
    layout.rowTrailing = trailing;
    layout.mendsRowStart = !leading && !trailing;
    layout.delimiterLeading = leading;
    layout.delimiterTrailing = trailing || pipelessColumn;

    if (hasHeadingText(table_)) {
        layout.headerLines = true;
    } else if (columns > 0) {
        // Without heading text the first row is the line a reader takes the style from.
        const bool misreadStart = !leading && isBlankFirstRowCell(Index(1));
        const bool misreadEnd = !trailing && columns >= 2 && isBlankFirstRowCell(Index(columns));
        layout.headerLines = table_.tableSize().rows.value == 0 || pipelessColumn || misreadStart || misreadEnd;
    }
    if (layout.headerLines && columns > 0) {
        EscapedTableContents contents(table_);
        layout.headingLeading = leading || pipelessColumn || isBlank(contents.escapedHeading(Index(1), escaping_));
        layout.headingTrailing = trailing
            || (!pipelessColumn && columns >= 2 && isBlank(contents.escapedHeading(Index(columns), escaping_)));
    } else {
        layout.headingLeading = leading;
        layout.headingTrailing = trailing;
    }
    return layout;
}

void NormalizeMarkdownTable::appendPadded(std::string& out, std::string_view text, Index column, StringPadding side) const
{
    if (skipPadding_) {
        out += text;
        return;
    }
    const std::int64_t width = columnWidths().width(column).value_or(0);
    const std::int64_t missing = width - std::int64_t(unicode::scalarCount(text));
    if (missing <= 0) {
        out += text;
        return;
    }
    std::size_t before = 0;
    if (side == StringPadding::left)
        before = std::size_t(missing);
    else if (side == StringPadding::center)
        before = std::size_t(missing / 2);
    out.append(before, ' ').append(text).append(std::size_t(missing) - before, ' ');
}

std::string NormalizeMarkdownTable::headingCell(Index column) const
{
    std::string text = EscapedTableContents(table_).escapedHeading(column, escaping_);
    if (text.empty())
        text = blankCell;
    std::string cell;
    appendPadded(cell, text, column, StringPadding::right);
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
        std::string cell(std::size_t(width), '-');
        if (alignment == Alignment::left || alignment == Alignment::center)
            cell.front() = ':';
        if (alignment == Alignment::right || alignment == Alignment::center)
            cell.back() = ':';
        body += cell;
    }
    wrap(line, body, layout.delimiterLeading, layout.delimiterTrailing);
}

void NormalizeMarkdownTable::buildRowLine(std::string& line, std::span<const CellRef> cells, bool isFirstLine,
                                          const Layout& layout, std::string& scratch) const
{
    std::string& body = line;
    body.clear();
    bool firstBlank = false;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Index column(c + 1);
        if (c > 0)
            body += cellSeparator;
        scratch.clear();
        EscapedTableContents::appendEscapedDisplayText(scratch, cells[c], escaping_);
        if (scratch.empty())
            scratch = blankCell;
        if (c == 0)
            firstBlank = isBlank(scratch);
        appendPadded(body, scratch, column, paddingForAlignment(table_.alignment(column)));
    }
    if (!isFirstLine && looksLikeDelimiterRow(body))
        body += '\t';
    const bool leading = layout.rowLeading
        || (layout.mendsRowStart && (firstBlank || (!isFirstLine && body.starts_with('['))));
    if (leading)
        body.insert(0, leadingPipe);
    if (layout.rowTrailing)
        body += trailingPipe;
}

void NormalizeMarkdownTable::writeBodyLines(const std::function<void(std::string_view)>& sink, const Layout& layout) const
{
    std::string line;
    std::string scratch;
    TableRowBlocks(table_).forEachRow([&](Index row, std::span<const CellRef> cells) {
        buildRowLine(line, cells, row.value == 1 && !layout.headerLines, layout, scratch);
        sink(line);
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
    buildRowLine(line, cells, row.value == 1 && !layout.headerLines, layout, scratch);
    return line;
}

std::string NormalizeMarkdownTable::text() const
{
    JoinedLines joined;
    writeLines([&](std::string_view line) { joined(line); });
    return joined.take();
}
