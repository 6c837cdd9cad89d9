#include "urlcommands/StringAction.h"

#include "utilities/UnicodeText.h"

StringAction StringAction::lowercased(bool includingObject) const
{
    std::optional<Payload> payload;
    if (payload_) {
        payload.emplace();
        for (const auto& [name, value] : *payload_)
            (*payload)[unicode::lowercased(name)] = value ? std::optional(unicode::lowercased(*value)) : std::nullopt;
    }
    std::optional<std::string> object = includingObject && object_ ? std::optional(unicode::lowercased(*object_)) : object_;
    return StringAction(module_, unicode::lowercased(subject_), unicode::lowercased(verb_), std::move(object),
                        std::move(payload));
}
