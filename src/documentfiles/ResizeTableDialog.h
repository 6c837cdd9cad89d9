#pragma once

#include "model/TableSize.h"

#include <QDialog>

#include <optional>

class DimensionField;
class QPushButton;

// The resize dialog: columns and rows, prefilled with the table's size. "Resize" answers with
// the entered size (the unchanged size too), "Cancel" and Escape with none. Each field goes up
// to its bound, or to the table's own size when that is larger.
class ResizeTableDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr std::uint64_t maximumColumns = 10'000;
    static constexpr std::uint64_t maximumRows = 100'000'000;

    ResizeTableDialog(QWidget* window, const TableSize& initialSize);

    DimensionField& columnsField() const { return *columns_; }
    DimensionField& rowsField() const { return *rows_; }
    QPushButton& resizeButton() const { return *resize_; }
    QPushButton& cancelButton() const { return *cancel_; }

Q_SIGNALS:
    // Once, as the dialog closes: the entered size, or none when it was cancelled.
    void answered(std::optional<TableSize> size);

private:
    void finish(std::optional<TableSize> size);

    DimensionField* columns_;
    DimensionField* rows_;
    QPushButton* resize_;
    QPushButton* cancel_;
    bool answered_ = false;
};
