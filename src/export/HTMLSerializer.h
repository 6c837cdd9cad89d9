#pragma once

#include "export/HTMLRenderOptions.h"
#include "formats/TextEncoding.h"
#include "formats/TextOutput.h"
#include "model/Document.h"
#include "model/Table.h"
#include "settings/AppSettings.h"

#include <optional>
#include <string>
#include <vector>

// Writes the selected table of a document as a complete HTML page, for HTML files.
class HTMLSerializer {
public:
    // The settings give the row backgrounds and the stored column prefix.
    HTMLSerializer(bool renderCompleteDocument, std::optional<HTMLRenderOptions> renderOptions, AppSettings settings)
        : renderCompleteDocument(renderCompleteDocument), renderOptions(std::move(renderOptions)),
          settings(std::move(settings))
    {
    }

    // The lines of the table element, rendered with the options or, without any, with the head
    // only; no lines without a table.
    std::vector<std::string> serializeTable(const Table* table) const;
    // The page around the selected table: "<!DOCTYPE html>", "<html>", the charset the page's
    // bytes are written in ("utf-8" or "windows-1252"; none for UTF-16 and UTF-32, which the
    // file's byte-order mark declares), the table's lines and "</html>"; only the selected table
    // of a document with several. The caller turns the text into bytes in `encoding`.
    std::string serializeDocument(const Document& document, TextEncoding encoding) const;
    // The same page appended to out, handed on block by block as it grows.
    void write(const Document& document, TextEncoding encoding, TextOutput& out) const;

    // The page is always complete; the flag is kept for the exporter that sets it.
    bool renderCompleteDocument;
    std::optional<HTMLRenderOptions> renderOptions;
    AppSettings settings;
};
