#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QueryItem {
    std::string name;
    // Absent when the item has no "=".
    std::optional<std::string> value;

    friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

// A URL split into the parts URL commands read, each percent-decoded ("+" stays "+").
// Made by parse(), which takes the URL apart in one pass over the text.
struct URLComponents {
    std::string scheme;
    // Absent when the URL has no "//" authority or its host is empty.
    std::optional<std::string> host;
    // The path split at "/", empty pieces dropped, each piece decoded on its own (so an encoded
    // "%2F" stays inside its piece).
    std::vector<std::string> pathComponents;
    // Absent when the URL has no "?"; the items in URL order, an empty query giving none.
    std::optional<std::vector<QueryItem>> queryItems;

    // None when the text is no URL: it has no scheme, holds a space or a control character,
    // a "%" not followed by two hexadecimal digits, a port that is not a number or an
    // unclosed "[" host, or a part that does not decode to UTF-8.
    static std::optional<URLComponents> parse(std::string_view text);
};
