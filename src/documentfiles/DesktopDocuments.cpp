#include "documentfiles/DesktopDocuments.h"

#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentController.h"
#include "shell/DesktopURLOpener.h"

namespace {

// Owns what the controller is lent.
class DesktopDocuments : public OpensDocuments {
public:
    DesktopDocuments(ShellServices services, std::function<void(QMainWindow&)> prepareWindow)
        : controller_(DocumentEnvironment{std::move(services), asks_, urls_}, std::move(prepareWindow))
    {
    }

    void openDocument(const std::string& path) override { controller_.openDocument(path); }
    void newDocument() override { controller_.newDocument(); }

private:
    DialogsAskUser asks_;
    DesktopURLOpener urls_;
    DocumentController controller_;
};

} // namespace

std::unique_ptr<OpensDocuments> makeDesktopDocuments(ShellServices services,
                                                     std::function<void(QMainWindow&)> prepareWindow)
{
    return std::make_unique<DesktopDocuments>(std::move(services), std::move(prepareWindow));
}
