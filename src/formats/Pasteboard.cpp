#include "formats/Pasteboard.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const PasteboardText& text) { return out << text.string(); }

std::optional<std::string> InMemoryPasteboard::string(std::size_t item, const std::string& type) const
{
    if (item >= items_.size())
        return std::nullopt;
    const auto found = items_[item].find(type);
    if (found == items_[item].end())
        return std::nullopt;
    return found->second.string();
}

void InMemoryPasteboard::setText(PasteboardText text, const std::vector<std::string>& types)
{
    if (items_.empty())
        items_.emplace_back();
    for (const std::string& type : types)
        items_.front()[type] = text;
}

namespace {

std::shared_ptr<Pasteboard>& installedPasteboard()
{
    static std::shared_ptr<Pasteboard> pasteboard = std::make_shared<InMemoryPasteboard>();
    return pasteboard;
}

} // namespace

std::shared_ptr<Pasteboard> generalPasteboard() { return installedPasteboard(); }

void setGeneralPasteboard(std::shared_ptr<Pasteboard> pasteboard) { installedPasteboard() = std::move(pasteboard); }
