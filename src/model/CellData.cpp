#include "model/CellData.h"

#include "utilities/DoubleText.h"
#include "utilities/UnicodeText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

std::int64_t parseStrictInteger(std::string_view text)
{
    if (text.empty())
        return 0;
    std::string_view digits = text;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return 0;
    for (char c : digits)
        if (c < '0' || c > '9')
            return 0;
    // Parse with the sign so that the smallest 64-bit value fits.
    std::string signedText = (negative ? "-" : "") + std::string(digits);
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (ec != std::errc() || ptr != signedText.data() + signedText.size())
        return 0;
    return value;
}

// strtod in the POSIX locale, whatever the process locale is.
double parseStrictDouble(std::string_view text)
{
    if (text.empty())
        return 0.0;
    switch (text.front()) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        return 0.0;
    default:
        break;
    }
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string buffer(text);
    char* end = nullptr;
    errno = 0;
    double value = strtod_l(buffer.c_str(), &end, cLocale);
    if (end != buffer.c_str() + buffer.size() || end == buffer.c_str())
        return 0.0;
    if (errno == ERANGE && std::abs(value) > 1.0)
        return 0.0; // out of range counts as not a number
    return value;
}

} // namespace

CellData CellData::fromText(std::string_view text)
{
    if (unicode::isBlank(text))
        return empty();
    return CellData::text(std::string(text));
}

std::string CellData::displayText() const
{
    switch (kind()) {
    case Kind::text: return textValue();
    case Kind::boolean: return std::string(boolValue() ? celltext::trueText : celltext::falseText);
    case Kind::integer: return std::to_string(intValue());
    case Kind::real: return shortestDoubleText(doubleValue());
    case Kind::empty: return {};
    case Kind::null: return "null";
    }
    return {};
}

CellData CellData::converting(std::string_view editedText) const
{
    switch (kind()) {
    case Kind::text: return CellData::text(std::string(editedText));
    case Kind::boolean: return boolean(unicode::canonicallyEqual(editedText, celltext::trueText));
    case Kind::integer: return integer(parseStrictInteger(editedText));
    case Kind::real: return real(parseStrictDouble(editedText));
    case Kind::empty: return fromText(editedText);
    case Kind::null: return null();
    }
    return *this;
}

CellData CellData::cleared() const
{
    switch (kind()) {
    case Kind::text: return CellData::text({});
    case Kind::boolean: return boolean(false);
    case Kind::integer: return integer(0);
    case Kind::real: return real(0.0);
    default: return *this;
    }
}

std::string CellData::debugText() const
{
    switch (kind()) {
    case Kind::text: return "'" + textValue() + "'";
    case Kind::boolean: return boolValue() ? "true" : "false";
    case Kind::integer: return std::to_string(intValue()) + "i";
    case Kind::real: return shortestDoubleText(doubleValue()) + "d";
    case Kind::empty: return "(Empty)";
    case Kind::null: return "(null)";
    }
    return {};
}

bool operator==(const CellData& a, const CellData& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case CellData::Kind::text: return unicode::canonicallyEqual(a.textValue(), b.textValue());
    case CellData::Kind::boolean: return a.boolValue() == b.boolValue();
    case CellData::Kind::integer: return a.intValue() == b.intValue();
    case CellData::Kind::real: return a.doubleValue() == b.doubleValue();
    default: return true;
    }
}
