#pragma once

#include "formats/json/CanonicalKeyIndex.h"
#include "formats/json/JSONObject.h"
#include "formats/json/JSONScalar.h"
#include "formats/json/JSONTextPool.h"

#include <span>
#include <string_view>
#include <vector>

namespace json {

struct JSONMemberView {
    std::string_view key;
    JSONScalarView value;
};

// An object whose texts live elsewhere: in the document being read (or in the
// reader's text pool), or in the table being written. It follows the same key
// rules as JSONObject; the streaming reader hands one out per object and
// reuses it for the next, so reading a long array allocates nothing per row
// once the buffers have grown.
class JSONObjectView {
public:
    // Starts the next object. The texts of this object's keys must stay valid
    // until the next object has been read (the array reader alternates two
    // text pools for that): the next object is compared with this one.
    void clear();

    // Assigns value to key. asciiKey tells that the key needs no normalising;
    // pool holds the normal form of a key that needs it, so the view stays
    // valid until pool is reset.
    void assign(std::string_view key, bool asciiKey, const JSONScalarView& value, JSONTextPool& pool);

    // While this object repeats the previous one's keys, the key the previous object has at the
    // next member's place, else null. A reader that finds that key next, written without
    // escapes, takes the member with assignRepeated and spares reading the key as a string.
    const std::string_view* repeatedKey() const
    {
        return repeatsPrevious_ && members_.size() < previous_.size() ? &previous_[members_.size()].key : nullptr;
    }
    // Whether every member so far has the key the previous object has at its place (so the
    // keys are the previous object's first keys, in order).
    bool repeatsPreviousKeys() const { return repeatsPrevious_; }
    // Assigns value to key, which equals repeatedKey().
    void assignRepeated(std::string_view key, const JSONScalarView& value) { members_.push_back({key, value}); }

    std::span<const JSONMemberView> members() const { return members_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const JSONMemberView& operator[](std::size_t i) const { return members_[i]; }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

    JSONObject toObject() const;

private:
    void indexMembers(JSONTextPool& pool);

    std::vector<JSONMemberView> members_;
    // Rows of a document mostly repeat the keys of the row before in the same
    // order. While they do, a key equal to the previous object's key at the
    // same place cannot repeat a key before it (the previous object's keys
    // were unique), so one comparison settles it and no key needs normalising.
    // The index of normal forms is built only once an object departs from
    // the previous one.
    std::vector<JSONMemberView> previous_;
    bool repeatsPrevious_ = true;
    CanonicalKeyIndex<std::string_view> index_;
};

} // namespace json
