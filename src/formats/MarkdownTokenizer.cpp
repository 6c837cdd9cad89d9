#include "formats/MarkdownTokenizer.h"

#include "formats/MarkdownCodeFence.h"
#include "formats/MarkdownSyntax.h"

MarkdownTokenizer::Collector MarkdownTokenizer::startCollecting(Token::Kind kind, std::string_view line, std::size_t index)
{
    Collector collector;
    collector.token.kind = kind;
    collector.firstLine = index;
    collector.collect(line);
    return collector;
}

void MarkdownTokenizer::flushCollector(std::optional<Collector>& collector, std::span<const std::string_view> lines,
                                       std::vector<Token>& tokens)
{
    if (collector) {
        collector->token.sourceLines = lines.subspan(collector->firstLine, collector->lineCount);
        tokens.push_back(std::move(collector->token));
    }
    collector.reset();
}

bool MarkdownTokenizer::continueTable(Collector& table, std::string_view line, std::size_t index, std::optional<Collector>& next)
{
    // Only the first separator-like line after the header row separates; a later one, such
    // as a row of dashes, is a row of the table.
    if (!table.token.headerSeparator && MarkdownSyntax::isHeaderSeparator(line)) {
        table.token.headerSeparator = line;
        table.take();
        return true;
    }
    if (line.empty() || MarkdownSyntax::isTableEnd(line)) {
        next = startCollecting(Token::Kind::text, line, index);
        return false;
    }
    if (auto caption = MarkdownSyntax::caption(line)) {
        table.token.caption = caption;
        table.take();
        return false;
    }
    // A bracketed line that is no caption line and holds no pipe, such as a link reference
    // definition, is text after the table rather than a row of it.
    if (!MarkdownSyntax::hasPipe(line)) {
        next = startCollecting(Token::Kind::text, line, index);
        return false;
    }
    table.collect(line);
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
            current->collect(line);
            if (openFence->isClosedBy(line))
                openFence.reset();
            continue;
        }
        if ((openFence = MarkdownCodeFence::opening(line))) {
            if (current && !current->token.isTable()) {
                current->collect(line);
            } else {
                flushCollector(current, lines, tokens);
                current = startCollecting(Token::Kind::text, line, index);
            }
            continue;
        }
        if (!current) {
            current = startCollecting(MarkdownSyntax::isTableLine(line) ? Token::Kind::table : Token::Kind::text, line, index);
        } else if (!current->token.isTable()) {
            if (MarkdownSyntax::isTableLine(line)) {
                flushCollector(current, lines, tokens);
                current = startCollecting(Token::Kind::table, line, index);
            } else {
                current->collect(line);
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
