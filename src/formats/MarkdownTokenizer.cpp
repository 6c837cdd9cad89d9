#include "formats/MarkdownTokenizer.h"

#include "formats/MarkdownSyntax.h"

MarkdownTokenizer::Collector MarkdownTokenizer::startCollecting(Token::Kind kind, std::string_view line)
{
    Collector collector;
    collector.token.kind = kind;
    collector.collect(line);
    return collector;
}

void MarkdownTokenizer::flushCollector(std::optional<Collector>& collector, std::vector<Token>& tokens)
{
    if (collector)
        tokens.push_back(std::move(collector->token));
    collector.reset();
}

bool MarkdownTokenizer::continueTable(Collector& table, std::string_view line, std::optional<Collector>& next)
{
    // Only the first separator-like line after the header row separates; a later one, such
    // as a row of dashes, is a row of the table.
    if (!table.token.headerSeparator && MarkdownSyntax::isHeaderSeparator(line)) {
        table.token.headerSeparator = line;
        return true;
    }
    if (line.empty() || MarkdownSyntax::isTableEnd(line)) {
        next = startCollecting(Token::Kind::text, line);
        return false;
    }
    if (auto caption = MarkdownSyntax::caption(line)) {
        table.token.caption = caption;
        return false;
    }
    // A bracketed line that is no caption line and holds no pipe, such as a link reference
    // definition, is text after the table rather than a row of it.
    if (!MarkdownSyntax::hasPipe(line)) {
        next = startCollecting(Token::Kind::text, line);
        return false;
    }
    table.collect(line);
    return true;
}

std::vector<MarkdownTokenizer::Token> MarkdownTokenizer::tokenize(std::span<const std::string_view> lines) const
{
    std::vector<Token> tokens;
    std::optional<Collector> current;
    for (std::string_view line : lines) {
        if (!current) {
            current = startCollecting(MarkdownSyntax::isTableLine(line) ? Token::Kind::table : Token::Kind::text, line);
        } else if (!current->token.isTable()) {
            if (MarkdownSyntax::isTableLine(line)) {
                flushCollector(current, tokens);
                current = startCollecting(Token::Kind::table, line);
            } else {
                current->collect(line);
            }
        } else {
            std::optional<Collector> next;
            if (!continueTable(*current, line, next)) {
                flushCollector(current, tokens);
                current = std::move(next);
            }
        }
    }
    flushCollector(current, tokens);
    return tokens;
}
