#include "formats/json/JSONColumnKeys.h"

#include "formats/json/CanonicalText.h"

#include <unordered_map>
#include <unordered_set>

namespace json {

namespace {

bool writesCells(const Table& table, Index column)
{
    const ColumnData* data = table.columnData(column);
    return data != nullptr && !data->isEmpty();
}

class KeyClaims {
public:
    // Whether the key was still free; it is claimed from now on.
    bool claim(std::string_view key) { return claimed_.emplace(canonicalForm(key, storage_)).second; }

    // The first free key of the form "heading n", n counting from 2, now claimed.
    std::string claimNumbered(const std::string& heading)
    {
        std::uint64_t& next = nextNumber_.try_emplace(std::string(canonicalForm(heading, storage_)), 2).first->second;
        for (;;) {
            std::string key = heading.empty() ? std::to_string(next) : heading + " " + std::to_string(next);
            ++next;
            if (claim(key))
                return key;
        }
    }

private:
    std::unordered_set<std::string> claimed_;
    std::unordered_map<std::string, std::uint64_t> nextNumber_;
    std::string storage_;
};

} // namespace

std::vector<std::string> columnKeys(const Table& table)
{
    const std::uint64_t count = table.tableSize().columns.value;
    std::vector<std::string> keys;
    keys.reserve(count);
    std::vector<std::uint64_t> clashing;
    KeyClaims claims;
    for (std::uint64_t c = 1; c <= count; ++c) {
        keys.push_back(table.heading(Index(c)).string());
        if (writesCells(table, Index(c)) && !claims.claim(keys.back()))
            clashing.push_back(c);
    }
    for (const std::uint64_t c : clashing)
        keys[c - 1] = claims.claimNumbered(keys[c - 1]);
    return keys;
}

} // namespace json
