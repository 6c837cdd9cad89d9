#include "sheets/ExportOptionPickers.h"

namespace {

// Hands the callback the render options of a confirmed sheet's choice, or none.
template <class Sheet, class Options>
std::function<void(Sheet*)> handOnRenderOptions(std::function<void(std::optional<Options>)> callback)
{
    return [callback = std::move(callback)](Sheet* confirmed) {
        callback(confirmed ? std::optional<Options>(renderOptions(confirmed->choice())) : std::nullopt);
    };
}

} // namespace

void PickHTMLOptions::pickOptions(QWidget* window, ExportAction action,
                                  std::function<void(std::optional<HTMLRenderOptions>)> callback)
{
    auto* sheet = new PickHTMLOptionsWindowController(window, settings_);
    sheet->configureCopyButton(confirmButtonTitle(ExportFormat::html, action));
    sheet->updatePrefixControls();
    present(sheet, handOnRenderOptions<PickHTMLOptionsWindowController>(std::move(callback)));
}

void PickJSONOptions::pickOptions(QWidget* window, ExportAction action,
                                  std::function<void(std::optional<JSONRenderOptions>)> callback)
{
    auto* sheet = new PickJSONOptionsWindowController(window);
    sheet->configureCopyButton(confirmButtonTitle(ExportFormat::json, action));
    present(sheet, handOnRenderOptions<PickJSONOptionsWindowController>(std::move(callback)));
}

void PickLatexVariant::pickVariant(QWidget* window, ExportAction action,
                                   std::function<void(std::optional<LatexRenderOptions>)> callback)
{
    auto* sheet = new PickLatexVariantWindowController(window);
    sheet->configureCopyButton(confirmButtonTitle(ExportFormat::latex, action));
    present(sheet, handOnRenderOptions<PickLatexVariantWindowController>(std::move(callback)));
}

void PickMarkdownVariant::pickVariant(QWidget* window, ExportAction action, MarkdownTableVariant initialVariant,
                                      std::function<void(std::optional<MarkdownVariantChoice>)> callback)
{
    auto* sheet = new PickMarkdownVariantWindowController(window, settings_);
    sheet->configureCopyButton(confirmButtonTitle(ExportFormat::markdown, action));
    sheet->preset(presetPipeStyle(initialVariant));
    present(sheet, [callback = std::move(callback)](PickMarkdownVariantWindowController* confirmed) {
        callback(confirmed ? confirmed->choice() : std::nullopt);
    });
}
