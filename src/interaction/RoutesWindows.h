#pragma once

#include "documents/SerializerRenderOptions.h"
#include "export/HTMLRenderOptions.h"
#include "export/JSONRenderOptions.h"
#include "export/LatexRenderOptions.h"
#include "model/TableSize.h"

#include <functional>
#include <optional>

// The dialogs a document shows on its window for the event handler: the option sheets of the
// copy commands (with their copy button) and the resize dialog. Each request returns at once;
// the callback hears the choice once, or none when the dialog was cancelled. A document
// without a window shows nothing and never calls back. Main thread only.
class RoutesWindows {
public:
    template <class Choice> using Callback = std::function<void(std::optional<Choice>)>;

    virtual ~RoutesWindows() = default;

    virtual void pickLatexVariant(Callback<LatexRenderOptions> callback) = 0;
    virtual void pickHTMLOptions(Callback<HTMLRenderOptions> callback) = 0;
    virtual void pickJSONOptions(Callback<JSONRenderOptions> callback) = 0;
    // `initialVariant`: the pipe style the sheet preselects, the table's own.
    virtual void pickMarkdownVariant(MarkdownTableVariant initialVariant,
                                     Callback<SerializerRenderOptions::Markdown> callback) = 0;
    virtual void pickTableSize(const TableSize& initialSize, Callback<TableSize> callback) = 0;
};

// Opens the document's file in the desktop's default program for it (saving first where the
// file is not up to date).
class OpensFileExternally {
public:
    virtual ~OpensFileExternally() = default;
    virtual void openFileWithDefaultEditor() = 0;
};
