#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// One field of delimited text.
struct CSVField {
    // Valid until the reader's next call: it points into the input, or into the reader's buffer
    // when quotes had to be unescaped.
    std::string_view text;
    // The last field of its record.
    bool endsRecord = false;
    // The text lies in the reader's buffer rather than in the input.
    bool unescaped = false;
};

// Delimited text that breaks the quoting rules.
class CSVParseError : public std::runtime_error {
public:
    enum class Kind {
        // A character where only white space, a delimiter or a line break may follow a quote.
        nonQuote,
        // A quoted field that the text ends in.
        unclosedQuote,
    };

    // "Can't have non-quote here: <character> (line <line>, field <field>)", or for an unclosed
    // quote "The double quote on line <line>, field <field> is never closed".
    CSVParseError(Kind kind, std::string character, std::size_t line, std::size_t field, std::size_t byteOffset);

    Kind kind() const { return kind_; }
    // The offending character (empty when the text ended there); for an unclosed quote, the quote.
    const std::string& character() const { return character_; }
    // The 1-based line of the text on which the problem lies.
    std::size_t line() const { return line_; }
    // The 1-based field of its record in which the problem lies.
    std::size_t field() const { return field_; }
    std::size_t byteOffset() const { return byteOffset_; }
    // The same error found in a part of a longer text: `linesBefore` lines and `bytesBefore`
    // bytes precede the part.
    CSVParseError movedBy(std::size_t linesBefore, std::size_t bytesBefore) const;

private:
    Kind kind_;
    std::string character_;
    std::size_t line_;
    std::size_t field_;
    std::size_t byteOffset_;
};

// Reads UTF-8 delimited text field by field in one pass, without copying fields that need no
// unescaping.
// - Records end at a line feed, a carriage return and line feed pair, or a carriage return outside
//   quotes; fields end at the delimiter. A blank line is a record of one empty field; a line end at
//   the very end of the text adds no record, and the empty text has none.
// - White space before a field is skipped; a double quote there opens a quoted field, in which
//   delimiters and line breaks belong to the field.
// - After a closing quote only white space may come before the end of the field, or a double quote,
//   which stands for a double quote in the field and reopens it: two double quotes in a row are the
//   common case.
// - In an unquoted field trailing white space is kept and two double quotes stand for one; a single
//   double quote there is an error.
class CSVReader {
public:
    // A leading byte-order mark is not part of the text. The text must outlive the reader.
    CSVReader(std::string_view text, char delimiter);

    // The next field, or none after the last. Throws CSVParseError.
    std::optional<CSVField> nextField();
    // How far the reader has come in the text: the offset where the next field starts.
    std::size_t position() const { return pos_; }

private:
    // Steps over the delimiter or line end that the field stops at; true when it ends the record.
    bool passFieldEnd();
    // A cheap test that spares most fields the full white-space check.
    bool mayStartWhiteSpace(std::size_t pos) const;
    // The first delimiter, double quote, CR or LF at or after `pos`, or the end of the text.
    std::size_t findStop(std::size_t pos) const;
    std::string_view readUnquoted();
    std::string_view readQuoted();
    // After a closing quote: white space up to the end of the field, where a double quote reopens it.
    bool reopensAfterClosingQuote();
    [[noreturn]] void fail(CSVParseError::Kind kind, std::size_t at) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    char delimiter_;
    bool finished_ = false;
    bool usedBuffer_ = false;
    // The fields of the current record read so far.
    std::size_t fieldsInRecord_ = 0;
    std::string buffer_;
    // The bytes that end an unquoted run: the delimiter, the double quote, CR and LF.
    std::array<bool, 256> stops_{};
};
