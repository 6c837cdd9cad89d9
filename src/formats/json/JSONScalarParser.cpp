#include "formats/json/JSONScalarParser.h"

#include "formats/json/JSONDoubleParser.h"
#include "formats/json/JSONIntParser.h"
#include "formats/json/JSONLiterals.h"
#include "formats/json/JSONStringParser.h"
#include "formats/json/JSONWhitespace.h"

namespace json {

namespace {

std::optional<JSONScalarView> readString(std::string_view& input, JSONTextPool& pool, JSONFailure& failure)
{
    std::string_view rest = input;
    const auto text = JSONStringParser::read(rest, pool);
    if (!text) {
        failure.note(input, text.error() == JSONStringParser::Error::escapedCharacterExpected
                                ? "a character after the last backslash of this string"
                                : "a closing quote for this string");
        return std::nullopt;
    }
    input = rest;
    return JSONScalarView::makeString(text.value().text);
}

std::optional<JSONScalarView> readUnquoted(std::string_view& input)
{
    std::string_view rest = input;
    if (const auto integer = JSONIntParser::read(rest)) {
        input = rest;
        return JSONScalarView::makeInt(integer.value());
    }
    if (const auto number = JSONDoubleParser::read(input))
        return JSONScalarView::makeDouble(*number);
    if (const auto boolean = readBoolean(input))
        return JSONScalarView::makeBoolean(*boolean);
    if (readNull(input))
        return JSONScalarView::makeNull();
    return std::nullopt;
}

} // namespace

std::optional<JSONScalarView> JSONScalarParser::read(std::string_view& input, JSONTextPool& pool, JSONFailure& failure)
{
    std::string_view rest = input;
    skipWhitespace(rest);
    // Only the string reader accepts an opening quote, and it accepts nothing
    // else, so the quote alone decides which readers can succeed.
    std::optional<JSONScalarView> value;
    if (rest.starts_with('"')) {
        value = readString(rest, pool, failure);
    } else {
        value = readUnquoted(rest);
        if (!value) {
            const bool nested = rest.starts_with('{') || rest.starts_with('[');
            failure.note(rest, nested ? "a single value here (objects and arrays cannot be nested in a row)"
                                      : "a value (a string, a number, true, false or null)");
        }
    }
    if (!value)
        return std::nullopt;
    skipWhitespace(rest);
    input = rest;
    return value;
}

std::optional<JSONScalar> JSONScalarParser::parse(std::string_view& input)
{
    JSONTextPool pool;
    JSONFailure failure;
    const auto value = read(input, pool, failure);
    if (!value)
        return std::nullopt;
    return ownedCopy(*value);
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
