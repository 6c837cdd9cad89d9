#include "shell/TextAsWritten.h"

#include <QLabel>
#include <QMessageBox>
#include <QString>

QString windowTitleAsWritten(QString title)
{
    // Qt shows "[*][*]" as "[*]".
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void setInformativeTextAsWritten(QMessageBox& box, const QString& text)
{
    box.setInformativeText(text);
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}
