#include "formats/json/JSONSerializer.h"

#include "formats/json/JSONTableText.h"

namespace json {

std::string JSONSerializer::serialize(const Document& document, TextEncoding) const
{
    const std::optional<EditableTable> table = document.selectedTable();
    return table ? tableText(table->table(), traits_) : std::string();
}

} // namespace json
