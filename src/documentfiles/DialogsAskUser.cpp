#include "documentfiles/AsksUser.h"

#include "documentfiles/WhoHasTheKeyboard.h"
#include "shell/TextAsWritten.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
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

// Asks before replacing the file a name will be written as, not only the file named: when an
// extension is to be added, it is added to the name field first and the dialog's own question
// is asked for that name - No leaves the dialog open, the name showing what would be written.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, std::vector<FileFilter> filters,
                   std::function<std::filesystem::path(const ChosenFile&)> nameWritten)
        : QFileDialog(parent), filters_(std::move(filters)), nameWritten_(std::move(nameWritten))
    {
    }

    void accept() override
    {
        completeName();
        QFileDialog::accept();
    }

private:
    void completeName()
    {
        const QStringList files = selectedFiles();
        if (!nameWritten_ || files.size() != 1 || QFileInfo(files.front()).isDir())
            return;
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const std::string named = files.front().toStdString();
        const std::string written =
            nameWritten_(ChosenFile{named, typeNameOfFilter(filters_, selectedNameFilter())}).string();
        if (name && written.size() > named.size() && written.starts_with(named))
            name->setText(name->text() + QString::fromStdString(written.substr(named.size())));
    }

    std::vector<FileFilter> filters_;
    std::function<std::filesystem::path(const ChosenFile&)> nameWritten_;
};

// Escape closes the message box without any of its buttons, where the box itself would pick one
// or ignore the key.
class EscapeClosesWithoutChoice : public QObject {
public:
    explicit EscapeClosesWithoutChoice(QMessageBox* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            box_->reject();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMessageBox* box_;
};

// Shows the dialog without a nested event loop; `finished` hears its result once, and the
// dialog goes afterwards. On a document window it carries the window's Close and Quit, which wait
// for it (DialogsOnWindow). One put up `onItsOwn` waits for the user to be in its window
// (WhoHasTheKeyboard).
void openDialog(QDialog* dialog, QWidget* window, std::function<void(int result)> finished, bool onItsOwn = false)
{
    if (window)
        dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, finished = std::move(finished)](int result) {
        dialog->deleteLater();
        finished(result);
    });
    if (onItsOwn && window)
        WhoHasTheKeyboard::showOnItsOwn(*dialog, *window);
    else
        dialog->open();
}

} // namespace

void DialogsAskUser::ask(const DocumentAlert& alert, QWidget* window, Answered answered)
{
    auto* box = new QMessageBox(window);
    box->setIcon(alert.style == DocumentAlert::Style::warning ? QMessageBox::Warning : QMessageBox::Information);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(windowTitleAsWritten(QString::fromStdString(alert.messageText)));
    box->setText(QString::fromStdString(alert.messageText));
    setInformativeTextAsWritten(*box, QString::fromStdString(alert.informativeText));
    std::vector<QPushButton*> buttons;
    for (const std::string& title : alert.buttons)
        buttons.push_back(box->addButton(QString::fromStdString(title), QMessageBox::ActionRole));
    if (!buttons.empty())
        box->setDefaultButton(buttons.front());
    // Without an escape button Escape does nothing, rather than pick whatever Qt guesses.
    box->setEscapeButton(alert.escapeButton && *alert.escapeButton < buttons.size()
                             ? static_cast<QAbstractButton*>(buttons[*alert.escapeButton])
                             : nullptr);
    if (alert.escapeCloses && !alert.escapeButton)
        box->installEventFilter(new EscapeClosesWithoutChoice(box));
    openDialog(
        box, window,
        [box, buttons, answered = std::move(answered)](int) {
            std::optional<std::size_t> chosen;
            for (std::size_t index = 0; index < buttons.size(); ++index)
                if (box->clickedButton() == buttons[index])
                    chosen = index;
            if (answered)
                answered(chosen);
        },
        alert.shownOnItsOwn);
}

void DialogsAskUser::chooseSaveLocation(QWidget* window, const SaveLocationRequest& request, SaveLocationChosen chosen)
{
    auto* dialog = new SaveFileDialog(window, request.filters, request.nameWritten);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.title.empty())
        dialog->setWindowTitle(QString::fromStdString(request.title));
    dialog->setNameFilters(filterTexts(request.filters));
    for (const FileFilter& filter : request.filters)
        if (filter.typeName == request.selectedTypeName)
            dialog->selectNameFilter(QString::fromStdString(filterText(filter)));
    const std::filesystem::path& suggestedPath = request.suggestedPath;
    if (!suggestedPath.empty()) {
        if (suggestedPath.has_parent_path())
            dialog->setDirectory(QString::fromStdString(suggestedPath.parent_path().string()));
        dialog->selectFile(QString::fromStdString(suggestedPath.filename().string()));
    }
    openDialog(dialog, window, [dialog, filters = request.filters, chosen = std::move(chosen)](int result) {
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return chosen(std::nullopt);
        chosen(ChosenFile{dialog->selectedFiles().front().toStdString(),
                          typeNameOfFilter(filters, dialog->selectedNameFilter())});
    });
}

void DialogsAskUser::chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters, FilesChosen chosen)
{
    auto* dialog = new QFileDialog(window);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    QStringList texts = filterTexts(filters);
    texts << QObject::tr("All Files (*)");
    dialog->setNameFilters(texts);
    openDialog(dialog, window, [dialog, filters, chosen = std::move(chosen)](int result) {
        if (result != QDialog::Accepted)
            return chosen({});
        const std::string typeName = typeNameOfFilter(filters, dialog->selectedNameFilter());
        std::vector<ChosenFile> files;
        for (const QString& file : dialog->selectedFiles())
            files.push_back({file.toStdString(), typeName});
        chosen(std::move(files));
    });
}
