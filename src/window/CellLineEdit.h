#pragma once

#include "window/CellEditing.h"

#include <QLineEdit>

// The editor of one grid cell: a line edit that takes text of any length. An insertion of
// characters its configuration cannot take, however it arrives (keys, paste, input method), is
// refused as a whole: nothing of it goes in, and the editor beeps and says what the cell takes.
// The line end after an inserted single line (a spreadsheet cell copied) is dropped.
class CellLineEdit : public QLineEdit {
    Q_OBJECT
public:
    CellLineEdit(EditingConfiguration configuration, QWidget* parent = nullptr);

    EditingConfiguration configuration() const { return configuration_; }
    // The text before the change now being checked.
    const QString& acceptedText() const { return acceptedText_; }
    void setInitialText(const QString& text);

private:
    EditingConfiguration configuration_;
    QString acceptedText_;
};
