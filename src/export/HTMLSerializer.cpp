#include "export/HTMLSerializer.h"

#include "export/HTMLElement.h"
#include "export/HTMLRenderer.h"

#include <string_view>

std::vector<std::string> HTMLSerializer::serializeTable(const Table* table) const
{
    if (!table)
        return {};
    return HTMLRenderer(*table, renderOptions.value_or(HTMLRenderOptions::includeHead()), settings).render();
}

namespace {

// A page may not name UTF-16 or UTF-32: the byte-order mark declares them.
std::optional<std::string_view> declaredCharset(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
    case TextEncoding::utf8WithByteOrderMark: return "utf-8";
    case TextEncoding::windows1252: return "windows-1252";
    case TextEncoding::utf16LittleEndian:
    case TextEncoding::utf16BigEndian:
    case TextEncoding::utf32LittleEndian:
    case TextEncoding::utf32BigEndian: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::string HTMLSerializer::serializeDocument(const Document& document, TextEncoding encoding) const
{
    TextOutput out;
    write(document, encoding, out);
    return std::move(out.text);
}

void HTMLSerializer::write(const Document& document, TextEncoding encoding, TextOutput& out) const
{
    HTMLDocument::appendOpening(out.text, declaredCharset(encoding));
    // The table text is filtered already: no empty line, no break at either end.
    if (const std::optional<EditableTableRef> selected = document.selectedTable())
        HTMLRenderer(selected->table(), renderOptions.value_or(HTMLRenderOptions::includeHead()), settings).write(out);
    out.text += HTMLDocument::closing;
    out.pieceDone();
}
