#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace json {

// Finds the member of an object by the canonical form of its key (see
// CanonicalText.h). Objects are small as a rule, and a scan over a few keys is
// faster than hashing; past a handful of members a hash table takes over so
// that an object with very many members is still read in linear time.
template <class Key>
class CanonicalKeyIndex {
public:
    std::optional<std::size_t> find(std::string_view canonical) const
    {
        if (!positions_.empty()) {
            const auto found = positions_.find(canonical);
            return found == positions_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == canonical)
                return i;
        }
        return std::nullopt;
    }

    // Adds the key of the member that now stands at the end of the object.
    void append(std::string_view canonical)
    {
        keys_.emplace_back(canonical);
        if (!positions_.empty()) {
            positions_.emplace(keys_.back(), keys_.size() - 1);
        } else if (keys_.size() > linearLimit) {
            for (std::size_t i = 0; i < keys_.size(); ++i)
                positions_.emplace(keys_[i], i);
        }
    }

    void clear()
    {
        keys_.clear();
        positions_.clear();
    }

    void reserve(std::size_t count) { keys_.reserve(count); }

private:
    static constexpr std::size_t linearLimit = 16;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<Key> keys_;
    std::unordered_map<Key, std::size_t, Hash, std::equal_to<>> positions_;
};

} // namespace json
