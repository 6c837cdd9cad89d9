#pragma once

#include "export/HTMLRenderOptions.h"
#include "export/JSONRenderOptions.h"
#include "export/LatexRenderOptions.h"
#include "model/MarkdownTableVariant.h"
#include "settings/AppSettings.h"
#include "sheets/ExportAction.h"
#include "sheets/ExportOptionChoices.h"
#include "sheets/PickHTMLOptionsWindowController.h"
#include "sheets/PickJSONOptionsWindowController.h"
#include "sheets/PickLatexVariantWindowController.h"
#include "sheets/PickMarkdownVariantWindowController.h"

#include <QPointer>

#include <functional>
#include <optional>

// The option sheets as the documents and the copy commands ask for them: one picker per
// format, kept by its caller. Every request shows a fresh sheet, window-modal on the given
// window (application-modal without one), and returns at once; the callback hears the render
// options once the user confirms, or none when they cancel - the caller then writes, copies
// and shows nothing. A request made while a sheet is up cancels that sheet first, so each
// callback is heard once. A picker destroyed with its sheet up (or a sheet destroyed with its
// window) drops the callback unheard. Main thread only.
template <class Sheet>
class SheetPicker {
public:
    SheetPicker() = default;
    SheetPicker(const SheetPicker&) = delete;
    SheetPicker& operator=(const SheetPicker&) = delete;
    ~SheetPicker() { delete sheet_.data(); }

    // The sheet of the request in flight, or null.
    Sheet* sheet() const { return sheet_; }

protected:
    // Shows the sheet, which the picker owns from now on; `answer` is called with the sheet
    // when it was confirmed and with null when it was cancelled.
    void present(Sheet* sheet, std::function<void(Sheet* confirmed)> answer)
    {
        if (sheet_)
            sheet_->reject();
        sheet_ = sheet;
        sheet->setAnswerHandler([this, sheet, answer = std::move(answer)](bool confirmed) {
            if (sheet_ == sheet)
                sheet_ = nullptr;
            sheet->deleteLater();
            answer(confirmed ? sheet : nullptr);
        });
        sheet->open();
    }

private:
    QPointer<Sheet> sheet_;
};

class PickHTMLOptions : public SheetPicker<PickHTMLOptionsWindowController> {
public:
    explicit PickHTMLOptions(AppSettings settings) : settings_(std::move(settings)) {}
    void pickOptions(QWidget* window, ExportAction action, std::function<void(std::optional<HTMLRenderOptions>)> callback);

private:
    AppSettings settings_;
};

class PickJSONOptions : public SheetPicker<PickJSONOptionsWindowController> {
public:
    void pickOptions(QWidget* window, ExportAction action, std::function<void(std::optional<JSONRenderOptions>)> callback);
};

class PickLatexVariant : public SheetPicker<PickLatexVariantWindowController> {
public:
    void pickVariant(QWidget* window, ExportAction action, std::function<void(std::optional<LatexRenderOptions>)> callback);
};

// Preselects the style of `initialVariant` (the selected table's) and the padding of
// "AlignPipesMarkdown".
class PickMarkdownVariant : public SheetPicker<PickMarkdownVariantWindowController> {
public:
    explicit PickMarkdownVariant(AppSettings settings) : settings_(std::move(settings)) {}
    void pickVariant(QWidget* window, ExportAction action, MarkdownTableVariant initialVariant,
                     std::function<void(std::optional<MarkdownVariantChoice>)> callback);

private:
    AppSettings settings_;
};
