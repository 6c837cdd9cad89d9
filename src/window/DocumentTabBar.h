#pragma once

#include <QTabBar>

// The strip of a document's table tabs, painted in the window's tab style; tabs cannot be
// moved. Titles are shown as plain text ("&" is no mnemonic here).
class DocumentTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit DocumentTabBar(QWidget* parent = nullptr);

    // Replaces every tab without reporting a change of the current tab.
    void setTitles(const std::vector<QString>& titles, int selectedIndex);
    // A title as QTabBar shows it as it stands.
    static QString escapedTitle(const QString& title);

    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
