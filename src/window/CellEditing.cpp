#include "window/CellEditing.h"

#include "presenters/TableViewModel.h"
#include "utilities/DecimalComma.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

EditingConfiguration editingConfigurationOf(CellData::Kind kind)
{
    switch (kind) {
    case CellData::Kind::integer: return EditingConfiguration::integer;
    case CellData::Kind::real: return EditingConfiguration::real;
    case CellData::Kind::boolean: return EditingConfiguration::boolean;
    case CellData::Kind::text:
    case CellData::Kind::empty:
    case CellData::Kind::null: return EditingConfiguration::text;
    }
    return EditingConfiguration::text;
}

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSign(char16_t c) { return c == u'+' || c == u'-'; }
bool isDecimalMark(char16_t c) { return c == u'.' || c == u','; }

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

} // namespace

bool allowsInsertion(EditingConfiguration configuration, std::u16string_view inserted, std::u16string_view resultingText)
{
    auto all = [&](auto allowed) {
        for (char16_t c : inserted)
            if (!allowed(c))
                return false;
        return true;
    };
    switch (configuration) {
    case EditingConfiguration::text: return true;
    case EditingConfiguration::integer: return all([](char16_t c) { return isDigit(c) || isSign(c); });
    case EditingConfiguration::real: {
        // A mark is taken while it is the text's only one.
        const bool insertsMark = std::any_of(inserted.begin(), inserted.end(), isDecimalMark);
        if (insertsMark && std::count_if(resultingText.begin(), resultingText.end(), isDecimalMark) > 1)
            return false;
        return all([](char16_t c) { return isDigit(c) || isSign(c) || isDecimalMark(c) || c == u'e' || c == u'E'; });
    }
    case EditingConfiguration::boolean:
    case EditingConfiguration::none: return inserted.empty();
    }
    return false;
}

std::optional<std::int64_t> readInteger(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == '-';
    std::string_view digits = isSign(static_cast<char16_t>(text.front())) ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (!isDigit(static_cast<char16_t>(c)))
            return std::nullopt;
    const std::string signedText = (negative ? "-" : "") + std::string(digits);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (error != std::errc() || end != signedText.data() + signedText.size())
        return std::nullopt;
    return value;
}

std::optional<double> readReal(std::string_view text)
{
    // [sign] digits [. digits] [e [sign] digits], with digits on at least one side of the point.
    std::size_t at = 0;
    auto digitsFrom = [&] {
        const std::size_t start = at;
        while (at < text.size() && isDigit(static_cast<char16_t>(text[at])))
            ++at;
        return at - start;
    };
    if (at < text.size() && isSign(static_cast<char16_t>(text[at])))
        ++at;
    std::size_t mantissaDigits = digitsFrom();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissaDigits += digitsFrom();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && isSign(static_cast<char16_t>(text[at])))
            ++at;
        if (digitsFrom() == 0)
            return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string buffer(text);
    const double value = strtod_l(buffer.c_str(), nullptr, cLocale);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readTypedReal(std::string_view text)
{
    if (text.find(',') == std::string_view::npos)
        return readReal(text);
    const std::optional<std::string> pointed = withDecimalPoint(text);
    return pointed ? readReal(*pointed) : std::nullopt;
}

CellEditStart CellEditStart::of(const TableViewModel& viewModel, Coordinates cell, const std::optional<std::string>& typedText)
{
    CellEditStart start;
    const std::optional<CellViewModel> shown = viewModel.cellViewModel(cell);
    if (!shown)
        return start;
    start.previous = shown->cellData;
    start.kindTemplate = start.previous.hasContent() ? start.previous.cleared()
                                                     : viewModel.editingTemplate(cell.column, cell.row);
    start.configuration = editingConfigurationOf(start.kindTemplate.kind());
    if (start.configuration == EditingConfiguration::boolean) {
        if (typedText && *typedText != " ")
            return start;
        start.kind = Kind::toggle;
        const bool wasTrue = start.previous.kind() == CellData::Kind::boolean && start.previous.boolValue();
        start.toggledValue = CellData::boolean(!wasTrue);
        return start;
    }
    // The key that would open the editor is the editor's first insertion, refused as it would be.
    // (A byte of a character beyond ASCII is no digit or mark either.)
    if (typedText) {
        const std::u16string typed(typedText->begin(), typedText->end());
        if (!allowsInsertion(start.configuration, typed, typed))
            return start;
    }
    start.kind = Kind::openEditor;
    if (typedText)
        start.editorText = *typedText;
    else if (start.previous.kind() != CellData::Kind::empty)
        start.editorText = start.previous.displayText();
    return start;
}

CellCommit CellCommit::of(const CellData& previous, const CellData& kindTemplate, std::string_view text)
{
    if (!previous.hasContent() && isBlank(text))
        return {};
    if (previous.isNull() && text == previous.displayText())
        return {};
    CellCommit commit{Kind::store, {}};
    switch (kindTemplate.kind()) {
    case CellData::Kind::integer:
        if (const auto value = readInteger(text))
            commit.value = CellData::integer(*value);
        else
            return {Kind::refuse, {}};
        break;
    case CellData::Kind::real:
        if (const auto value = readTypedReal(text))
            commit.value = CellData::real(*value);
        else
            return {Kind::refuse, {}};
        break;
    case CellData::Kind::boolean: commit.value = CellData::boolean(text == celltext::trueText); break;
    default: commit.value = CellData::text(std::string(text)); break;
    }
    if (commit.value == previous)
        return {};
    return commit;
}
