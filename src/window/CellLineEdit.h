#pragma once

#include "window/CellEditing.h"

#include <QLineEdit>

// The editor of one grid cell: a line edit that takes text of any length and lets in only the
// characters its configuration allows, however they arrive (keys, paste, input method);
// a refused insertion beeps and leaves the text as it was.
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
