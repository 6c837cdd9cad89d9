#pragma once

#include "model/TableSize.h"

#include <QDialog>

#include <functional>
#include <optional>

class DimensionField;
class QPushButton;

// The resize dialog: columns and rows, prefilled with the table's size. "Resize" hands the
// entered size to the callback (the unchanged size too), "Cancel" hands it none. Each field
// goes up to its bound, or to the table's own size when that is larger.
class ResizeTableDialog : public QDialog {
public:
    static constexpr std::uint64_t maximumColumns = 10'000;
    static constexpr std::uint64_t maximumRows = 100'000'000;

    ResizeTableDialog(QWidget* window, const TableSize& initialSize, std::function<void(std::optional<TableSize>)> callback);

    DimensionField& columnsField() const { return *columns_; }
    DimensionField& rowsField() const { return *rows_; }
    QPushButton& resizeButton() const { return *resize_; }
    QPushButton& cancelButton() const { return *cancel_; }

private:
    void finish(std::optional<TableSize> size);

    DimensionField* columns_;
    DimensionField* rows_;
    QPushButton* resize_;
    QPushButton* cancel_;
    std::function<void(std::optional<TableSize>)> callback_;
};
