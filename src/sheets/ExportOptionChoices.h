#pragma once

#include "export/HTMLRenderOptions.h"
#include "export/JSONRenderOptions.h"
#include "export/LatexRenderOptions.h"
#include "model/MarkdownTableVariant.h"
#include "settings/AppSettings.h"
#include "sheets/ExportAction.h"

#include <optional>
#include <string>

// What the option sheets report when confirmed, as their controls showed it, and how each
// choice becomes the render options of its format. A cancelled sheet reports no choice.

struct HTMLOptionsChoice {
    bool includeCaption = false;
    bool includeHead = false;
    bool useCustomColumnPrefix = false;
    // As typed: not trimmed, possibly empty, kept also when the custom prefix is off.
    std::string customHeaderPrefix;
    bool includeAlternatingRowStyles = false;
};

struct LatexOptionsChoice {
    bool includeCaption = false;
    bool includeLabel = false;
    bool center = false;
    bool boldHeaders = false;
};

struct JSONOptionsChoice {
    bool prettyPrinted = false;
};

// Every box off gives the empty set, which is a choice and not a cancel.
HTMLRenderOptions renderOptions(const HTMLOptionsChoice& choice);
LatexRenderOptions renderOptions(const LatexOptionsChoice& choice);
JSONRenderOptions renderOptions(const JSONOptionsChoice& choice);

// The Markdown sheet's choice, which the sheet reports as it is.
struct MarkdownVariantChoice {
    MarkdownTableVariant variant;
    bool includeCaption = true;
    bool includePadding = true;

    friend bool operator==(const MarkdownVariantChoice&, const MarkdownVariantChoice&) = default;
};

// The pipe styles of the Markdown sheet's pop-up, by the tag of their item.
enum class MarkdownPipeStyle { surroundingPipes = 1, leadingPipe = 2, trailingPipe = 3, noPipes = 4 };

// The style preselected for a table's variant: a table without a variant of its own is
// written with both pipes, so it preselects them too.
MarkdownPipeStyle presetPipeStyle(MarkdownTableVariant initialVariant);
// The variant of an item tag; none for a tag that is no style.
std::optional<MarkdownTableVariant> variantOfPipeStyleTag(int tag);

enum class ExportFormat { html, json, latex, markdown };

// The confirming button's title: "Copy HTML", "Save HTML File", ...
std::string confirmButtonTitle(ExportFormat format, ExportAction action);

// The HTML sheet's example of a data cell's opening tag, as the renderer will write it: with
// the custom prefix on, the typed prefix, or else the stored override as the renderer filters
// it, or else "col".
std::string prefixExample(bool useCustomPrefix, const std::string& typedPrefix, const AppSettings& settings);
