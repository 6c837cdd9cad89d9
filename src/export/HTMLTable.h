#pragma once

#include "export/HTMLElement.h"
#include "formats/ParallelRowText.h"
#include "formats/TextOutput.h"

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

    // The same element appended to out, with the leading parts followed by a body whose rows
    // (rowCount of them) `renderRows` writes a block at a time, on several threads for a long
    // table; each row it writes is a row element as HTMLTableBody::appendRows writes it.
    static void write(TextOutput& out, std::string_view className, const std::optional<std::string>& caption,
                      std::initializer_list<std::string_view> leadingParts, std::uint64_t rowCount,
                      const ParallelRowText::Render& renderRows);
};
