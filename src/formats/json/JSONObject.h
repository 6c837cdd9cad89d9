#pragma once

#include "formats/json/CanonicalKeyIndex.h"
#include "formats/json/JSONScalar.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace json {

struct JSONMember {
    std::string key;
    JSONScalar value;
};

// One row of a JSON document: an ordered dictionary from key to scalar. Keys
// are unique under canonical equivalence and keep the order in which they were
// first assigned; assigning to a key already present replaces its value and
// leaves it where it stands.
class JSONObject {
public:
    JSONObject() = default;
    JSONObject(std::initializer_list<JSONMember> members);

    void assign(std::string key, JSONScalar value);

    // The value of the key canonically equal to key, or null when none is.
    const JSONScalar* find(std::string_view key) const;

    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const JSONMember& operator[](std::size_t i) const { return members_[i]; }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    void reserve(std::size_t count);

    // Equal when the same keys stand in the same order with equal values.
    friend bool operator==(const JSONObject& a, const JSONObject& b);

private:
    std::vector<JSONMember> members_;
    CanonicalKeyIndex<std::string> index_;
};

} // namespace json
