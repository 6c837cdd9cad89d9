#include "formats/json/JSONScalarParser.h"

#include "formats/json/JSONDoubleParser.h"
#include "formats/json/JSONIntParser.h"
#include "formats/json/JSONLiterals.h"
#include "formats/json/JSONStringParser.h"
#include "formats/json/JSONWhitespace.h"

namespace json {

namespace {

bool readString(std::string_view& input, JSONTextPool& pool, JSONFailure& failure, JSONScalarView& value)
{
    const auto text = JSONStringParser::read(input, pool);
    if (!text) {
        failure.note(input, text.error() == JSONStringParser::Error::escapedCharacterExpected
                                ? "a character after the last backslash of this string"
                                : "a closing quote for this string");
        return false;
    }
    value = JSONScalarView::makeString(text.value().text);
    return true;
}

bool readUnquoted(std::string_view& input, JSONScalarView& value)
{
    // Neither number reader takes a word that starts with t or f.
    if (input.starts_with('t') || input.starts_with('f')) {
        const auto boolean = readBoolean(input);
        if (boolean)
            value = JSONScalarView::makeBoolean(*boolean);
        return boolean.has_value();
    }
    std::string_view rest = input;
    if (const auto integer = JSONIntParser::read(rest)) {
        input = rest;
        value = JSONScalarView::makeInt(integer.value());
    } else if (const auto number = JSONDoubleParser::read(input)) {
        value = JSONScalarView::makeDouble(*number);
    } else if (const auto boolean = readBoolean(input)) {
        value = JSONScalarView::makeBoolean(*boolean);
    } else if (readNull(input)) {
        value = JSONScalarView::makeNull();
    } else {
        return false;
    }
    return true;
}

} // namespace

bool JSONScalarParser::read(std::string_view& input, JSONTextPool& pool, JSONFailure& failure, JSONScalarView& value)
{
    std::string_view rest = input;
    skipWhitespace(rest);
    // Only the string reader accepts an opening quote, and it accepts nothing
    // else, so the quote alone decides which readers can succeed.
    if (rest.starts_with('"')) {
        if (!readString(rest, pool, failure, value))
            return false;
    } else if (!readUnquoted(rest, value)) {
        const bool nested = rest.starts_with('{') || rest.starts_with('[');
        failure.note(rest, nested ? "a single value here (objects and arrays cannot be nested in a row)"
                                  : "a value (a string, a number, true, false or null)");
        return false;
    }
    skipWhitespace(rest);
    input = rest;
    return true;
}

std::optional<JSONScalar> JSONScalarParser::parse(std::string_view& input)
{
    JSONTextPool pool;
    JSONFailure failure;
    JSONScalarView value;
    if (!read(input, pool, failure, value))
        return std::nullopt;
    return ownedCopy(value);
}

void JSONScalarParser::print(const JSONScalarView& value, std::string& out)
{
    switch (value.kind()) {
    case JSONScalarView::Kind::boolean:
        printBoolean(value.boolean(), out);
        break;
    case JSONScalarView::Kind::double_:
        JSONDoubleParser::print(value.doubleValue(), out);
        break;
    case JSONScalarView::Kind::int_:
        JSONIntParser::print(value.intValue(), out);
        break;
    case JSONScalarView::Kind::string:
        JSONStringParser::printLiteral(value.string(), out);
        break;
    case JSONScalarView::Kind::null:
        printNull(out);
        break;
    }
}

} // namespace json
