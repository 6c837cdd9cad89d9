#include "documentfiles/ResizeTableDialog.h"

#include "documentfiles/DimensionField.h"
#include "utilities/Localized.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

ResizeTableDialog::ResizeTableDialog(QWidget* window, const TableSize& initialSize) : QDialog(window)
{
    setWindowTitle(QString::fromStdString(localized("resize.title", "Resize Table")));
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    columns_ = new DimensionField(std::max<std::uint64_t>(maximumColumns, initialSize.columns.value), this);
    rows_ = new DimensionField(std::max<std::uint64_t>(maximumRows, initialSize.rows.value), this);
    columns_->setValue(initialSize.columns.value);
    rows_->setValue(initialSize.rows.value);

    auto* form = new QFormLayout;
    form->addRow(QString::fromStdString(localized("resize.columns", "Columns:")), columns_);
    form->addRow(QString::fromStdString(localized("resize.rows", "Rows:")), rows_);
    auto* buttons = new QDialogButtonBox(this);
    resize_ = buttons->addButton(QString::fromStdString(localized("resize.resize", "Resize")), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    resize_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(resize_, &QPushButton::clicked, this, [this] { finish(TableSize(columns_->value(), rows_->value())); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    connect(this, &QDialog::rejected, this, [this] { finish(std::nullopt); });
    columns_->setFocus();
    columns_->selectAll();
}

void ResizeTableDialog::finish(std::optional<TableSize> size)
{
    if (std::exchange(answered_, true))
        return;
    // Ended as a dialog ends (unless Escape or the window system ended it already), so that
    // whatever waits for it hears how.
    if (isVisible())
        done(size ? Accepted : Rejected);
    Q_EMIT answered(size);
}
