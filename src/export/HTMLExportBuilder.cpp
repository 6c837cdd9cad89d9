#include "export/HTMLExportBuilder.h"

#include "export/HTMLElement.h"
#include "export/HTMLExportDefaults.h"
#include "export/HTMLStyleRules.h"
#include "export/HTMLTable.h"
#include "export/HTMLTableBody.h"
#include "model/Version.h"

#include <cctype>

std::string randomUUIDText()
{
    std::string text = Version().identifierText();
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

HTMLExportBuilder::HTMLExportBuilder(const AppSettings& settings)
    : configuration_{oddRowBackground(settings), evenRowBackground(settings)}
{
}

HTMLExportBuilder HTMLExportBuilder::caption(std::optional<std::string> escapedCaption) const
{
    HTMLExportBuilder copy = *this;
    copy.content_.caption = std::move(escapedCaption);
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::includeHead(bool include) const
{
    HTMLExportBuilder copy = *this;
    copy.includeHead_ = include;
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::alignments(const std::vector<Alignment>& columnAlignments) const
{
    HTMLExportBuilder copy = *this;
    copy.content_.alignments.reset();
    if (!columnAlignments.empty()) {
        copy.content_.alignments.emplace();
        for (Alignment alignment : columnAlignments)
            copy.content_.alignments->emplace_back(cssTextAlign(alignment));
    }
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::alternatingRowStyles(bool alternate) const
{
    HTMLExportBuilder copy = *this;
    copy.content_.alternatingRowStyles = alternate;
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::tableID(std::optional<std::string> id) const
{
    HTMLExportBuilder copy = *this;
    copy.content_.tableID = std::move(id);
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::tableBody(const HTMLTableBody& body) const
{
    HTMLExportBuilder copy = tableHead(body);
    copy.content_.body = body.body().string;
    return copy;
}

HTMLExportBuilder HTMLExportBuilder::tableHead(const HTMLTableBody& body) const
{
    HTMLExportBuilder copy = *this;
    copy.content_.head.reset();
    if (body.table.hasHeadings())
        copy.content_.head = HTMLTable::Head(HTMLTable::Row(body.headerCells()).string).string;
    return copy;
}

std::string HTMLExportBuilder::styles(const std::vector<std::string>& columnAlignments, std::string_view className) const
{
    return HTMLStyleRules{std::string(className), columnAlignments, content_.alternatingRowStyles,
                          configuration_.oddRowBackground, configuration_.evenRowBackground}
        .text();
}

std::string HTMLExportBuilder::className() const
{
    return "table-" + (content_.tableID ? *content_.tableID : randomUUIDText());
}

std::string HTMLExportBuilder::styleBlock(std::string_view className) const
{
    return content_.alignments ? Styles(styles(*content_.alignments, className)).string : "";
}

namespace {

std::string_view part(const std::optional<std::string>& text) { return text ? std::string_view(*text) : ""; }

} // namespace

std::string HTMLExportBuilder::table() const
{
    const std::string name = className();
    const std::string style = styleBlock(name);
    return HTMLTable(name, content_.caption, {style, includeHead_ ? part(content_.head) : "", part(content_.body)})
        .string;
}

void HTMLExportBuilder::writeTable(TextOutput& out, const HTMLTableBody& body) const
{
    const std::string name = className();
    const std::string style = styleBlock(name);
    const std::vector<std::string> attributes = body.columnAttributes();
    HTMLTable::write(out, name, content_.caption, {style, includeHead_ ? part(content_.head) : ""},
                     body.table.tableSize().rows.value,
                     [&](std::uint64_t first, std::uint64_t last, std::string& text) {
                         body.appendRows(first, last, attributes, text);
                     });
}
