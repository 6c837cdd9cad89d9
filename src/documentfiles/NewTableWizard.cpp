#include "documentfiles/NewTableWizard.h"

#include "documentfiles/DimensionField.h"
#include "utilities/Localized.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString text(const char* identifier, const char* english)
{
    return QString::fromStdString(localized(identifier, english));
}

} // namespace

NewTableWizard::NewTableWizard(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text("newdoc.title", "New Table"));
    columns_ = new DimensionField(maximumColumns, this);
    rows_ = new DimensionField(maximumRows, this);
    multipleTables_ = new QRadioButton(text("newdoc.multipleTables", "Markdown document with tables"), this);
    singleTable_ = new QRadioButton(text("newdoc.singleTable", "Single table"), this);

    auto* form = new QFormLayout;
    form->addRow(text("newdoc.columns", "Columns:"), columns_);
    form->addRow(text("newdoc.rows", "Rows:"), rows_);
    form->addRow(multipleTables_);
    form->addRow(singleTable_);
    auto* buttons = new QDialogButtonBox(this);
    create_ = buttons->addButton(text("newdoc.create", "Create"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    create_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(create_, &QPushButton::clicked, this, [this] { createPressed(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resetForm();
}

void NewTableWizard::resetForm()
{
    columns_->setValue(3);
    rows_->setValue(4);
    multipleTables_->setChecked(true);
}

NewDocument NewTableWizard::validateDocumentData() const
{
    if (!multipleTables_->isChecked() && !singleTable_->isChecked())
        throw DocumentCreationError(DocumentCreationError::Field::type);
    const auto columns = parseDimension(columns_->text().toStdString(), columns_->maximum());
    if (!columns || *columns == 0)
        throw DocumentCreationError(DocumentCreationError::Field::columns);
    const auto rows = parseDimension(rows_->text().toStdString(), rows_->maximum());
    if (!rows || *rows == 0)
        throw DocumentCreationError(DocumentCreationError::Field::rows);
    return {multipleTables_->isChecked() ? NewDocument::DocumentType::tableSequence : NewDocument::DocumentType::singleTable,
            Dimension(*columns), Dimension(*rows)};
}

void NewTableWizard::createPressed()
{
    NewDocument document;
    try {
        document = validateDocumentData();
    } catch (const DocumentCreationError& error) {
        Q_EMIT creationFailed(error.what());
        return;
    }
    accept();
    Q_EMIT creationRequested(document);
}
