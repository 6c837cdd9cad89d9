#pragma once

#include <map>
#include <string>

// An error in the form that alerts and logs show: a domain naming where it comes from, a code
// within the domain and named texts, the description among them.
struct DomainError {
    std::string domain;
    int code = 0;
    std::map<std::string, std::string> userInfo;

    // The text under localizedDescriptionKey; empty when there is none.
    std::string localizedDescription() const;
};

namespace errorinfokeys {
inline constexpr const char* localizedDescription = "localizedDescription";
// The textual form of the error that caused this one.
inline constexpr const char* underlyingError = "underlyingError";
} // namespace errorinfokeys
