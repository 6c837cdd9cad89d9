#include "interaction/PastedCellValue.h"

#include "utilities/DecimalComma.h"
#include "utilities/UnicodeText.h"

#include <charconv>
#include <cctype>

namespace {

// from_chars takes a "-" but no "+"; a "+" before anything but a digit or a point is no number.
std::string_view withoutPlusSign(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '+' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        return text.substr(1);
    return text;
}

template <class Number> std::optional<Number> readNumber(std::string_view text)
{
    text = withoutPlusSign(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> readBoolean(std::string_view text)
{
    if (text == "true" || unicode::canonicallyEqual(text, celltext::trueText))
        return true;
    if (text == "false" || unicode::canonicallyEqual(text, celltext::falseText))
        return false;
    return std::nullopt;
}

// Every character that ends a field or a line of pasted tab-separated text.
bool holdsFieldOrLineEnd(std::string_view text)
{
    for (const std::string_view end : {"\t", "\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"})
        if (text.find(end) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::optional<std::string_view> singleCellText(std::string_view tabularText)
{
    for (const std::string_view lineEnd : {"\r\n", "\n", "\r"})
        if (tabularText.ends_with(lineEnd)) {
            tabularText.remove_suffix(lineEnd.size());
            break;
        }
    if (holdsFieldOrLineEnd(tabularText))
        return std::nullopt;
    return tabularText;
}

std::optional<CellData> pastedValue(const CellData& current, std::string_view text)
{
    switch (current.kind()) {
    case CellData::Kind::text: return CellData::text(std::string(text));
    case CellData::Kind::integer:
        if (const auto value = readNumber<std::int64_t>(text))
            return CellData::integer(*value);
        return std::nullopt;
    case CellData::Kind::real:
        if (const auto value = readNumber<double>(text))
            return CellData::real(*value);
        // As typed into the cell: "7,5" copied from a spreadsheet is 7.5.
        if (const auto pointed = withDecimalPoint(text))
            if (const auto value = readNumber<double>(*pointed))
                return CellData::real(*value);
        return std::nullopt;
    case CellData::Kind::boolean:
        if (const auto value = readBoolean(text))
            return CellData::boolean(*value);
        return std::nullopt;
    case CellData::Kind::empty: return CellData::fromText(text);
    case CellData::Kind::null: return text == current.displayText() ? current : CellData::fromText(text);
    }
    return std::nullopt;
}
