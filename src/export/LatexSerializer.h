#pragma once

#include "export/LatexRenderOptions.h"
#include "formats/TextEncoding.h"
#include "formats/TextOutput.h"
#include "model/Document.h"

#include <optional>
#include <string>

// Writes the selected table of a document as a complete LaTeX article, for LaTeX files.
class LatexSerializer {
public:
    LatexSerializer(bool renderCompleteDocument, std::optional<LatexRenderOptions> renderOptions)
        : renderCompleteDocument(renderCompleteDocument), renderOptions(renderOptions)
    {
    }

    // The article around the selected table rendered with the options, or with all four
    // without any; an empty body without a table. The caller turns the text into bytes.
    std::string serializeDocument(const Document& document, TextEncoding encoding) const;
    // The same article appended to out, handed on block by block as it grows.
    void write(const Document& document, TextOutput& out) const;

    // The encoding a LaTeX file is written in, whatever the document was read in: pdflatex reads
    // UTF-8 (a byte-order mark or not); a Windows-1252 or UTF-16 file does not compile.
    static constexpr TextEncoding fileEncoding = TextEncoding::utf8;

    // The document is always complete; the flag is kept for the exporter that sets it.
    bool renderCompleteDocument;
    std::optional<LatexRenderOptions> renderOptions;
};
