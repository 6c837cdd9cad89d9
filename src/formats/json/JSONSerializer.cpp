#include "formats/json/JSONSerializer.h"

#include "formats/json/JSONKeptObjects.h"
#include "formats/json/JSONTableText.h"

namespace json {

std::string JSONSerializer::serialize(const Document& document, TextEncoding) const
{
    const std::optional<EditableTableRef> table = document.selectedTable();
    return table ? tableText(table->table(), traits_) : std::string();
}

void JSONSerializer::write(const Document& document, LineEnds lineEnds, TextOutput& out) const
{
    if (const std::optional<EditableTableRef> table = document.selectedTable())
        writeTableText(table->table(), traits_, out, lineEnds);
    else
        out.finish();
}

void JSONSerializer::writeKeepingSource(const Document& document, LineEnds lineEnds, TextOutput& out) const
{
    const std::optional<EditableTableRef> table = document.selectedTable();
    if (!table || !writeTableTextKeepingSource(table->table(), out))
        write(document, lineEnds, out);
}

TextEncoding JSONSerializer::fileEncoding(const Document& document, TextEncoding documentEncoding)
{
    const bool hasByteOrderMark = documentEncoding != TextEncoding::utf8 && documentEncoding != TextEncoding::windows1252;
    const std::optional<EditableTableRef> table = document.selectedTable();
    const bool readFromJSON = table && std::dynamic_pointer_cast<const JSONTableMetadata>(table->metadata()) != nullptr;
    return hasByteOrderMark && readFromJSON ? documentEncoding : TextEncoding::utf8;
}

} // namespace json
