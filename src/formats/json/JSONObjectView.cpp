#include "formats/json/JSONObjectView.h"

#include "formats/json/CanonicalText.h"

namespace json {

void JSONObjectView::clear()
{
    previous_.swap(members_);
    repeatsPrevious_ = true;
    members_.clear();
    index_.clear();
}

void JSONObjectView::assign(std::string_view key, bool asciiKey, const JSONScalarView& value, JSONTextPool& pool)
{
    if (repeatsPrevious_) {
        const std::size_t next = members_.size();
        if (next < previous_.size() && previous_[next].key == key) {
            members_.push_back({key, value});
            return;
        }
        repeatsPrevious_ = false;
        indexMembers(pool);
    }
    const std::string_view canonical = asciiKey ? key : canonicalForm(key, pool.take());
    if (const auto position = index_.find(canonical)) {
        members_[*position].value = value;
        return;
    }
    index_.append(canonical);
    members_.push_back({key, value});
}

void JSONObjectView::indexMembers(JSONTextPool& pool)
{
    for (const JSONMemberView& member : members_)
        index_.append(canonicalForm(member.key, pool.take()));
}

JSONObject JSONObjectView::toObject() const
{
    JSONObject object;
    object.reserve(members_.size());
    for (const JSONMemberView& member : members_)
        object.assign(std::string(member.key), ownedCopy(member.value));
    return object;
}

} // namespace json
