#include "formats/json/JSONObjectView.h"

#include "formats/json/CanonicalText.h"

namespace json {

void JSONObjectView::clear()
{
    members_.clear();
    index_.clear();
}

void JSONObjectView::assign(std::string_view key, bool asciiKey, JSONScalarView value, JSONTextPool& pool)
{
    const std::string_view canonical = asciiKey ? key : canonicalForm(key, pool.take());
    if (const auto position = index_.find(canonical)) {
        members_[*position].value = value;
        return;
    }
    index_.append(canonical);
    members_.push_back({key, value});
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
