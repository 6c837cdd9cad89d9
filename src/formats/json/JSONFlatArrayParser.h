#pragma once

#include "formats/json/JSONFlatObjectParser.h"
#include "formats/json/JSONObject.h"
#include "formats/json/JSONObjectView.h"
#include "formats/json/PrinterOptions.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace json {

// Writes an array of flat objects one object at a time, so that a table can be
// written row by row without building all its objects first.
//
// Compact: "[", the objects joined by ",", "]", with no whitespace anywhere.
// Pretty, at indentation I with step D: I "[" and a line feed; each object
// indented by I+D; "," a line feed and I between objects; a line feed, I and
// "]" at the end. The empty array is "[]" compact and "[", two line feeds and
// "]" pretty. No line feed follows the closing bracket.
class JSONArrayWriter {
public:
    // Appends the opening of the array to out, which must outlive the writer.
    JSONArrayWriter(PrinterOptions options, std::string& out);
    // Appends elements only, neither opening nor closing the array, for writing a part of a long
    // array apart from the rest; elementsBefore tells that the part's first element follows others.
    JSONArrayWriter(PrinterOptions options, std::string& out, bool elementsBefore);

    void write(std::span<const JSONMemberView> members);
    void write(const JSONObject& object);
    // Objects with the same keys over and over print each key once (see JSONFlatObjectParser).
    std::string printedKey(std::string_view key) const { return objectPrinter_.printedKey(key); }
    void writeWithPrintedKeys(std::span<const JSONMemberView> members);

    // Appends the closing of the array.
    void finish();

private:
    void separate();

    PrinterOptions options_;
    bool pretty_;
    std::string& out_;
    JSONFlatObjectParser objectPrinter_;
    bool first_ = true;
};

// Reads and writes a whole document: an array of flat objects. For reading row
// by row, see JSONArrayReader.
class JSONFlatArrayParser {
public:
    JSONFlatArrayParser() = default;
    explicit JSONFlatArrayParser(PrinterOptions options) : printOptions(std::move(options)) {}

    // Reads the array at the front of input (after an optional byte-order mark
    // and whitespace) and removes it, up to and including "]". Throws
    // JSONParseError, whose position counts from the start of input.
    static std::vector<JSONObject> parse(std::string_view& input);

    void print(std::span<const JSONObject> objects, std::string& out) const;

    PrinterOptions printOptions;
};

} // namespace json
