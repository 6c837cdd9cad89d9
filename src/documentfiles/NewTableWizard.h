#pragma once

#include "documentfiles/NewDocument.h"

#include <QDialog>

#include <string>

class DimensionField;
class QPushButton;
class QRadioButton;

// The new-table wizard: columns, rows, and a Markdown document of tables or a single table.
// "Create" validates the fields and signals the new document's description, or the fault;
// "Cancel" closes it. The fields keep their values between uses until resetForm.
class NewTableWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr std::uint64_t maximumColumns = 10'000;
    static constexpr std::uint64_t maximumRows = 10'000'000;

    explicit NewTableWizard(QWidget* parent = nullptr);

    // "3" columns, "4" rows, a document of tables.
    void resetForm();
    NewDocument validateDocumentData() const;

    DimensionField& columnsField() const { return *columns_; }
    DimensionField& rowsField() const { return *rows_; }
    QRadioButton& multipleTablesRadioButton() const { return *multipleTables_; }
    QRadioButton& singleTableRadioButton() const { return *singleTable_; }
    QPushButton& createButton() const { return *create_; }
    QPushButton& cancelButton() const { return *cancel_; }

Q_SIGNALS:
    // "Create" with usable fields: the wizard has closed.
    void creationRequested(const NewDocument& description);
    // "Create" with a field without a usable value: its message; the wizard stays open.
    void creationFailed(const std::string& message);

private:
    void createPressed();

    DimensionField* columns_;
    DimensionField* rows_;
    QRadioButton* multipleTables_;
    QRadioButton* singleTable_;
    QPushButton* create_;
    QPushButton* cancel_;
};
