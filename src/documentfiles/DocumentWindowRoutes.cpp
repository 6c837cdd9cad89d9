#include "documentfiles/DocumentWindowRoutes.h"

#include "documentfiles/TableDocument.h"

DocumentWindowRoutes::DocumentWindowRoutes(TableDocument& document, AppSettings settings)
    : document_(document), html_(settings), markdown_(settings)
{
}

void DocumentWindowRoutes::pickLatexVariant(Callback<LatexRenderOptions> callback)
{
    if (QWidget* window = document_.windowForSheet())
        latex_.pickVariant(window, ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickHTMLOptions(Callback<HTMLRenderOptions> callback)
{
    if (QWidget* window = document_.windowForSheet())
        html_.pickOptions(window, ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickJSONOptions(Callback<JSONRenderOptions> callback)
{
    if (QWidget* window = document_.windowForSheet())
        json_.pickOptions(window, ExportAction::copy, std::move(callback));
}

void DocumentWindowRoutes::pickMarkdownVariant(MarkdownTableVariant initialVariant,
                                               Callback<SerializerRenderOptions::Markdown> callback)
{
    QWidget* window = document_.windowForSheet();
    if (!window)
        return;
    markdown_.pickVariant(window, ExportAction::copy, initialVariant,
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
    if (document_.windowForSheet())
        document_.pickTableSize(initialSize, std::move(callback));
}

void DocumentWindowRoutes::openFileWithDefaultEditor() { document_.openFileWithDefaultEditor(); }
