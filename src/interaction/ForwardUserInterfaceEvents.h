#pragma once

#include "interaction/HandlesUserInterfaceEvents.h"

// Stands in for the document's event handler in a window's views and controllers, which are
// made before the document hands its handler to the window. Calls made while there is no
// handler are dropped.
class ForwardUserInterfaceEvents : public HandlesUserInterfaceEvents {
public:
    // Not owned.
    void setHandler(HandlesUserInterfaceEvents* handler) { handler_ = handler; }
    HandlesUserInterfaceEvents* handler() const { return handler_; }

    void openFileWithDefaultEditor() override { forward(&HandlesUserInterfaceEvents::openFileWithDefaultEditor); }
    void copyColumn(Index column) override { forward(&HandlesUserInterfaceEvents::copyColumn, column); }
    void copyRow(Index row) override { forward(&HandlesUserInterfaceEvents::copyRow, row); }
    void copySelection(const CellSelection& cell) override { forward(&HandlesUserInterfaceEvents::copySelection, cell); }
    void copyTable() override { forward(&HandlesUserInterfaceEvents::copyTable); }
    void copyTableAsLatex() override { forward(&HandlesUserInterfaceEvents::copyTableAsLatex); }
    void copyTableAsMarkdown() override { forward(&HandlesUserInterfaceEvents::copyTableAsMarkdown); }
    void copyTableAsTabular() override { forward(&HandlesUserInterfaceEvents::copyTableAsTabular); }
    void copyTableAsHTML() override { forward(&HandlesUserInterfaceEvents::copyTableAsHTML); }
    void copyTableAsJSON() override { forward(&HandlesUserInterfaceEvents::copyTableAsJSON); }
    void pasteToReplaceTable() override { forward(&HandlesUserInterfaceEvents::pasteToReplaceTable); }
    void paste(const CellSelection& cell) override { forward(&HandlesUserInterfaceEvents::paste, cell); }
    void resizeTable() override { forward(&HandlesUserInterfaceEvents::resizeTable); }
    void prune() override { forward(&HandlesUserInterfaceEvents::prune); }

private:
    template <class... Parameters, class... Arguments>
    void forward(void (HandlesUserInterfaceEvents::*operation)(Parameters...), Arguments&&... arguments)
    {
        if (handler_)
            (handler_->*operation)(std::forward<Arguments>(arguments)...);
    }

    HandlesUserInterfaceEvents* handler_ = nullptr;
};
