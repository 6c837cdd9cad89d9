#pragma once

#include "model/Index.h"

#include <exception>
#include <string>
#include <string_view>

// Thrown when the action that would undo another cannot be formed; the message says why.
class TableActionInversionError : public std::exception {
public:
    explicit TableActionInversionError(std::string message) : message_(std::move(message)) {}

    // ".removeRow(7) inversion index out of bounds (5)": the action's case name, the index and
    // the count it exceeded, as plain numbers.
    static TableActionInversionError indexOutOfBounds(std::string_view caseName, Index index, std::uint64_t count)
    {
        return TableActionInversionError("." + std::string(caseName) + "(" + std::to_string(index.value)
                                         + ") inversion index out of bounds (" + std::to_string(count) + ")");
    }

    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
