#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QToolButton;

// The strip of a document's table tabs, painted in the window's tab style; tabs cannot be
// moved. Titles are shown as plain text; a title cut short shows whole as the tab's tool tip. A
// click on a tab makes it current, a double click asks for its renaming. A tab clicked while cut
// off by the strip's edge comes into view only once the click cannot become a double click, so
// that the second click lands on the same tab.
//
// A document may hold a hundred thousand tables: the strip lays out only the tabs it shows,
// from the first one shown to its right edge, so replacing the titles, choosing a tab, painting
// and resizing cost what the shown tabs cost, whatever the number of tabs. When the tabs do not
// fit, two arrow buttons at the right edge (and the mouse wheel, whose small turns add up)
// move the shown range a tab at a time; the current tab is always brought into view. The
// titles are kept as the document's UTF-8 texts, shared with whoever handed them over, and made
// into display strings only for the tabs measured or painted. To assistive tools the strip is a
// page tab list whose tabs are made only when asked for (see DocumentTabBarAccessibility).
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

    // Moves the tabs so that the one at `index` shows whole.
    void showTab(int index);
    // Where the tab is in the strip; empty for a tab out of view.
    QRect tabRect(int index) const;
    // Whether the tab shows whole, not cut off by the arrows or the strip's edge.
    bool showsWhole(int index) const;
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
    // The tabs moved within the strip: another tab is first, or the strip changed its size.
    void tabsMoved();

protected:
    bool event(QEvent* event) override;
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
    void makeCurrent(int index);
    void setFirstShown(int index);
    void updateArrows();
    // The title as it fits within the tab's rectangle, cut short with an ellipsis if need be.
    QString shownTitle(int index, const QRectF& tab) const;
    void showToolTip(const QPoint& point, const QPoint& globalPoint);

    std::shared_ptr<const Titles> titles_ = std::make_shared<const Titles>();
    int current_ = -1;
    int first_ = 0;
    // The tab pressed last, while a second click would still make a double click of it.
    int pressedTab_ = -1;
    QTimer clickSettling_;
    // Wheel turns not yet worth a whole tab, as touchpads send them.
    int wheelRemainder_ = 0;
    QToolButton* scrollLeft_ = nullptr;
    QToolButton* scrollRight_ = nullptr;
};
