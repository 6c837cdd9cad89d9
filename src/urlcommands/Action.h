#pragma once

#include "urlcommands/Module.h"

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

// A URL's query items by name, each with its value or none.
using Payload = std::map<std::string, std::optional<std::string>>;

// A URL command read as a sentence: the module addressed, what it is about (subject), what to
// do (verb), the verb's argument (object) and the query items (payload). Each action type
// chooses the types of the first four; the payload is the same for all.
template <class A>
concept Action = requires(const A& action) {
    action.module();
    action.subject();
    action.verb();
    action.object();
    { action.payload() } -> std::convertible_to<std::optional<Payload>>;
};

template <Action A>
auto moduleSubjectVerb(const A& action)
{
    return std::tuple(action.module(), action.subject(), action.verb());
}

template <Action A>
auto moduleSubjectVerbObject(const A& action)
{
    return std::tuple(action.module(), action.subject(), action.verb(), action.object());
}

// Any action carried as a plain record of its five parts.
template <class ModuleType, class Subject, class Verb, class Object>
class AnyAction {
public:
    AnyAction(ModuleType module, Subject subject, Verb verb, Object object, std::optional<Payload> payload)
        : module_(std::move(module)), subject_(std::move(subject)), verb_(std::move(verb)), object_(std::move(object)),
          payload_(std::move(payload))
    {
    }
    template <Action A>
    explicit AnyAction(const A& action)
        : AnyAction(action.module(), action.subject(), action.verb(), action.object(), action.payload())
    {
    }

    const ModuleType& module() const { return module_; }
    const Subject& subject() const { return subject_; }
    const Verb& verb() const { return verb_; }
    const Object& object() const { return object_; }
    const std::optional<Payload>& payload() const { return payload_; }

    friend bool operator==(const AnyAction&, const AnyAction&) = default;

private:
    ModuleType module_;
    Subject subject_;
    Verb verb_;
    Object object_;
    std::optional<Payload> payload_;
};

template <Action A>
AnyAction(const A& action) -> AnyAction<std::decay_t<decltype(action.module())>, std::decay_t<decltype(action.subject())>,
                                        std::decay_t<decltype(action.verb())>, std::decay_t<decltype(action.object())>>;
