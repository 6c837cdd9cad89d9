#pragma once

#include "documents/ExportsDocument.h"
#include "formats/CSVSerializer.h"
#include "settings/AppSettings.h"

#include <optional>

// The exporter of each document type. Each checks the render options first, then writes the
// text in the configuration's encoding (JSON and LaTeX in the encoding their readers take).

// The whole document: its text parts and every table, or its single table. Without options the
// columns are padded as the "AlignPipesMarkdown" setting says. The lines are joined with the
// configuration's line end; the text parts of a Markdown file carry its own last line end, and a
// single table gets one when the configuration says so.
class MarkdownDocumentExporting : public ExportsDocument {
public:
    explicit MarkdownDocumentExporting(AppSettings settings) : settings_(std::move(settings)) {}
    void write(const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const override;

private:
    AppSettings settings_;
};

// The selected table with the configuration's delimiter and line ends, whatever the options;
// nothing without a table.
class CSVDocumentExporting : public ExportsDocument {
public:
    void write(const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const override;
    const CSVSerializer& serializer() const;

private:
    mutable std::optional<CSVSerializer> serializer_;
};

// A complete LaTeX document of the selected table, always in UTF-8.
class LatexDocumentExporting : public ExportsDocument {
public:
    void write(const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const override;
};

// A complete HTML page of the selected table, its row backgrounds and column prefix from the
// settings.
class HTMLDocumentExporting : public ExportsDocument {
public:
    explicit HTMLDocumentExporting(AppSettings settings) : settings_(std::move(settings)) {}
    void write(const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const override;

private:
    AppSettings settings_;
};

// The selected table, pretty-printed as the JSON options say, else as the table was read, else
// compact; options of another format are ignored. Written in UTF-8 without a byte-order mark,
// except that a table read from JSON with a byte-order mark keeps its encoding.
class JSONDocumentExporting : public ExportsDocument {
public:
    void write(const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const override;
};
