#include "formats/json/JSONFlatObjectParser.h"

#include "formats/json/JSONListEnd.h"
#include "formats/json/JSONScalarParser.h"
#include "formats/json/JSONStringParser.h"
#include "formats/json/JSONWhitespace.h"

#include <algorithm>

namespace json {

namespace {

// Whether input starts with the literal of key written without escapes: key holds no quote and
// no backslash (it is valid UTF-8, as every text read is), and stands between quotes.
bool startsWithPlainLiteral(std::string_view input, std::string_view key)
{
    if (input.size() < key.size() + 2 || input[0] != '"' || input[key.size() + 1] != '"'
        || input.compare(1, key.size(), key) != 0)
        return false;
    return std::none_of(key.begin(), key.end(), [](char c) { return c == '"' || c == '\\'; });
}

// Reads whitespace, key, whitespace, ":", value (with the whitespace around it).
bool readMember(std::string_view& input, JSONObjectView& object, JSONTextPool& pool, JSONFailure& failure)
{
    std::string_view rest = input;
    skipWhitespace(rest);
    // Rows mostly repeat the keys of the row before: such a key is taken as it stands.
    const std::string_view* repeatedKey = object.repeatedKey();
    const bool repeated = repeatedKey && startsWithPlainLiteral(rest, *repeatedKey);
    JSONStringParser::Text key;
    if (repeated) {
        key.text = rest.substr(1, repeatedKey->size());
        rest.remove_prefix(repeatedKey->size() + 2);
    } else {
        const std::string_view keyStart = rest;
        const auto read = JSONStringParser::read(rest, pool);
        if (!read) {
            failure.note(keyStart, keyStart.starts_with('"') ? "a closing quote for this key" : "a quoted key or \"}\"");
            return false;
        }
        key = read.value();
    }
    skipWhitespace(rest);
    if (!rest.starts_with(':')) {
        failure.note(rest, "\":\" after the key");
        return false;
    }
    rest.remove_prefix(1);
    JSONScalarView value;
    if (!JSONScalarParser::read(rest, pool, failure, value))
        return false;
    if (repeated)
        object.assignRepeated(key.text, value);
    else
        object.assign(key.text, key.ascii, value, pool);
    input = rest;
    return true;
}

// Keys of a pretty-printed object stand on lines of their own, one level deeper.
JSONStringParser keyPrinter(const PrinterOptions& options)
{
    return options.isPrettyPrinted() ? JSONStringParser(options.indented()) : JSONStringParser();
}

void printKey(const JSONStringParser& printer, std::string_view key, std::string& out)
{
    printer.print(key, out);
    out += printer.printOptions.isPrettyPrinted() ? ": " : ":";
}

// The members' layout, compact or pretty, shared by both kinds of object.
class MemberPrinter {
public:
    // Without keyPrinting, every key comes printed already (see printWithPrintedKey).
    MemberPrinter(const PrinterOptions& options, std::string& out, bool keyPrinting = true)
        : options_(options), pretty_(options.isPrettyPrinted()), out_(out),
          keyPrinter_(keyPrinting ? keyPrinter(options) : JSONStringParser())
    {
        if (pretty_)
            out_ += options_.indentation;
        out_ += '{';
    }

    void print(std::string_view key, const JSONScalarView& value)
    {
        separate();
        printKey(keyPrinter_, key, out_);
        JSONScalarParser::print(value, out_);
    }

    void printWithPrintedKey(std::string_view printedKey, const JSONScalarView& value)
    {
        separate();
        out_ += printedKey;
        JSONScalarParser::print(value, out_);
    }

    void finish()
    {
        if (pretty_) {
            out_ += '\n';
            out_ += options_.indentation;
        }
        out_ += '}';
    }

private:
    void separate()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
    }

    const PrinterOptions& options_;
    bool pretty_;
    std::string& out_;
    JSONStringParser keyPrinter_;
    bool first_ = true;
};

} // namespace

bool JSONFlatObjectParser::read(std::string_view& input, JSONObjectView& object, JSONTextPool& pool,
                                JSONFailure& failure)
{
    if (!input.starts_with('{')) {
        failure.note(input, "\"{\"");
        return false;
    }
    object.clear();
    std::string_view rest = input.substr(1);
    // Where the members end: after the last member read, before any comma
    // behind it, so that the closing can take one trailing comma.
    std::string_view resume = rest;
    while (readMember(rest, object, pool, failure)) {
        resume = rest;
        if (!rest.starts_with(',')) {
            failure.note(rest, "\",\" or \"}\"");
            break;
        }
        rest.remove_prefix(1);
    }

    rest = resume;
    if (!readListEnd(rest, '}')) {
        failure.note(rest, "\"}\"");
        return false;
    }
    input = rest;
    return true;
}

JSONObject JSONFlatObjectParser::parse(std::string_view& input)
{
    const std::string_view start = input;
    JSONObjectView object;
    JSONTextPool pool;
    JSONFailure failure;
    if (!read(input, object, pool, failure))
        throw JSONParseError(start, failure);
    return object.toObject();
}

void JSONFlatObjectParser::print(std::span<const JSONMemberView> members, std::string& out) const
{
    MemberPrinter printer(printOptions, out);
    for (const JSONMemberView& member : members)
        printer.print(member.key, member.value);
    printer.finish();
}

std::string JSONFlatObjectParser::printedKey(std::string_view key) const
{
    std::string text;
    printKey(keyPrinter(printOptions), key, text);
    return text;
}

void JSONFlatObjectParser::printWithPrintedKeys(std::span<const JSONMemberView> members, std::string& out) const
{
    MemberPrinter printer(printOptions, out, false);
    for (const JSONMemberView& member : members)
        printer.printWithPrintedKey(member.key, member.value);
    printer.finish();
}

void JSONFlatObjectParser::print(const JSONObject& object, std::string& out) const
{
    MemberPrinter printer(printOptions, out);
    for (const JSONMember& member : object)
        printer.print(member.key, viewOf(member.value));
    printer.finish();
}

} // namespace json
