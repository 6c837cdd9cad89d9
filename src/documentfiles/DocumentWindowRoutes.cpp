#include "documentfiles/DocumentWindowRoutes.h"

#include "documentfiles/DocumentWindowBinding.h"
#include "documentfiles/TableDocument.h"

namespace {

// A sheet's callback that hands its choice on to `completion` in the exporters' form.
template <class Choice>
RoutesWindows::Callback<Choice> handedOnAs(RoutesWindows::Callback<SerializerRenderOptions> completion,
                                           SerializerRenderOptions (*wrap)(const Choice&))
{
    return [completion = std::move(completion), wrap](std::optional<Choice> choice) {
        completion(choice ? std::optional<SerializerRenderOptions>(wrap(*choice)) : std::nullopt);
    };
}

SerializerRenderOptions markdownOptions(const SerializerRenderOptions::Markdown& choice)
{
    return SerializerRenderOptions::markdown(choice.variant, choice.includeCaption, choice.includePadding);
}

SerializerRenderOptions latexOptions(const LatexRenderOptions& options) { return SerializerRenderOptions::latex(options); }

SerializerRenderOptions htmlOptions(const HTMLRenderOptions& options) { return SerializerRenderOptions::html(options); }

SerializerRenderOptions jsonOptions(const JSONRenderOptions& options)
{
    return SerializerRenderOptions::json(JSONTraits{options.contains(JSONRenderOptions::prettyPrinted)});
}

} // namespace

DocumentWindowRoutes::DocumentWindowRoutes(TableDocument& document, DocumentWindowBinding& window, AppSettings settings)
    : document_(document), window_(window), html_(settings), markdown_(settings)
{
}

void DocumentWindowRoutes::pickLatexVariant(Callback<LatexRenderOptions> callback)
{
    showLatexSheet(ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickHTMLOptions(Callback<HTMLRenderOptions> callback)
{
    showHTMLSheet(ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickJSONOptions(Callback<JSONRenderOptions> callback)
{
    showJSONSheet(ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickMarkdownVariant(MarkdownTableVariant initialVariant,
                                               Callback<SerializerRenderOptions::Markdown> callback)
{
    showMarkdownSheet(ExportAction::copy, initialVariant, std::move(callback));
}

void DocumentWindowRoutes::askForRenderOptions(DocumentType type, ExportAction action, MarkdownTableVariant initialVariant,
                                               Callback<SerializerRenderOptions> completion)
{
    switch (type) {
    case DocumentType::csv: completion(SerializerRenderOptions::csv()); return;
    case DocumentType::markdown:
        showMarkdownSheet(action, initialVariant, handedOnAs(std::move(completion), &markdownOptions));
        return;
    case DocumentType::latex: showLatexSheet(action, handedOnAs(std::move(completion), &latexOptions)); return;
    case DocumentType::html: showHTMLSheet(action, handedOnAs(std::move(completion), &htmlOptions)); return;
    case DocumentType::json: showJSONSheet(action, handedOnAs(std::move(completion), &jsonOptions)); return;
    }
}

void DocumentWindowRoutes::showLatexSheet(ExportAction action, Callback<LatexRenderOptions> callback)
{
    QWidget* window = window_.windowForSheet();
    if (!window)
        return;
    latex_.pickVariant(window, action, std::move(callback));
}

void DocumentWindowRoutes::showHTMLSheet(ExportAction action, Callback<HTMLRenderOptions> callback)
{
    QWidget* window = window_.windowForSheet();
    if (!window)
        return;
    html_.pickOptions(window, action, std::move(callback));
}

void DocumentWindowRoutes::showJSONSheet(ExportAction action, Callback<JSONRenderOptions> callback)
{
    QWidget* window = window_.windowForSheet();
    if (!window)
        return;
    json_.pickOptions(window, action, std::move(callback));
}

void DocumentWindowRoutes::showMarkdownSheet(ExportAction action, MarkdownTableVariant initialVariant,
                                               Callback<SerializerRenderOptions::Markdown> callback)
{
    QWidget* window = window_.windowForSheet();
    if (!window)
        return;
    markdown_.pickVariant(window, action, initialVariant,
                          [callback = std::move(callback)](std::optional<MarkdownVariantChoice> choice) {
                              if (!choice) {
                                  callback(std::nullopt);
                                  return;
                              }
                              callback(SerializerRenderOptions::Markdown{choice->variant, choice->includeCaption,
                                                                         choice->includePadding});
                          });
}

void DocumentWindowRoutes::pickTableSize(const TableSize& initialSize, Callback<TableSize> callback)
{
    if (window_.windowForSheet())
        window_.pickTableSize(initialSize, std::move(callback));
}

void DocumentWindowRoutes::openFileWithDefaultEditor() { document_.openFileWithDefaultEditor(); }
