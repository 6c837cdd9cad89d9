#pragma once

#include "interaction/RoutesWindows.h"
#include "settings/AppSettings.h"
#include "sheets/ExportOptionPickers.h"

class TableDocument;

// The dialogs the window's event handler asks a document for - the copy commands' option
// sheets, with their copy button, and the resize dialog - shown window-modal on the document's
// window, and opening the document's file in the desktop's program for it. Without a window
// nothing is shown and no callback is heard.
class DocumentWindowRoutes : public RoutesWindows, public OpensFileExternally {
public:
    DocumentWindowRoutes(TableDocument& document, AppSettings settings);

    void pickLatexVariant(Callback<LatexRenderOptions> callback) override;
    void pickHTMLOptions(Callback<HTMLRenderOptions> callback) override;
    void pickJSONOptions(Callback<JSONRenderOptions> callback) override;
    void pickMarkdownVariant(MarkdownTableVariant initialVariant, Callback<SerializerRenderOptions::Markdown> callback) override;
    void pickTableSize(const TableSize& initialSize, Callback<TableSize> callback) override;
    void openFileWithDefaultEditor() override;

private:
    TableDocument& document_;
    PickHTMLOptions html_;
    PickJSONOptions json_;
    PickLatexVariant latex_;
    PickMarkdownVariant markdown_;
};
