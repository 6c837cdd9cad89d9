#pragma once

#include <cctype>
#include <string>

// A readable case description as a GoogleTest parameter name: letters and digits, the rest as '_'.
inline std::string testCaseName(const std::string& description)
{
    std::string name;
    for (char ch : description)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}
