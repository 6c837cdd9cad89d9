#pragma once

#include "formats/json/JSONObject.h"

#include <cstdint>
#include <string>

namespace json::testing_support {

inline JSONMember member(std::string key, std::int64_t value) { return {std::move(key), JSONScalar::makeInt(value)}; }

inline JSONMember member(std::string key, const char* value)
{
    return {std::move(key), JSONScalar::makeString(value)};
}

inline JSONMember member(std::string key, JSONScalar value) { return {std::move(key), std::move(value)}; }

} // namespace json::testing_support
