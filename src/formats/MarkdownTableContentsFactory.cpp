#include "formats/MarkdownTableContentsFactory.h"

#include "formats/MarkdownRowComponents.h"

std::vector<std::string> MarkdownTableContentsFactory::cellTexts(std::string_view row, MarkdownTableVariant variant)
{
    std::vector<std::string> texts;
    MarkdownRowComponents::split(row, variant).forEachCellText([&](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

MarkdownTableVariant MarkdownTableContentsFactory::variantOf(std::string_view row)
{
    const MarkdownRowComponents components =
        MarkdownRowComponents::split(trimmedHorizontalSpace(row), MarkdownTableVariant::bothPipes());
    MarkdownTableVariant variant = MarkdownTableVariant::noPipes();
    if (!components.leading.empty())
        variant.insert(MarkdownTableVariant::leadingPipe());
    if (!components.trailing.empty())
        variant.insert(MarkdownTableVariant::trailingPipe());
    return variant;
}

MarkdownTableContents MarkdownTableContentsFactory::makeContents(std::span<const std::string_view> lines,
                                                                 std::optional<std::string_view> headerSeparator) const
{
    MarkdownTableContents contents;
    if (lines.empty())
        return contents;

    std::string_view header = trimmedHorizontalSpace(lines.front());
    contents.variant = variantOf(header);
    if (headerSeparator) {
        // The separator row's pipes win when they explain the header row at least as well.
        const MarkdownTableVariant separatorVariant = variantOf(*headerSeparator);
        const std::string_view untrimmed = separatorVariant.hasTrailingPipe()
            ? trimmedHorizontalSpaceAtEnd(lines.front())
            : lines.front();
        if (separatorVariant != contents.variant
            && cellTexts(untrimmed, separatorVariant).size() == cellTexts(*headerSeparator, separatorVariant).size()) {
            contents.variant = separatorVariant;
            header = untrimmed;
        }
    }

    const std::vector<std::string> headerCells = cellTexts(header, contents.variant);
    const std::size_t columnCount = headerCells.size();
    contents.columns.resize(columnCount);
    if (headerSeparator) {
        const std::vector<std::string> delimiters = cellTexts(*headerSeparator, contents.variant);
        for (std::size_t c = 0; c < columnCount; ++c) {
            BuiltColumn& column = contents.columns[c];
            if (!headerCells[c].empty())
                column.heading = ColumnHeading::text(headerCells[c]);
            if (c < delimiters.size() && !delimiters[c].empty())
                column.alignment = alignmentFromMarkdownDelimiter(delimiters[c]);
        }
    }

    const std::span<const std::string_view> dataRows = headerSeparator ? lines.subspan(1) : lines;
    std::vector<ColumnDataBuilder> builders(columnCount);
    std::uint64_t row = 0;
    for (std::string_view line : dataRows) {
        const Index at(++row);
        std::size_t column = 0;
        MarkdownRowComponents::split(line, contents.variant).forEachCellText([&](std::string_view text) {
            if (column < columnCount && !text.empty())
                builders[column].appendText(at, text);
            ++column;
        });
    }
    for (std::size_t c = 0; c < columnCount; ++c) {
        contents.columns[c].data = builders[c].build();
        contents.columns[c].rowCount = dataRows.size();
    }
    return contents;
}
