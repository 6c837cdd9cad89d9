#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "documentfiles/DimensionField.h"
#include "documentfiles/NewTableWizard.h"
#include "documentfiles/ResizeTableDialog.h"

#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::uint64_t maximum;
    std::optional<std::uint64_t> expected;
};

const ParseCase parseCases[] = {
    {"digits", "42", 100, 42},
    {"the maximum itself", "100", 100, 100},
    {"one above the maximum", "101", 100, std::nullopt},
    {"zero", "0", 100, 0},
    {"empty", "", 100, std::nullopt},
    {"minus sign", "-1", 100, std::nullopt},
    {"plus sign", "+1", 100, std::nullopt},
    {"letters", "1a", 100, std::nullopt},
    {"blank", " 1", 100, std::nullopt},
    {"far beyond 64 bits", "99999999999999999999999999", UINT64_MAX, std::nullopt},
    {"the largest 64-bit value", "18446744073709551615", UINT64_MAX, UINT64_MAX},
    {"one above 64 bits", "18446744073709551616", UINT64_MAX, std::nullopt},
    {"a digit above a maximum of one", "5", 1, std::nullopt},
};

class ParseDimension : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDimension, ReadsDigitsUpToTheBound)
{
    EXPECT_EQ(parseDimension(GetParam().text, GetParam().maximum), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseDimension, ::testing::ValuesIn(parseCases), [](const auto& info) { return testCaseName(info.param.name); });

TEST(ParseDimensionSweep, AgreesWithWideArithmetic)
{
    std::mt19937_64 random(12);
    for (int round = 0; round < 5000; ++round) {
        const std::uint64_t maximum = random() >> (random() % 64);
        std::string text;
        const int length = int(random() % 22) + 1;
        for (int i = 0; i < length; ++i)
            text += char('0' + random() % 10);
        unsigned __int128 wide = 0;
        bool tooLarge = false;
        for (char c : text) {
            wide = wide * 10 + unsigned(c - '0');
            tooLarge = tooLarge || wide > maximum;
        }
        const auto expected = tooLarge ? std::nullopt : std::optional<std::uint64_t>(std::uint64_t(wide));
        ASSERT_EQ(parseDimension(text, maximum), expected) << text << " up to " << maximum;
    }
}

TEST(DimensionFieldTest, EmptyOrZeroTurnsIntoOneAndNothingElseCanBeTyped)
{
    DimensionField field(1000);
    field.clear();
    EXPECT_EQ(field.text(), "1");
    field.setText("0");
    EXPECT_EQ(field.text(), "1");
    field.setText("12");
    QTest::keyClicks(&field, "x-");
    EXPECT_EQ(field.text(), "12");
    field.setText("999");
    field.end(false);
    QTest::keyClicks(&field, "9");
    EXPECT_EQ(field.text(), "999");
    EXPECT_EQ(field.value(), 999u);
}

using NewTables = DocumentFilesTest;

TEST_F(NewTables, TheWizardStartsWithThreeByFourTablesAndCreatesThem)
{
    NewTableWizard& wizard = documents().showNewTableWizard();
    EXPECT_EQ(wizard.columnsField().text(), "3");
    EXPECT_EQ(wizard.rowsField().text(), "4");
    EXPECT_TRUE(wizard.multipleTablesRadioButton().isChecked());
    wizard.createButton().click();
    ASSERT_EQ(documents().documents().size(), 1u);
    TableDocument& document = *documents().documents().back();
    const Document& created = document.store().state()->document;
    ASSERT_NE(created.tableSequence(), nullptr);
    EXPECT_EQ(created.selectedTable()->tableSize(), TableSize(3, 4));
    EXPECT_EQ(created.selectedTable()->markdownVariant(), MarkdownTableVariant::defaultVariant());
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(NewTables, TheSingleTableChoiceMakesASingleTableDocument)
{
    NewTableWizard& wizard = documents().showNewTableWizard();
    wizard.singleTableRadioButton().setChecked(true);
    wizard.columnsField().setText("2");
    wizard.createButton().click();
    const Document& created = documents().documents().back()->store().state()->document;
    EXPECT_NE(created.singleTable(), nullptr);
    EXPECT_EQ(created.selectedTable()->tableSize(), TableSize(2, 4));
}

TEST_F(NewTables, TheWizardsFieldsAreBounded)
{
    NewTableWizard& wizard = documents().showNewTableWizard();
    wizard.rowsField().setText(QString::number(NewTableWizard::maximumRows));
    wizard.rowsField().end(false);
    QTest::keyClicks(&wizard.rowsField(), "0");
    EXPECT_EQ(wizard.rowsField().value(), NewTableWizard::maximumRows);
    wizard.cancelButton().click();
    EXPECT_TRUE(documents().documents().empty());
    EXPECT_TRUE(asks.alerts.empty());
}

TEST_F(NewTables, MarkdownFromTheClipboardMakesADocument)
{
    QApplication::clipboard()->setText("before\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
    documents().newDocumentFromClipboard();
    ASSERT_EQ(documents().documents().size(), 1u);
    TableDocument& document = *documents().documents().back();
    EXPECT_EQ(document.displayName(), "Untitled");
    EXPECT_EQ(cellText(document, 2, 1), "2");
    EXPECT_FALSE(document.undoManager().canUndo());
}

TEST_F(NewTables, TextWithoutATableLeavesNoDocument)
{
    QApplication::clipboard()->setText("no table here");
    documents().newDocumentFromClipboard();
    EXPECT_TRUE(documents().documents().empty());
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "Markdown Table Not Found");
    EXPECT_EQ(asks.alerts[0].informativeText,
              "Your clipboard does not seem to contain recognizable Markdown table syntax. ");
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"Close"});
}

TEST_F(NewTables, AnEmptyClipboardDoesNothing)
{
    QApplication::clipboard()->clear();
    documents().newDocumentFromClipboard();
    EXPECT_TRUE(documents().documents().empty());
    EXPECT_TRUE(asks.alerts.empty());
}

struct ResizeCase {
    const char* name;
    TableSize initial;
    QString columns;
    QString rows;
    bool confirm;
    std::optional<TableSize> expected;
};

const ResizeCase resizeCases[] = {
    {"unchanged size is handed back", TableSize(3, 4), "3", "4", true, TableSize(3, 4)},
    {"new size", TableSize(3, 4), "5", "1", true, TableSize(5, 1)},
    {"a cleared field is one", TableSize(3, 4), "", "0", true, TableSize(1, 1)},
    {"cancel hands back nothing", TableSize(3, 4), "9", "9", false, std::nullopt},
    {"digits beyond the bound are not taken", TableSize(2, 2), "99999999", "2", true, TableSize(9999, 2)},
    {"a table larger than the bound keeps its size", TableSize(ResizeTableDialog::maximumColumns + 5, 2),
     QString::number(ResizeTableDialog::maximumColumns + 5), "2", true, TableSize(ResizeTableDialog::maximumColumns + 5, 2)},
};

// Replaces the field's text as a user would, key by key.
void typeInto(DimensionField& field, const QString& text)
{
    field.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Backspace);
    else
        QTest::keyClicks(&field, text);
}

class ResizeDialog : public DocumentFilesTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeDialog, HandsBackTheEnteredSize)
{
    const ResizeCase& c = GetParam();
    auto document = makeDocument();
    DocumentWindowBinding& window = giveWindow(*document);
    std::vector<std::optional<TableSize>> outcomes;
    window.pickTableSize(c.initial, [&](std::optional<TableSize> size) { outcomes.push_back(size); });
    ResizeTableDialog* dialog = window.resizeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->columnsField().value(), c.initial.columns.value);
    EXPECT_EQ(dialog->rowsField().value(), c.initial.rows.value);
    typeInto(dialog->columnsField(), c.columns);
    typeInto(dialog->rowsField(), c.rows);
    (c.confirm ? dialog->resizeButton() : dialog->cancelButton()).click();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.expected);
    settle();
    EXPECT_EQ(window.resizeDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeDialog, ::testing::ValuesIn(resizeCases), [](const auto& info) { return testCaseName(info.param.name); });

} // namespace

namespace {

enum class TypeChoice { tables, singleTable, none };

struct WizardCase {
    const char* name;
    QString columns;
    QString rows;
    TypeChoice type;
    // The size of the document asked for, or the message of the field without a usable value.
    std::optional<TableSize> created;
    std::string failure;
};

const WizardCase wizardCases[] = {
    {"a document of tables", "3", "4", TypeChoice::tables, TableSize(3, 4), ""},
    {"a single table", "2", "5", TypeChoice::singleTable, TableSize(2, 5), ""},
    {"zero columns and no rows are one each", "0", "", TypeChoice::tables, TableSize(1, 1), ""},
    {"no document type", "3", "4", TypeChoice::none, std::nullopt, "Invalid document type."},
};

void choose(NewTableWizard& wizard, TypeChoice type)
{
    switch (type) {
    case TypeChoice::tables:
        wizard.multipleTablesRadioButton().setChecked(true);
        break;
    case TypeChoice::singleTable:
        wizard.singleTableRadioButton().setChecked(true);
        break;
    case TypeChoice::none:
        // Not to be had by clicking; the wizard still refuses it.
        for (QRadioButton* button : {&wizard.multipleTablesRadioButton(), &wizard.singleTableRadioButton()}) {
            button->setAutoExclusive(false);
            button->setChecked(false);
        }
        break;
    }
}

class WizardSignals : public DocumentFilesTest, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(WizardSignals, CreateSignalsTheDescriptionOrTheFault)
{
    const WizardCase& c = GetParam();
    NewTableWizard& wizard = documents().showNewTableWizard();
    QSignalSpy requested(&wizard, &NewTableWizard::creationRequested);
    QSignalSpy failed(&wizard, &NewTableWizard::creationFailed);
    wizard.columnsField().setText(c.columns);
    wizard.rowsField().setText(c.rows);
    choose(wizard, c.type);
    wizard.createButton().click();
    if (c.created) {
        ASSERT_EQ(requested.count(), 1);
        EXPECT_EQ(failed.count(), 0);
        const auto description = qvariant_cast<NewDocument>(requested[0][0]);
        EXPECT_EQ(TableSize(description.columns, description.rows), *c.created);
        EXPECT_EQ(description.documentType,
                  c.type == TypeChoice::singleTable ? NewDocument::DocumentType::singleTable
                                                    : NewDocument::DocumentType::tableSequence);
        // The documents heard it: the new document is there, the wizard closed.
        ASSERT_EQ(documents().documents().size(), 1u);
        EXPECT_EQ(documents().documents().back()->store().state()->document.selectedTable()->tableSize(), *c.created);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_TRUE(asks.alerts.empty());
    } else {
        EXPECT_EQ(requested.count(), 0);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(qvariant_cast<std::string>(failed[0][0]), c.failure);
        // The documents heard it: the fault is told, nothing is made, the wizard stays open.
        ASSERT_EQ(asks.alerts.size(), 1u);
        EXPECT_EQ(asks.alerts[0].informativeText, c.failure);
        EXPECT_TRUE(documents().documents().empty());
        EXPECT_TRUE(wizard.isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, WizardSignals, ::testing::ValuesIn(wizardCases), [](const auto& info) { return testCaseName(info.param.name); });

enum class Closing { resize, cancel, escape, closeButton };

struct ResizeAnswerCase {
    const char* name;
    Closing closing;
    std::optional<TableSize> expected;
};

const ResizeAnswerCase resizeAnswerCases[] = {
    {"resize", Closing::resize, TableSize(7, 8)},
    {"cancel", Closing::cancel, std::nullopt},
    {"escape", Closing::escape, std::nullopt},
    {"window close", Closing::closeButton, std::nullopt},
};

class ResizeAnswer : public DocumentFilesTest, public ::testing::WithParamInterface<ResizeAnswerCase> {};

TEST_P(ResizeAnswer, EveryWayOfClosingAnswersOnce)
{
    const ResizeAnswerCase& c = GetParam();
    ResizeTableDialog dialog(nullptr, TableSize(3, 4));
    QSignalSpy answered(&dialog, &ResizeTableDialog::answered);
    dialog.open();
    typeInto(dialog.columnsField(), "7");
    typeInto(dialog.rowsField(), "8");
    switch (c.closing) {
    case Closing::resize:
        dialog.resizeButton().click();
        break;
    case Closing::cancel:
        dialog.cancelButton().click();
        break;
    case Closing::escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Closing::closeButton:
        dialog.close();
        break;
    }
    EXPECT_FALSE(dialog.isVisible());
    // Whatever follows the first answer is no second one.
    dialog.reject();
    dialog.resizeButton().click();
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(qvariant_cast<std::optional<TableSize>>(answered[0][0]), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Closings, ResizeAnswer, ::testing::ValuesIn(resizeAnswerCases), [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
