#include "documentfiles/AsksUser.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

std::string filterText(const FileFilter& filter)
{
    std::string patterns;
    for (const std::string& extension : filter.extensions)
        patterns += (patterns.empty() ? "*." : " *.") + extension;
    return filter.description + " (" + patterns + ")";
}

namespace {

QStringList filterTexts(const std::vector<FileFilter>& filters)
{
    QStringList texts;
    for (const FileFilter& filter : filters)
        texts << QString::fromStdString(filterText(filter));
    return texts;
}

std::string typeNameOfFilter(const std::vector<FileFilter>& filters, const QString& chosen)
{
    for (const FileFilter& filter : filters)
        if (QString::fromStdString(filterText(filter)) == chosen)
            return filter.typeName;
    return {};
}

} // namespace

std::optional<std::size_t> DialogsAskUser::ask(const DocumentAlert& alert, QWidget* window)
{
    QMessageBox box(window);
    box.setIcon(alert.style == DocumentAlert::Style::warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(alert.messageText));
    box.setInformativeText(QString::fromStdString(alert.informativeText));
    if (window)
        box.setWindowModality(Qt::WindowModal);
    std::vector<QPushButton*> buttons;
    for (const std::string& title : alert.buttons)
        buttons.push_back(box.addButton(QString::fromStdString(title), QMessageBox::ActionRole));
    if (!buttons.empty())
        box.setDefaultButton(buttons.front());
    // Without an escape button Escape does nothing, rather than pick whatever Qt guesses.
    box.setEscapeButton(alert.escapeButton && *alert.escapeButton < buttons.size()
                            ? static_cast<QAbstractButton*>(buttons[*alert.escapeButton])
                            : nullptr);
    box.exec();
    for (std::size_t index = 0; index < buttons.size(); ++index)
        if (box.clickedButton() == buttons[index])
            return index;
    return std::nullopt;
}

std::optional<ChosenFile> DialogsAskUser::chooseSaveLocation(QWidget* window, const std::vector<FileFilter>& filters,
                                                             const std::filesystem::path& suggestedPath)
{
    QFileDialog dialog(window);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filterTexts(filters));
    if (!suggestedPath.empty()) {
        if (suggestedPath.has_parent_path())
            dialog.setDirectory(QString::fromStdString(suggestedPath.parent_path().string()));
        dialog.selectFile(QString::fromStdString(suggestedPath.filename().string()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile{dialog.selectedFiles().front().toStdString(), typeNameOfFilter(filters, dialog.selectedNameFilter())};
}

std::vector<ChosenFile> DialogsAskUser::chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters)
{
    QFileDialog dialog(window);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QStringList texts = filterTexts(filters);
    texts << QObject::tr("All Files (*)");
    dialog.setNameFilters(texts);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const std::string typeName = typeNameOfFilter(filters, dialog.selectedNameFilter());
    std::vector<ChosenFile> chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back({file.toStdString(), typeName});
    return chosen;
}
