#include "RunningApplication.h"
#include "TestCaseNames.h"

#include "sheets/OptionsSheet.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string prettyPens = "[\n  {\n    \"name\": \"Pens\",\n    \"qty\": \"3\"\n  }\n]\n";

// Two files open in their windows: stock.csv first, then other.csv.
class ExportSheetUp : public RunningApplication {
protected:
    ExportSheetUp()
    {
        stock = openInWindow("stock.csv", "name,qty\nPens,3\n");
        other = openInWindow("other.csv", "a\n1\n");
    }

    static OptionsSheet* sheetOn(QWidget* window)
    {
        if (window)
            for (OptionsSheet* sheet : window->findChildren<OptionsSheet*>())
                if (sheet->isVisible())
                    return sheet;
        return nullptr;
    }
    // Ctrl+E on stock.csv's window, the place chosen in the file dialog: its JSON sheet shows.
    QPointer<OptionsSheet> exportSheet()
    {
        questions.saveLocations = {ChosenFile{out, "public.json"}};
        activate(*stock);
        press(*stock, Qt::Key_E, Qt::ControlModifier);
        (void)QTest::qWaitFor([this] { return sheetOn(stock) != nullptr; }, 10'000);
        return sheetOn(stock);
    }
    // The window system's close request, as Qt hands it to a window it does not block.
    static void closeButton(QWidget& window)
    {
        QCloseEvent close;
        QCoreApplication::sendEvent(window.windowHandle(), &close);
    }
    TableDocument& stockDocument() const { return *opened->documents().front(); }

    QPointer<QMainWindow> stock;
    QPointer<QMainWindow> other;
    fs::path out = folder() / "out.json";
};

// How the sheet is answered, with a key on whatever holds the keyboard: Return confirms (the
// confirming button is the default), Escape cancels.
struct SheetAnswer {
    const char* name;
    Qt::Key key;
    bool confirms;
};

const SheetAnswer sheetAnswers[] = {{"return confirms", Qt::Key_Return, true}, {"escape cancels", Qt::Key_Escape, false}};

class QuitWithExportSheet : public ExportSheetUp, public ::testing::WithParamInterface<SheetAnswer> {};

TEST_P(QuitWithExportSheet, WaitsForTheSheetBroughtForwardAndGoesOnOrStopsWithItsAnswer)
{
    const SheetAnswer& c = GetParam();
    ASSERT_TRUE(stock && other);
    QPointer<OptionsSheet> sheet = exportSheet();
    ASSERT_TRUE(sheet);
    activate(*other);
    press(*other, Qt::Key_Q, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the quit closed the sheet";
    EXPECT_TRUE(stock && stock->isVisible());
    EXPECT_TRUE(other && other->isVisible()) << "the documents close in the order they were opened";
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(hasKeyboard(sheet)) << "the sheet is brought forward";
    // Ctrl+Q again, from the other window: the sheet comes forward again.
    activate(*other);
    press(*other, Qt::Key_Q, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(hasKeyboard(sheet)) << "a second quit leaves the sheet behind";
    QTest::keyClick(QGuiApplication::focusWindow(), c.key);
    if (c.confirms) {
        ASSERT_TRUE(QTest::qWaitFor([] { return windowsShown() == 0; }, 60'000)) << "the quit did not go on";
        EXPECT_EQ(fileBytes(out), prettyPens);
    } else {
        settle();
        settle();
        EXPECT_FALSE(sheet && sheet->isVisible());
        EXPECT_EQ(windowsShown(), 2u) << "Cancel in the sheet stops the quit";
        EXPECT_FALSE(fs::exists(out));
        // The quit ended there: a later one closes both.
        activate(*other);
        press(*other, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return windowsShown() == 0; }, 60'000));
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_TRUE(questions.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitWithExportSheet, ::testing::ValuesIn(sheetAnswers),
                         [](const auto& info) { return testCaseName(info.param.name); });

class CloseWithExportSheet : public ExportSheetUp, public ::testing::WithParamInterface<SheetAnswer> {};

TEST_P(CloseWithExportSheet, WaitsForTheSheetAsQuitDoes)
{
    const SheetAnswer& c = GetParam();
    ASSERT_TRUE(stock && other);
    QPointer<OptionsSheet> sheet = exportSheet();
    ASSERT_TRUE(sheet);
    closeButton(*stock);
    settle();
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the close closed the sheet";
    EXPECT_TRUE(stock && stock->isVisible());
    EXPECT_TRUE(hasKeyboard(sheet));
    QTest::keyClick(QGuiApplication::focusWindow(), c.key);
    if (c.confirms) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !stock || !stock->isVisible(); }, 60'000)) << "the close did not go on";
        EXPECT_EQ(fileBytes(out), prettyPens);
    } else {
        settle();
        settle();
        EXPECT_TRUE(stock && stock->isVisible()) << "the close is carried out after a Cancel";
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_TRUE(other && other->isVisible());
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWithExportSheet, ::testing::ValuesIn(sheetAnswers),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Typed into what has the keyboard: Ctrl+Q quits, the window's Close key closes stock.csv's window.
struct EndingKey {
    const char* name;
    bool quits;
};

const EndingKey endingKeys[] = {{"quit", true}, {"close", false}};

class EndingKeyTypedWithExportSheetUp : public ExportSheetUp, public ::testing::WithParamInterface<EndingKey> {
protected:
    void typeEndingKey() const
    {
        const QKeyCombination key = GetParam().quits ? QKeyCombination(Qt::CTRL | Qt::Key_Q) : windowCloseKey();
        QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    }
    // Once the sheet is confirmed: the windows the key closes are gone, stock.csv's or both.
    bool keyCarriedOut() const
    {
        const bool otherShown = other && other->isVisible();
        return (!stock || !stock->isVisible()) && otherShown != GetParam().quits;
    }
};

// Typed into the export's file dialog, and then into its option sheet: the key waits for each as
// the menu's command does, and acts once the sheet is confirmed and its file written.
TEST_P(EndingKeyTypedWithExportSheetUp, IntoTheExportsFileDialogOrSheetActsOnceTheSheetIsConfirmed)
{
    ASSERT_TRUE(stock && other);
    questions.fileDialogsShown = true;
    activate(*stock);
    press(*stock, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QFileDialog>() != nullptr; }, 10'000));
    QPointer<QFileDialog> dialog = shownDialog<QFileDialog>();
    ASSERT_TRUE(hasKeyboard(dialog));
    typeEndingKey();
    settle();
    ASSERT_TRUE(dialog && dialog->isVisible()) << "the key closed the file dialog";
    EXPECT_EQ(windowsShown(), 2u);
    // The place typed into the dialog's name field.
    for (const QString& filter : dialog->nameFilters())
        if (filter.startsWith(QStringLiteral("JSON")))
            dialog->selectNameFilter(filter);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(out.string()));
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sheetOn(stock) != nullptr; }, 10'000));
    QPointer<OptionsSheet> sheet = sheetOn(stock);
    ASSERT_TRUE(hasKeyboard(sheet));
    typeEndingKey();
    settle();
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the key closed the sheet";
    EXPECT_EQ(windowsShown(), 2u);
    EXPECT_FALSE(fs::exists(out));
    ASSERT_TRUE(hasKeyboard(sheet));
    QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyCarriedOut(); }, 60'000)) << "the key typed into the dialogs was dropped";
    EXPECT_EQ(fileBytes(out), prettyPens);
    EXPECT_TRUE(questions.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

// The same with the sheet alone (the place chosen without a dialog shown): the key typed into it
// acts once it is confirmed.
TEST_P(EndingKeyTypedWithExportSheetUp, IntoTheSheetActsOnceItIsConfirmed)
{
    ASSERT_TRUE(stock && other);
    QPointer<OptionsSheet> sheet = exportSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(hasKeyboard(sheet));
    typeEndingKey();
    settle();
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the key closed the sheet";
    EXPECT_EQ(windowsShown(), 2u);
    QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyCarriedOut(); }, 60'000)) << "the key typed into the sheet was dropped";
    EXPECT_EQ(fileBytes(out), prettyPens);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingKeyTypedWithExportSheetUp, ::testing::ValuesIn(endingKeys),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The file changes on disk under an edit while the sheet is up: the question comes over the
// sheet, and once it is answered the keys go to the sheet again.
TEST_F(ExportSheetUp, AfterAQuestionOverTheSheetTheKeyboardIsTheSheets)
{
    ASSERT_TRUE(stock);
    QPointer<OptionsSheet> sheet = exportSheet();
    ASSERT_TRUE(sheet);
    changeCell(stockDocument(), 1, 1, "Pencils");
    writeBytes(folder() / "stock.csv", "name,qty\nPens,30\n");
    stockDocument().checkFileOnDisk();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QMessageBox>() != nullptr; }, 60'000));
    QMessageBox* question = shownDialog<QMessageBox>();
    EXPECT_EQ(question->text().toStdString(), "Reload changed file?");
    // Return: Ignore File Changes, the default.
    QTest::keyClick(question->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(hasKeyboard(sheet)) << "the keyboard did not return to the sheet";
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fs::exists(out); }, 60'000));
    EXPECT_EQ(fileBytes(out), "[\n  {\n    \"name\": \"Pencils\",\n    \"qty\": \"3\"\n  }\n]\n");
}

// Quit waits for a question on the first document; Ctrl+Q again, from another window, brings the
// question forward again.
TEST_F(ExportSheetUp, ASecondQuitBringsTheQuestionItWaitsForForwardAgain)
{
    ASSERT_TRUE(stock && other);
    changeCell(stockDocument(), 1, 1, "Pencils");
    // In the first window, where the question shows at once.
    activate(*stock);
    writeBytes(folder() / "stock.csv", "name,qty\nPens,30\n");
    stockDocument().checkFileOnDisk();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QMessageBox>() != nullptr; }, 60'000));
    QPointer<QMessageBox> question = shownDialog<QMessageBox>();
    activate(*other);
    press(*other, Qt::Key_Q, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(hasKeyboard(question)) << "the quit brings the question forward";
    activate(*other);
    press(*other, Qt::Key_Q, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(hasKeyboard(question)) << "a second quit left the question behind";
    EXPECT_EQ(questions.alerts.size(), 1u) << "asked once";
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return windowsShown() == 0; }, 60'000)) << "the quit did not go on";
    EXPECT_EQ(fileBytes(folder() / "stock.csv"), "name,qty\nPencils,3\n");
}

} // namespace
