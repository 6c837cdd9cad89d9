#pragma once

#include "export/HTMLElement.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The table element and the element types of its parts.
struct HTMLTable : HTMLElement {
    using Head = HTMLTagElement<"thead", HTMLForm::block>;
    using Body = HTMLTagElement<"tbody", HTMLForm::block>;
    using Row = HTMLTagElement<"tr", HTMLForm::block>;
    using HeaderCell = HTMLTagElement<"th", HTMLForm::inlined>;
    using DataCell = HTMLTagElement<"td", HTMLForm::attributed>;

    HTMLTable() : HTMLElement{"table", {}} {}
    // The open tag with the class, the caption line when the caption is present and not
    // empty (the caller escapes it), the content's lines and "</table>", without empty lines
    // and without a line feed at the end.
    HTMLTable(std::string_view className, const std::optional<std::string>& caption, std::string_view content)
        : HTMLTable(className, caption, {content})
    {
    }
    // The same with the content given in parts, concatenated as they are.
    HTMLTable(std::string_view className, const std::optional<std::string>& caption,
              std::initializer_list<std::string_view> contentParts);
};
