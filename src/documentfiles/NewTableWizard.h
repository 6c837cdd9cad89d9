#pragma once

#include "documentfiles/NewDocument.h"

#include <QDialog>

#include <functional>

class DimensionField;
class QPushButton;
class QRadioButton;

// The new-table wizard: columns, rows, and a Markdown document of tables or a single table.
// "Create" validates the fields and hands the new document's description to its owner;
// "Cancel" closes it. The fields keep their values between uses until resetForm.
class NewTableWizard : public QDialog {
public:
    static constexpr std::uint64_t maximumColumns = 10'000;
    static constexpr std::uint64_t maximumRows = 10'000'000;

    // `create` hears the validated description; `failed` the message of a field without a
    // usable value (the wizard stays open).
    NewTableWizard(std::function<void(const NewDocument&)> create, std::function<void(const std::string&)> failed,
                   QWidget* parent = nullptr);

    // "3" columns, "4" rows, a document of tables.
    void resetForm();
    NewDocument validateDocumentData() const;

    DimensionField& columnsField() const { return *columns_; }
    DimensionField& rowsField() const { return *rows_; }
    QRadioButton& multipleTablesRadioButton() const { return *multipleTables_; }
    QRadioButton& singleTableRadioButton() const { return *singleTable_; }
    QPushButton& createButton() const { return *create_; }
    QPushButton& cancelButton() const { return *cancel_; }

private:
    void createPressed();

    DimensionField* columns_;
    DimensionField* rows_;
    QRadioButton* multipleTables_;
    QRadioButton* singleTable_;
    QPushButton* create_;
    QPushButton* cancel_;
    std::function<void(const NewDocument&)> createDocument_;
    std::function<void(const std::string&)> failed_;
};
