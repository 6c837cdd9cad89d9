#include "shell/DocumentURLOpener.h"

#include "shell/DocumentWindows.h"
#include "shell/OpenedDialog.h"
#include "shell/TextAsWritten.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

bool DocumentURLOpener::isOpen(const std::filesystem::path& file) const { return documents_.isDocumentOpen(file); }

void DocumentURLOpener::confirm(const std::string& question, Answered answered)
{
    if (confirm_)
        confirm_(question, std::move(answered));
    else
        answered(false);
}

void DocumentURLOpener::open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection)
{
    documents_.openDocumentSelecting(file.string(), selection);
}

void DocumentURLOpener::refuse(const std::filesystem::path& file)
{
    if (refuse_)
        refuse_(file);
}

void confirmOpenRequestInMessageBox(const std::string& question, URLDocumentOpener::Answered answered)
{
    // The sentence as the message, the file's name and folder below it.
    const auto details = question.find("\n\n");
    auto* box = new QMessageBox(QMessageBox::Question, QApplication::applicationDisplayName(),
                                QString::fromStdString(question.substr(0, details)));
    box->setTextFormat(Qt::PlainText);
    if (details != std::string::npos)
        setInformativeTextAsWritten(*box, QString::fromStdString(question.substr(details + 2)));
    QPushButton* open = box->addButton(QObject::tr("&Open"), QMessageBox::AcceptRole);
    QPushButton* refuse = box->addButton(QObject::tr("&Don\u2019t Open"), QMessageBox::RejectRole);
    box->setDefaultButton(refuse);
    box->setEscapeButton(refuse);
    openDialog(
        box, [box, open, answered] { answered(box->clickedButton() == open); }, [answered] { answered(false); });
}
