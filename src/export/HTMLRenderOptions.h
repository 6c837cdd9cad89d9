#pragma once

#include "export/RenderOptionSet.h"

#include <string>

// What the HTML output holds, and the class prefix of data cells. The set operations work on
// the bits and give values with an empty prefix, so a prefix survives only in a value made with
// it and not combined afterwards; equality ignores the prefix.
//
// The members are functions because useCustomColumnPrefix also takes a prefix.
struct HTMLRenderOptions : RenderOptionSet<HTMLRenderOptions> {
    // Empty: the stored default prefix applies.
    std::string customColumnPrefix;

    HTMLRenderOptions() = default;
    explicit HTMLRenderOptions(std::int64_t bits, std::string prefix = {})
        : RenderOptionSet(bits), customColumnPrefix(std::move(prefix))
    {
    }

    // Write the head with the header cells (when the table has a text heading).
    static HTMLRenderOptions includeHead() { return HTMLRenderOptions(1); }
    // Write the caption line (when the table has a caption).
    static HTMLRenderOptions includeCaption() { return HTMLRenderOptions(2); }
    // Give every data cell a class built from the prefix and the column heading.
    static HTMLRenderOptions useCustomColumnPrefix(std::string prefix = {}) { return HTMLRenderOptions(4, std::move(prefix)); }
    // Add the odd and even row backgrounds to the style block.
    static HTMLRenderOptions alternatingRowStyles() { return HTMLRenderOptions(8); }
};
