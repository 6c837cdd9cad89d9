#include "DocumentFilesTestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

namespace fs = std::filesystem;

// The documents ask through the real dialogs, opened without a nested event loop.
class Dialogs : public DocumentFilesTest {
protected:
    DocumentEnvironment dialogEnvironment()
    {
        DocumentEnvironment environment = this->environment();
        DocumentEnvironment withDialogs{environment.shell, dialogs, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells};
        withDialogs.knownFiles = environment.knownFiles;
        return withDialogs;
    }
    std::unique_ptr<TableDocument> shownDocument(const fs::path& path, const std::string& typeName)
    {
        auto document = std::make_unique<TableDocument>(dialogEnvironment());
        document->read(path, typeName);
        giveWindow(*document).showWindow();
        return document;
    }

    DialogsAskUser dialogs;
};

TEST_F(Dialogs, SaveAsThroughTheFileDialogKeepsTheDocumentsType)
{
    auto document = shownDocument(file("sales.csv", "item,qty\npens,3\n"), "public.csv");
    EXPECT_FALSE(savedAsAtOnce(*document)) << "the dialog answers later";
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("Delimited Text")) << dialog->selectedNameFilter().toStdString();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Typed as the user would, into the focused name field of the active dialog.
    QApplication::setActiveWindow(dialog);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "sales2");
    // Goes with the document's window, so it cannot fire in a later test.
    QTimer::singleShot(200, document->windowForSheet(), [] {
        if (auto* box = shownDialog<QMessageBox>()) {
            ADD_FAILURE() << "the dialog asked: " << box->text().toStdString();
            box->reject();
        }
    });
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document->fileURL(), folder() / "sales2.csv");
    EXPECT_EQ(fileBytes(folder() / "sales2.csv"), "item,qty\npens,3\n");
    EXPECT_FALSE(fs::exists(folder() / "sales2.md"));
    EXPECT_EQ(document->documentType(), DocumentType::csv);
}

// Whether the window tells that its file holds no table.
bool showsNoTableNotice(QWidget& window)
{
    const auto labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->isVisible() && label->text().startsWith("This file holds no table yet");
    });
}

// Ctrl+O on a window, then in the real Open dialog: the filter `filterStepsDown` below the first
// chosen with the arrow key, the path typed into the name field, Return.
void openThroughTheDialog(QWidget& window, int filterStepsDown, const QString& path)
{
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr) << "Ctrl+O shows the Open dialog";
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("Markdown")) << dialog->selectedNameFilter().toStdString();
    QApplication::setActiveWindow(dialog);
    auto* filters = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(filters, nullptr);
    filters->setFocus();
    for (int step = 0; step < filterStepsDown; ++step)
        QTest::keyClick(filters, Qt::Key_Down);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDialog<QFileDialog>(), nullptr) << "Return opened the file";
}

// The Open dialog's filter narrows the files it lists, no more: a file chosen under any filter
// opens as what its name says it is, and is saved as that again.
TEST_F(Dialogs, TheOpenDialogReadsAFileAsWhatItIsWhateverTheFilter)
{
    const fs::path rows = file("rows.csv", "item,qty\npens,3\n");
    const std::string noteText = "# Note\n\n| a | b |\n|---|---|\n| 1 | 2 |\n";
    const fs::path note = file("note.md", noteText);
    DocumentController controller(dialogEnvironment(), nullptr);
    controller.newDocument();
    QWidget& untitled = *controller.documents().front()->windowForSheet();

    // Under the first filter, "Markdown".
    openThroughTheDialog(untitled, 0, QString::fromStdString(rows.string()));
    TableDocument* table = controller.documentForFile(rows);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->documentType(), DocumentType::csv);
    EXPECT_EQ(cellText(*table, 2, 1), "3");
    EXPECT_FALSE(showsNoTableNotice(*table->windowForSheet()));

    // Under "Delimited Text".
    openThroughTheDialog(untitled, 1, QString::fromStdString(note.string()));
    TableDocument* notes = controller.documentForFile(note);
    ASSERT_NE(notes, nullptr);
    ASSERT_EQ(notes->documentType(), DocumentType::markdown);
    EXPECT_EQ(cellText(*notes, 2, 1), "2");
    changeCell(*notes, 2, 1, "5");
    settle();
    EXPECT_TRUE(savedAtOnce(*notes));
    EXPECT_EQ(fileBytes(note), "# Note\n\n| a | b |\n|---|---|\n| 1 | 5 |\n");
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

// Types the name into the focused name field of the save dialog and presses Return. Should the
// dialog ask whether to replace a file, the question is answered with `answer`: its text, or
// empty when it did not ask.
std::string typeNameAndReturn(QFileDialog& dialog, const QString& typed, QMessageBox::StandardButton answer)
{
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    EXPECT_NE(name, nullptr);
    if (!name)
        return {};
    QApplication::setActiveWindow(&dialog);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, typed);
    std::string asked;
    // The question runs its own event loop inside the dialog's Return: answered from there.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->button(answer)) {
                asked = box->text().toStdString();
                box->button(answer)->click();
            }
    });
    poll.start(10);
    QTest::keyClick(name, Qt::Key_Return);
    poll.stop();
    QCoreApplication::processEvents();
    return asked;
}

// A name typed without its extension is written with one: the question before replacing a
// file is asked for that name, in the dialog's own words, and No keeps the file and the dialog.
TEST_F(Dialogs, SaveAsAsksBeforeReplacingTheFileABareNameWillBeWrittenAs)
{
    const std::string table = "| a |\n|---|\n| 1 |\n";
    auto document = shownDocument(file("sales.md", table), "net.daringfireball.markdown");
    file("one.md", "keep me\n");
    document->saveAs();
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(typeNameAndReturn(*dialog, "one", QMessageBox::No), "one.md already exists.\nDo you want to replace it?");
    EXPECT_EQ(shownDialog<QFileDialog>(), dialog) << "No leaves the dialog open";
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "one.md") << "showing the name it would write";
    EXPECT_EQ(fileBytes(folder() / "one.md"), "keep me\n");
    EXPECT_FALSE(fs::exists(folder() / "one"));
    EXPECT_EQ(document->fileURL(), folder() / "sales.md");

    // Yes replaces it, and the document is that file now.
    EXPECT_EQ(typeNameAndReturn(*dialog, "one", QMessageBox::Yes), "one.md already exists.\nDo you want to replace it?");
    EXPECT_EQ(shownDialog<QFileDialog>(), nullptr);
    EXPECT_EQ(document->fileURL(), folder() / "one.md");
    EXPECT_EQ(fileBytes(folder() / "one.md"), table);
    EXPECT_TRUE(alerts.alerts.empty());
}

// Tab-separated text saved under a bare name stays tab-separated: a .tsv file with tabs.
TEST_F(Dialogs, ATabSeparatedDocumentSavedUnderABareNameIsTSV)
{
    auto document = shownDocument(file("data.tsv", "a\tb\n1\t2\n"), "public.csv");
    document->saveAs();
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(typeNameAndReturn(*dialog, "copy", QMessageBox::No), "");
    EXPECT_EQ(document->fileURL(), folder() / "copy.tsv");
    EXPECT_EQ(fileBytes(folder() / "copy.tsv"), "a\tb\n1\t2\n");
    EXPECT_FALSE(fs::exists(folder() / "copy.csv"));
}

// Through the dialogs: the export suggests a name of its own; the document's own name, even
// once the replace question is answered Yes, writes nothing and says why.
TEST_F(Dialogs, ExportOverTheDocumentsOwnFileIsRefused)
{
    const std::string notes = "Text\n\n| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n";
    auto document = shownDocument(file("notes.md", notes), "net.daringfireball.markdown");
    document->exportCopy();
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Export") << "titled for exporting, not for saving";
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "notes copy.md");
    EXPECT_EQ(typeNameAndReturn(*dialog, "notes", QMessageBox::Yes),
              "notes.md already exists.\nDo you want to replace it?");
    auto* refusal = shownDialog<QMessageBox>();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->windowTitle(), "The table wasn\u2019t exported to \u201Cnotes.md\u201D.");
    EXPECT_EQ(refusal->defaultButton()->text(), "OK");
    refusal->defaultButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes(folder() / "notes.md"), notes);
    EXPECT_EQ(folderEntries(folder()), std::vector<std::string>{"notes.md"});
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(Dialogs, AQuestionIsAnsweredAfterItReturnsAndItsWindowIsTitledWithItsText)
{
    auto document = shownDocument(file("t.csv", "a\n1\n"), "public.csv");
    changeCell(*document, 1, 1, "2");
    settle();
    document->openFileWithDefaultEditor();
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "File Has Unsaved Changes");
    EXPECT_TRUE(urls.urls.empty());
    // The autosave waits for the answer.
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(fileBytes(folder() / "t.csv"), "a\n1\n");
    box->buttons().at(1)->click(); // "Continue Without Saving"
    QCoreApplication::processEvents();
    EXPECT_EQ(urls.urls.size(), 1u);
    EXPECT_TRUE(document->autosaveScheduled());
}

TEST_F(Dialogs, TheMarkdownTableNotFoundAlertHasItsTextAsTitle)
{
    DocumentController controller(dialogEnvironment(), nullptr);
    EXPECT_EQ(controller.newDocumentFromMarkdown("no table here"), nullptr);
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Markdown Table Not Found");
    box->buttons().at(0)->click();
    QCoreApplication::processEvents();
}

// A file's name may look like markup or hold the title's modified mark: the alert shows it as
// written, in its title, its message and its details.
TEST_F(Dialogs, AnAlertShowsItsTextsAsWritten)
{
    const std::string title = "The file \u201C<b>R&D[*]</b>.csv\u201D couldn\u2019t be opened.";
    const std::string details = "The file /tmp/<i>R&amp;D[*].csv cannot be opened: No such file or directory";
    std::optional<std::size_t> answer;
    dialogs.ask({DocumentAlert::Style::warning, title, details, {"OK"}, 0}, nullptr,
                [&](std::optional<std::size_t> button) { answer = button; });
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->windowHandle(), nullptr);
    EXPECT_EQ(box->windowHandle()->title().toStdString(), title);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text().toStdString(), title);
    auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(informative->textFormat(), Qt::PlainText);
    EXPECT_EQ(informative->text().toStdString(), details);
    box->buttons().at(0)->click();
    EXPECT_EQ(answer, std::optional<std::size_t>(0));
}

TEST_F(Dialogs, AFailedSaveShowsOneAlertWithOKAsDefault)
{
    fs::create_directory(folder() / "gone");
    auto document = shownDocument(file("gone/sales.csv", "a\n1\n"), "public.csv");
    fs::remove_all(folder() / "gone");
    changeCell(*document, 1, 1, "2");
    settle();
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_FALSE(autosavedAtOnce(*document));
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            ++shown;
            EXPECT_EQ(box->windowTitle(), "The document \u201Csales.csv\u201D couldn\u2019t be saved.");
            EXPECT_EQ(box->defaultButton()->text(), "OK");
        }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(Dialogs, CtrlShiftSOpensSaveAsAndClosingAnEditedDocumentAsksWithoutANestedLoop)
{
    DocumentController controller(dialogEnvironment(), nullptr);
    controller.newDocument();
    TableDocument* document = controller.documents().back().get();
    changeCell(*document, 1, 1, "x");
    settle();
    QWidget* window = document->windowForSheet();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    auto* dialog = shownDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr) << "Ctrl+Shift+S shows the Save As dialog";
    dialog->reject();
    QCoreApplication::processEvents();

    // Closing returns at once with the question up; "Don't Save" then closes the window.
    EXPECT_FALSE(document->close());
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(controller.documents().size(), 1u);
    box->buttons().at(1)->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(controller.documents().empty());
}

} // namespace
