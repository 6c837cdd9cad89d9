#include "formats/PasteboardAccess.h"

const std::string& PasteboardAccess::plainTextType()
{
    static const std::string type = "public.utf8-plain-text";
    return type;
}

const std::string& PasteboardAccess::tabularTextType()
{
    static const std::string type = "public.utf8-tab-separated-values-text";
    return type;
}

std::optional<std::string> PasteboardAccess::tabularText() const
{
    if (auto tabular = firstItemString(tabularTextType()))
        return tabular;
    auto plain = firstItemString(plainTextType());
    if (plain && isTabular(*plain))
        return plain;
    return std::nullopt;
}

std::optional<std::string> PasteboardAccess::plainText() const { return firstItemString(plainTextType()); }

bool PasteboardAccess::isTabular(std::string_view text) { return text.find_first_of("\t\n\r") != std::string_view::npos; }

std::optional<std::string> PasteboardAccess::firstItemString(const std::string& type) const
{
    const std::shared_ptr<Pasteboard> pasteboard = pasteboard_ ? pasteboard_ : generalPasteboard();
    if (!pasteboard || pasteboard->itemCount() == 0)
        return std::nullopt;
    return pasteboard->string(0, type);
}
