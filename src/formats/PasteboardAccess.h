#pragma once

#include "formats/Pasteboard.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads the texts that paste commands take from a pasteboard. Only the first item is ever read.
class PasteboardAccess {
public:
    // Reads the general pasteboard installed at the time of each call.
    PasteboardAccess() = default;
    explicit PasteboardAccess(std::shared_ptr<Pasteboard> pasteboard) : pasteboard_(std::move(pasteboard)) {}

    static const std::string& plainTextType();
    static const std::string& tabularTextType();

    // The first item's tab-separated text; else its plain text when that looks tabular; else none.
    std::optional<std::string> tabularText() const;
    // The first item's plain text, or none.
    std::optional<std::string> plainText() const;
    // True when the text holds a tab, a line feed or a carriage return.
    static bool isTabular(std::string_view text);

private:
    std::optional<std::string> firstItemString(const std::string& type) const;

    std::shared_ptr<Pasteboard> pasteboard_;
};
