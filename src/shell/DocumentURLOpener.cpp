#include "shell/DocumentURLOpener.h"

#include "shell/DocumentWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool DocumentURLOpener::isOpen(const std::filesystem::path& file) const { return documents_.isDocumentOpen(file); }

void DocumentURLOpener::open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection)
{
    documents_.openDocumentSelecting(file.string(), selection);
}

bool confirmOpenRequestInMessageBox(const std::string& question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), QString::fromStdString(question));
    box.setTextFormat(Qt::PlainText);
    QPushButton* open = box.addButton(QObject::tr("&Open"), QMessageBox::AcceptRole);
    QPushButton* refuse = box.addButton(QObject::tr("&Don\u2019t Open"), QMessageBox::RejectRole);
    box.setDefaultButton(refuse);
    box.setEscapeButton(refuse);
    box.exec();
    return box.clickedButton() == open;
}
