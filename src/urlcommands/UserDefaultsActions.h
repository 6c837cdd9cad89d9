#pragma once

#include "urlcommands/ActionParser.h"
#include "urlcommands/StringAction.h"

#include "settings/SettingsStore.h"

#include <concepts>
#include <variant>

// Changes the settings: the preference commands as actions of their own.
template <class A>
concept UserDefaultsApplicable = requires(const A& action, SettingsStore& defaults) { action.apply(defaults); };

// The values the settings store holds as they are: booleans, integers up to 64 bits (unsigned
// ones below 64 bits, which fit), floating-point numbers as doubles, and text.
template <class T>
concept PrimitiveUserDefaultsValue =
    std::same_as<T, bool> || (std::integral<T> && (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t))) ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

template <class T>
struct IsOptionalUserDefaultsValue : std::false_type {};
template <PrimitiveUserDefaultsValue T>
struct IsOptionalUserDefaultsValue<std::optional<T>> : std::true_type {};

// A value a ChangeDefaults action can store: a primitive value, or an optional one, which
// writes nothing when absent.
template <class T>
concept UserDefaultsValue = PrimitiveUserDefaultsValue<T> || IsOptionalUserDefaultsValue<T>::value;

template <PrimitiveUserDefaultsValue T>
void storeUserDefaultsValue(SettingsStore& defaults, const std::string& key, const T& value)
{
    if constexpr (std::same_as<T, bool> || std::same_as<T, std::string>)
        defaults.setValue(key, value);
    else if constexpr (std::integral<T>)
        defaults.setValue(key, std::int64_t(value));
    else
        defaults.setValue(key, double(value));
}

template <PrimitiveUserDefaultsValue T>
void storeUserDefaultsValue(SettingsStore& defaults, const std::string& key, const std::optional<T>& value)
{
    if (value)
        storeUserDefaultsValue(defaults, key, *value);
}

// preference/<key>/set/<value>
template <UserDefaultsValue Value>
class ChangeDefaults {
public:
    ChangeDefaults(std::string key, Value value) : key_(std::move(key)), value_(std::move(value)) {}

    const Module& module() const { return Module::preference(); }
    const std::string& subject() const { return key_; }
    std::string verb() const { return "set"; }
    const Value& object() const { return value_; }
    std::optional<Payload> payload() const { return std::nullopt; }

    void apply(SettingsStore& defaults) const { storeUserDefaultsValue(defaults, key_, value_); }

    friend bool operator==(const ChangeDefaults&, const ChangeDefaults&) = default;

private:
    std::string key_;
    Value value_;
};

// preference/<key>/delete
class DeleteDefaults {
public:
    explicit DeleteDefaults(std::string key) : key_(std::move(key)) {}

    const Module& module() const { return Module::preference(); }
    const std::string& subject() const { return key_; }
    std::string verb() const { return "delete"; }
    std::monostate object() const { return {}; }
    std::optional<Payload> payload() const { return std::nullopt; }

    void apply(SettingsStore& defaults) const { defaults.removeValue(key_); }

    friend bool operator==(const DeleteDefaults&, const DeleteDefaults&) = default;

private:
    std::string key_;
};

// Accepts the preference module with the verb "delete", in any case; the key is the subject
// lower-cased, so a key with capitals cannot be deleted this way.
struct DeleteDefaultsParser {
    using Input = StringAction;
    using Output = DeleteDefaults;

    DeleteDefaults parse(const StringAction& action) const;
};

static_assert(ActionParser<DeleteDefaultsParser>);
static_assert(UserDefaultsApplicable<DeleteDefaults>);
