#include "formats/MarkdownTokenizer.h"

#include "formats/MarkdownCodeFence.h"
#include "formats/MarkdownSyntax.h"

#include <algorithm>

MarkdownTokenizer::Collector MarkdownTokenizer::startCollecting(Token::Kind kind, std::size_t index)
{
    Collector collector;
    collector.token.kind = kind;
    collector.firstLine = index;
    collector.collect();
    return collector;
}

void MarkdownTokenizer::flushCollector(std::optional<Collector>& collector, std::span<const std::string_view> lines,
                                       std::vector<Token>& tokens)
{
    if (collector) {
        Token& token = collector->token;
        token.sourceLines = lines.subspan(collector->firstLine, collector->lineCount);
        // A table's lines are its source lines but its separator row and its caption line.
        const std::size_t end = token.sourceLines.size() - (token.caption ? 1 : 0);
        const std::size_t separator = collector->separatorLine.value_or(end);
        token.lines.reserve(end - (separator < end ? 1 : 0));
        token.lines.assign(token.sourceLines.begin(), token.sourceLines.begin() + std::ptrdiff_t(std::min(separator, end)));
        if (separator < end)
            token.lines.insert(token.lines.end(), token.sourceLines.begin() + std::ptrdiff_t(separator) + 1,
                               token.sourceLines.begin() + std::ptrdiff_t(end));
        tokens.push_back(std::move(token));
    }
    collector.reset();
}

bool MarkdownTokenizer::continueTable(Collector& table, std::string_view line, std::size_t index, std::optional<Collector>& next)
{
    // Only the first separator-like line after the header row separates; a later one, such
    // as a row of dashes, is a row of the table.
    if (!table.token.headerSeparator && MarkdownSyntax::isHeaderSeparator(line)) {
        table.takeSeparator(line);
        return true;
    }
    if (line.empty() || MarkdownSyntax::isTableEnd(line)) {
        next = startCollecting(Token::Kind::text, index);
        return false;
    }
    if (auto caption = MarkdownSyntax::caption(line)) {
        table.takeCaption(*caption);
        return false;
    }
    // A bracketed line that is no caption line and holds no pipe, such as a link reference
    // definition, is text after the table rather than a row of it.
    if (!MarkdownSyntax::hasPipe(line)) {
        next = startCollecting(Token::Kind::text, index);
        return false;
    }
    table.collect();
    return true;
}

std::vector<MarkdownTokenizer::Token> MarkdownTokenizer::tokenize(std::span<const std::string_view> lines) const
{
    std::vector<Token> tokens;
    std::optional<Collector> current;
    // While a code fence is open, `current` collects text.
    std::optional<MarkdownCodeFence> openFence;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (openFence) {
            current->collect();
            if (openFence->isClosedBy(line))
                openFence.reset();
            continue;
        }
        if ((openFence = MarkdownCodeFence::opening(line))) {
            if (current && !current->token.isTable()) {
                current->collect();
            } else {
                flushCollector(current, lines, tokens);
                current = startCollecting(Token::Kind::text, index);
            }
            continue;
        }
        if (!current) {
            current = startCollecting(MarkdownSyntax::isTableLine(line) ? Token::Kind::table : Token::Kind::text, index);
        } else if (!current->token.isTable()) {
            if (MarkdownSyntax::isTableLine(line)) {
                flushCollector(current, lines, tokens);
                current = startCollecting(Token::Kind::table, index);
            } else {
                current->collect();
            }
        } else {
            std::optional<Collector> next;
            if (!continueTable(*current, line, index, next)) {
                flushCollector(current, lines, tokens);
                current = std::move(next);
            }
        }
    }
    flushCollector(current, lines, tokens);
    return tokens;
}
