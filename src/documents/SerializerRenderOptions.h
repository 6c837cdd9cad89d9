#pragma once

#include "export/HTMLRenderOptions.h"
#include "export/LatexRenderOptions.h"
#include "model/MarkdownTableVariant.h"
#include "model/TableMetadata.h"

#include <stdexcept>
#include <variant>

// The choice an export option sheet ended with. Exporters take it as an optional value: none
// means that no sheet was shown (saving).
class SerializerRenderOptions {
public:
    struct Markdown {
        MarkdownTableVariant variant;
        bool includeCaption = true;
        bool includePadding = true;
    };
    struct CSV {};

    // Options of another format than the exporter's.
    class Error : public std::runtime_error {
    public:
        enum class Case { typeMismatch };
        static Error typeMismatch() { return Error(Case::typeMismatch); }
        Case errorCase() const { return case_; }

    private:
        explicit Error(Case errorCase)
            : std::runtime_error("The export options do not belong to the file format"), case_(errorCase) {}
        Case case_;
    };

    static SerializerRenderOptions markdown(MarkdownTableVariant variant, bool includeCaption, bool includePadding)
    {
        return SerializerRenderOptions(Markdown{variant, includeCaption, includePadding});
    }
    static SerializerRenderOptions latex(LatexRenderOptions options) { return SerializerRenderOptions(options); }
    static SerializerRenderOptions html(HTMLRenderOptions options) { return SerializerRenderOptions(std::move(options)); }
    static SerializerRenderOptions json(JSONTraits traits) { return SerializerRenderOptions(traits); }
    static SerializerRenderOptions csv() { return SerializerRenderOptions(CSV{}); }

    // The options of each case, or null for the other cases.
    const Markdown* markdownOptions() const { return std::get_if<Markdown>(&value_); }
    const LatexRenderOptions* latexOptions() const { return std::get_if<LatexRenderOptions>(&value_); }
    const HTMLRenderOptions* htmlOptions() const { return std::get_if<HTMLRenderOptions>(&value_); }
    const JSONTraits* jsonTraits() const { return std::get_if<JSONTraits>(&value_); }
    bool isCSV() const { return std::holds_alternative<CSV>(value_); }

private:
    using Value = std::variant<Markdown, LatexRenderOptions, HTMLRenderOptions, JSONTraits, CSV>;
    explicit SerializerRenderOptions(Value value) : value_(std::move(value)) {}

    Value value_;
};
