#pragma once

#include "formats/json/JSONObject.h"
#include "formats/json/JSONObjectView.h"
#include "formats/json/JSONParseError.h"
#include "formats/json/JSONTextPool.h"
#include "formats/json/PrinterOptions.h"

#include <span>
#include <string>
#include <string_view>

namespace json {

// Reads and writes one flat object: "{", members "key": value separated by
// commas, "}". Values are scalars only. Whitespace may stand around every
// token; one comma after the last member is accepted. A key met twice keeps its
// first position and takes its last value.
//
// Compact printing writes no whitespace at all. Pretty printing puts the
// opening brace after the current indentation, each member on a line of its
// own one level deeper ("key": value, a space after the colon) and the closing
// brace on a line of its own at the current indentation.
class JSONFlatObjectParser {
public:
    JSONFlatObjectParser() = default;
    explicit JSONFlatObjectParser(PrinterOptions options) : printOptions(std::move(options)) {}

    // Reads an object from the front of input, which must begin with "{", into
    // object and removes its text. Texts in object refer to input or pool. On
    // failure notes what was expected, returns false and leaves input as it
    // was.
    static bool read(std::string_view& input, JSONObjectView& object, JSONTextPool& pool, JSONFailure& failure);

    // Reads an object into a value of its own; throws JSONParseError, whose
    // position counts from the start of input.
    static JSONObject parse(std::string_view& input);

    void print(std::span<const JSONMemberView> members, std::string& out) const;
    void print(const JSONObject& object, std::string& out) const;

    // What print writes for a key, the separator behind it included. A writer of many objects
    // with the same keys prints each key once and hands the texts to printWithPrintedKeys.
    std::string printedKey(std::string_view key) const;
    // Prints members whose keys are texts from printedKey.
    void printWithPrintedKeys(std::span<const JSONMemberView> members, std::string& out) const;

    PrinterOptions printOptions;
};

} // namespace json
