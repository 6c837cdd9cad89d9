#pragma once

#include <QCheckBox>

// The check box of the option sheets. It reads as checked only when it is fully checked:
// QAbstractButton::isChecked is also true for a partially checked box, which would turn an
// undecided box into a chosen option.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    bool isChecked() const { return checkState() == Qt::Checked; }
    void setChecked(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }
};
