#pragma once

#include "documents/DocumentType.h"
#include "interaction/RoutesWindows.h"
#include "settings/AppSettings.h"
#include "sheets/ExportOptionPickers.h"

class DocumentWindowBinding;
class TableDocument;

// The dialogs the window's event handler and the document's export ask for - the option
// sheets, the resize dialog - shown window-modal on the document's window, and opening the
// document's file in the desktop's program for it. One picker per format serves both the copy
// commands and the export; each sheet, as every dialog on the window, carries the window's Close
// and Quit (DialogsOnWindow). Without a window nothing is shown and no callback is heard.
class DocumentWindowRoutes : public RoutesWindows, public OpensFileExternally {
public:
    DocumentWindowRoutes(TableDocument& document, DocumentWindowBinding& window, AppSettings settings);

    // The copy commands' sheets, with their copy button.
    void pickLatexVariant(Callback<LatexRenderOptions> callback) override;
    void pickHTMLOptions(Callback<HTMLRenderOptions> callback) override;
    void pickJSONOptions(Callback<JSONRenderOptions> callback) override;
    void pickMarkdownVariant(MarkdownTableVariant initialVariant, Callback<SerializerRenderOptions::Markdown> callback) override;
    void pickTableSize(const TableSize& initialSize, Callback<TableSize> callback) override;
    void openFileWithDefaultEditor() override;

    // The options of a write in `type`: the format's sheet with the button of `action` (the
    // Markdown sheet preselecting `initialVariant`), its choice handed on as the exporters take
    // it. CSV/TSV has no options: the completion hears them at once, with or without a window.
    void askForRenderOptions(DocumentType type, ExportAction action, MarkdownTableVariant initialVariant,
                             Callback<SerializerRenderOptions> completion);

private:
    void showLatexSheet(ExportAction action, Callback<LatexRenderOptions> callback);
    void showHTMLSheet(ExportAction action, Callback<HTMLRenderOptions> callback);
    void showJSONSheet(ExportAction action, Callback<JSONRenderOptions> callback);
    void showMarkdownSheet(ExportAction action, MarkdownTableVariant initialVariant,
                             Callback<SerializerRenderOptions::Markdown> callback);

    TableDocument& document_;
    DocumentWindowBinding& window_;
    PickHTMLOptions html_;
    PickJSONOptions json_;
    PickLatexVariant latex_;
    PickMarkdownVariant markdown_;
};
