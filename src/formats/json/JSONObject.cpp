#include "formats/json/JSONObject.h"

#include "formats/json/CanonicalText.h"
#include "utilities/UnicodeText.h"

namespace json {

JSONObject::JSONObject(std::initializer_list<JSONMember> members)
{
    reserve(members.size());
    for (const JSONMember& member : members)
        assign(member.key, member.value);
}

void JSONObject::assign(std::string key, JSONScalar value)
{
    std::string storage;
    const std::string_view canonical = canonicalForm(key, storage);
    if (const auto position = index_.find(canonical)) {
        members_[*position].value = std::move(value);
        return;
    }
    index_.append(canonical);
    members_.push_back({std::move(key), std::move(value)});
}

const JSONScalar* JSONObject::find(std::string_view key) const
{
    std::string storage;
    const auto position = index_.find(canonicalForm(key, storage));
    return position ? &members_[*position].value : nullptr;
}

void JSONObject::reserve(std::size_t count)
{
    members_.reserve(count);
    index_.reserve(count);
}

bool operator==(const JSONObject& a, const JSONObject& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!unicode::canonicallyEqual(a[i].key, b[i].key) || !(a[i].value == b[i].value))
            return false;
    }
    return true;
}

} // namespace json
