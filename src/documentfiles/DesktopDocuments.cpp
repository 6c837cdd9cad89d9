#include "documentfiles/DesktopDocuments.h"

#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentController.h"
#include "formats/Pasteboard.h"
#include "shell/DesktopURLOpener.h"
#include "window/ClipboardPasteboard.h"
#include "window/TableCellFontSizeController.h"

namespace {

// Owns what the controller is lent.
class DesktopDocuments : public OpensDocuments {
public:
    DesktopDocuments(ShellServices services, std::function<void(QMainWindow&)> prepareWindow)
        : cellFontSize_(services.settings),
          controller_(DocumentEnvironment{std::move(services), asks_, urls_, cellFontSize_}, std::move(prepareWindow)) {}

    void openDocument(const std::string& path) override { controller_.openDocument(path); }
    void newDocument() override { controller_.newDocument(); }
    void tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed) override
    {
        controller_.tellFilesNotOpened(message, std::move(closed));
    }
    bool isDocumentOpen(const std::filesystem::path& file) const override { return controller_.isDocumentOpen(file); }
    void openDocumentSelecting(const std::string& path, const URLSchemeBasedSelection& selection) override
    {
        controller_.openDocumentSelecting(path, selection);
    }
    void closeAllDocuments(std::function<void(bool allClosed)> done) override { controller_.closeAllDocuments(std::move(done)); }
    void showWhatClosingWaitsFor() override { controller_.showWhatClosingWaitsFor(); }
    bool hasUnsavedEdits() const override { return controller_.hasUnsavedEdits(); }
    void reopenUnfinishedSaves() override { controller_.reopenUnfinishedSaves(); }

private:
    DialogsAskUser asks_;
    DesktopURLOpener urls_;
    // One cell font size for every window, kept in the application's settings.
    TableCellFontSizeController cellFontSize_;
    DocumentController controller_;
};

} // namespace

std::unique_ptr<OpensDocuments> makeDesktopDocuments(ShellServices services,
                                                     std::function<void(QMainWindow&)> prepareWindow)
{
    // What the core copies and pastes without a pasteboard of its own goes through the desktop's
    // clipboard too, so it reaches other programs and comes from them.
    setGeneralPasteboard(std::make_shared<ClipboardPasteboard>());
    return std::make_unique<DesktopDocuments>(std::move(services), std::move(prepareWindow));
}
