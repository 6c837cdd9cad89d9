#pragma once

#include <string>
#include <string_view>

// The part of the program a URL command addresses: the URL's host. The name is always
// lower-case; making a module lower-cases the given name.
class Module {
public:
    explicit Module(std::string_view name);

    const std::string& name() const { return name_; }

    static const Module& preference();
    static const Module& app();

    friend bool operator==(const Module&, const Module&) = default;

private:
    std::string name_;
};
