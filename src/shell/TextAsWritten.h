#pragma once

class QMessageBox;
class QString;

// Text that may hold a name from outside, shown in Qt's widgets exactly as written.

// A window title in which "[*]" is no placeholder for the modified mark.
QString windowTitleAsWritten(QString title);

// The message box's informative text as plain text: Qt would take "<b>x.md" for markup.
void setInformativeTextAsWritten(QMessageBox& box, const QString& text);
