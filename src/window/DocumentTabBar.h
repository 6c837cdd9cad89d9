#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QToolButton;

// The strip of a document's table tabs, painted in the window's tab style; tabs cannot be
// moved. Titles are shown as plain text. A click on a tab makes it current, a double click asks
// for its renaming.
//
// A document may hold a hundred thousand tables: the strip lays out only the tabs it shows,
// from the first one shown to its right edge, so replacing the titles, choosing a tab, painting
// and resizing cost what the shown tabs cost, whatever the number of tabs. When the tabs do not
// fit, two arrow buttons at the right edge (and the mouse wheel) move the shown range a tab at a
// time; the current tab is always brought into view. The titles are kept as the document's
// UTF-8 texts, shared with whoever handed them over, and made into display strings only for the
// tabs measured or painted.
class DocumentTabBar : public QWidget {
    Q_OBJECT
public:
    explicit DocumentTabBar(QWidget* parent = nullptr);

    using Titles = std::vector<std::string>;
    // Replaces every tab; the current tab becomes `selectedIndex` without currentChanged.
    void setTitles(std::shared_ptr<const Titles> titles, int selectedIndex);
    void setTitles(const std::vector<QString>& titles, int selectedIndex);

    int count() const { return static_cast<int>(titles_->size()); }
    int currentIndex() const { return current_; }
    // Makes the tab current and brings it into view; currentChanged when it was not current.
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    bool isMovable() const { return false; }

    // Where the tab is in the strip; empty for a tab out of view.
    QRect tabRect(int index) const;
    // The tab shown at the point, or -1.
    int tabAt(const QPoint& point) const;
    // As wide as the title within the style's bounds, as high as the strip.
    QSize tabSizeHint(int index) const;
    // The first tab shown at the strip's left edge.
    int firstShownTab() const { return first_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);
    void tabBarDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int tabWidth(int index) const;
    // The width the tabs may take: all of it, or all but the arrows' when the tabs overflow.
    int tabsWidth() const;
    bool overflows() const;
    void scrollBy(int tabs);
    void bringIntoView(int index);
    void updateArrows();

    std::shared_ptr<const Titles> titles_ = std::make_shared<const Titles>();
    int current_ = -1;
    int first_ = 0;
    QToolButton* scrollLeft_ = nullptr;
    QToolButton* scrollRight_ = nullptr;
};
