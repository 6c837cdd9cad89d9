#include "formats/CSVQuoting.h"

#include "formats/CSVWhiteSpace.h"
#include "formats/TextEncoding.h"

#include <cstring>

CSVQuoting::CSVQuoting(char delimiter, std::size_t columnCount) : delimiter_(delimiter), columnCount_(columnCount)
{
    auto mark = [](std::array<bool, 256>& bytes, std::string_view characters) {
        for (const char c : characters)
            bytes[static_cast<unsigned char>(c)] = true;
    };
    for (std::array<bool, 256>* bytes : {&rowQuoteBytes_, &headerQuoteBytes_}) {
        mark(*bytes, "\"\r\n");
        mark(*bytes, std::string_view(&delimiter_, 1));
        // A single column gives the heading line no delimiter, so the reader falls back to the comma.
        if (columnCount_ == 1)
            mark(*bytes, ",");
    }
    // The reader guesses the delimiter from the first comma, semicolon or tab outside quotes in the
    // heading line, so none but the delimiter itself may stand there unquoted.
    mark(headerQuoteBytes_, ",;\t");
}

bool CSVQuoting::needsQuotes(std::string_view field, CSVLine line) const
{
    // The reader takes a lone empty field for a blank line, and a blank line is a record of its own.
    if (field.empty())
        return columnCount_ == 1;
    // One look-up per byte: writers call this for every cell of large tables.
    const std::array<bool, 256>& quoteBytes = line == CSVLine::header ? headerQuoteBytes_ : rowQuoteBytes_;
    for (const char c : field) {
        if (quoteBytes[static_cast<unsigned char>(c)])
            return true;
    }
    // The reader skips white space before a field.
    const auto first = static_cast<unsigned char>(field.front());
    if ((first == ' ' || first == '\t' || first >= 0x80) && csvWhiteSpaceLength(field, 0, delimiter_) > 0)
        return true;
    // Quoted, a heading line that would read as a byte-order mark starts with the quote.
    return line == CSVLine::header && startsLikeByteOrderMark(field);
}

std::string CSVQuoting::quoted(std::string_view field, CSVLine line) const
{
    std::string out;
    appendField(out, field, line);
    return out;
}

std::size_t CSVQuoting::writeField(char* at, std::string_view field, CSVLine line) const
{
    if (!needsQuotes(field, line)) {
        std::memcpy(at, field.data(), field.size());
        return field.size();
    }
    char* const start = at;
    *at++ = '"';
    for (const char c : field) {
        *at++ = c;
        if (c == '"')
            *at++ = '"';
    }
    *at++ = '"';
    return std::size_t(at - start);
}

void CSVQuoting::appendField(std::string& out, std::string_view field, CSVLine line) const
{
    if (!needsQuotes(field, line)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (std::size_t pos = 0;;) {
        const std::size_t quote = field.find('"', pos);
        if (quote == std::string_view::npos) {
            out.append(field.substr(pos));
            break;
        }
        out.append(field.substr(pos, quote + 1 - pos));
        out.push_back('"');
        pos = quote + 1;
    }
    out.push_back('"');
}

std::string CSVQuoting::joined(std::span<const std::string> fields, CSVLine line) const
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.push_back(delimiter_);
        appendField(out, fields[i], line);
    }
    return out;
}
