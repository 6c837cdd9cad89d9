#include "formats/json/PrinterOptions.h"

namespace json {

PrinterOptions::PrinterOptions(std::initializer_list<PrinterOptions> options)
{
    for (const PrinterOptions& option : options)
        rawValue |= option.rawValue;
}

const PrinterOptions& PrinterOptions::prettyPrinted()
{
    static const PrinterOptions options(1);
    return options;
}

PrinterOptions PrinterOptions::indented() const
{
    PrinterOptions next = *this;
    next.indentation += defaultIndentation;
    return next;
}

std::pair<bool, PrinterOptions> PrinterOptions::insert(const PrinterOptions& member)
{
    if (contains(member))
        return {false, intersection(member)};
    formUnion(member);
    return {true, member};
}

std::optional<PrinterOptions> PrinterOptions::remove(const PrinterOptions& member)
{
    const PrinterOptions removed = intersection(member);
    if (removed.isEmpty())
        return std::nullopt;
    subtract(member);
    return removed;
}

std::optional<PrinterOptions> PrinterOptions::update(const PrinterOptions& member)
{
    const PrinterOptions present = intersection(member);
    formUnion(member);
    if (present.isEmpty())
        return std::nullopt;
    return present;
}

} // namespace json
