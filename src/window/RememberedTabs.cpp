#include "window/RememberedTabs.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

std::optional<std::int64_t> indexFromText(std::string_view text)
{
    std::int64_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return index;
}

// The INI store hands back untyped values as text.
std::optional<std::int64_t> storedIndex(const std::optional<SettingValue>& stored)
{
    if (!stored)
        return std::nullopt;
    if (const auto* index = std::get_if<std::int64_t>(&*stored))
        return *index;
    if (const auto* text = std::get_if<std::string>(&*stored))
        return indexFromText(*text);
    return std::nullopt;
}

// An old key's name was the path percent-encoded whole, slashes included.
std::string fileNameOfOldKey(const std::string& oldName)
{
    const QByteArray path = QByteArray::fromPercentEncoding(QByteArray::fromStdString(oldName));
    return path.toPercentEncoding("/").toStdString();
}

} // namespace

const std::string& RememberedTabs::settingsKey()
{
    static const std::string key = "Coravelle-SelectedTabIndex";
    return key;
}

RememberedTabs RememberedTabs::read(const SettingsStore& settings)
{
    RememberedTabs tabs;
    const std::optional<SettingValue> stored = settings.value(settingsKey());
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    if (!text)
        return tabs;
    std::string_view rest = *text;
    while (!rest.empty() && tabs.entries_.size() < capacity) {
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
        // A line that does not read is dropped, as is a second line for the same file.
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || space + 1 == line.size())
            continue;
        const std::string name(line.substr(space + 1));
        if (const auto index = indexFromText(line.substr(0, space)); index && !tabs.index(name))
            tabs.entries_.emplace_back(name, *index);
    }
    return tabs;
}

RememberedTabs RememberedTabs::load(SettingsStore& settings)
{
    RememberedTabs tabs = read(settings);
    tabs.takeOverOldKeys(settings);
    return tabs;
}

void RememberedTabs::takeOverOldKeys(SettingsStore& settings)
{
    const std::vector<std::string> oldNames = settings.keysUnder(settingsKey());
    if (oldNames.empty())
        return;
    // They were never ordered by use: they come after the files of the list.
    for (const std::string& oldName : oldNames) {
        const std::string name = fileNameOfOldKey(oldName);
        const std::optional<std::int64_t> index = storedIndex(settings.value(settingsKey() + "/" + oldName));
        if (index && !this->index(name) && entries_.size() < capacity)
            entries_.emplace_back(name, *index);
    }
    // Removes the old keys with the setting: one write for them all.
    settings.removeValue(settingsKey());
    store(settings);
}

void RememberedTabs::store(SettingsStore& settings) const
{
    std::string text;
    for (const auto& [name, index] : entries_) {
        if (!text.empty())
            text += '\n';
        text += std::to_string(index) + ' ' + name;
    }
    settings.setValue(settingsKey(), text);
}

std::optional<std::int64_t> RememberedTabs::index(const std::string& fileName) const
{
    const auto found = std::ranges::find(entries_, fileName, &std::pair<std::string, std::int64_t>::first);
    if (found == entries_.end())
        return std::nullopt;
    return found->second;
}

bool RememberedTabs::remember(const std::string& fileName, std::int64_t index)
{
    const auto found = std::ranges::find(entries_, fileName, &std::pair<std::string, std::int64_t>::first);
    if (found != entries_.end() && found == entries_.begin() && found->second == index)
        return false;
    if (found != entries_.end())
        entries_.erase(found);
    entries_.emplace(entries_.begin(), fileName, index);
    if (entries_.size() > capacity)
        entries_.resize(capacity);
    return true;
}
