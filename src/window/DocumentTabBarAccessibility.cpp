#include "window/DocumentTabBarAccessibility.h"

#include "window/DocumentTabBar.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace {

// One tab: it reads its title, place and state from the strip whenever asked.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(DocumentTabBar& bar, int index) : bar_(&bar), index_(index) {}

    int index() const { return index_; }

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && bar_ ? bar_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        if (!bar_)
            return state;
        state.selected = bar_->currentIndex() == index_;
        state.invisible = state.offscreen = bar_->tabRect(index_).isEmpty();
        return state;
    }
    QRect rect() const override
    {
        const QRect tab = bar_ ? bar_->tabRect(index_) : QRect();
        return tab.isEmpty() ? QRect() : QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && bar_)
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<DocumentTabBar> bar_;
    int index_;
};

class AccessibleTabBar : public QAccessibleWidget {
public:
    explicit AccessibleTabBar(DocumentTabBar& bar) : QAccessibleWidget(&bar, QAccessible::PageTabList) {}
    ~AccessibleTabBar() override
    {
        for (const auto& [index, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar().count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index >= bar().count())
            return QAccessibleWidget::child(index - bar().count());
        const auto known = tabs_.find(index);
        if (known != tabs_.end())
            return QAccessible::accessibleInterface(known->second);
        auto* tab = new AccessibleTab(bar(), index);
        tabs_.emplace(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const auto* tab = dynamic_cast<const AccessibleTab*>(child))
            return tab->isValid() && tab->parent() == this ? tab->index() : -1;
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : bar().count() + widget;
    }

    // The tab under the point is found without asking every tab.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = bar().mapFromGlobal(QPoint(x, y));
        for (int widget = 0; widget < QAccessibleWidget::childCount(); ++widget) {
            QAccessibleInterface* own = QAccessibleWidget::child(widget);
            if (own && !own->state().invisible && own->rect().contains(x, y))
                return own;
        }
        const int tab = bar().tabAt(point);
        return tab < 0 ? nullptr : child(tab);
    }

private:
    DocumentTabBar& bar() const { return *static_cast<DocumentTabBar*>(widget()); }

    // The tabs asked for so far; Qt's registry owns them while they are registered.
    mutable std::map<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* tabBarInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(DocumentTabBar::staticMetaObject.className()))
        if (auto* bar = qobject_cast<DocumentTabBar*>(object))
            return new AccessibleTabBar(*bar);
    return nullptr;
}

} // namespace

void installTabBarAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(tabBarInterface);
        return true;
    }();
    (void)installed;
}

void tellAssistiveToolsOfSelection(DocumentTabBar& bar, int index)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&bar, QAccessible::Selection);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}
