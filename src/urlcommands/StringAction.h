#pragma once

#include "urlcommands/Action.h"

// A URL command as text, as the URL grammar reads it: `coravelle://module/subject/verb[/object][?query]`.
class StringAction {
public:
    StringAction(Module module, std::string subject, std::string verb, std::optional<std::string> object = std::nullopt,
                 std::optional<Payload> payload = std::nullopt)
        : module_(std::move(module)), subject_(std::move(subject)), verb_(std::move(verb)), object_(std::move(object)),
          payload_(std::move(payload))
    {
    }

    const Module& module() const { return module_; }
    const std::string& subject() const { return subject_; }
    const std::string& verb() const { return verb_; }
    const std::optional<std::string>& object() const { return object_; }
    const std::optional<Payload>& payload() const { return payload_; }

    // A copy with subject, verb, and the payload's names and values lower-cased (Unicode's
    // default mapping, whatever the user's locale); the object only when asked. Names that
    // become equal keep one of their values.
    StringAction lowercased(bool includingObject) const;

    friend bool operator==(const StringAction&, const StringAction&) = default;

private:
    Module module_;
    std::string subject_;
    std::string verb_;
    std::optional<std::string> object_;
    std::optional<Payload> payload_;
};

static_assert(Action<StringAction>);
