#include "window/ReplacedPainting.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

class PaintingFilter : public QObject {
public:
    PaintingFilter(QWidget& widget, std::function<void(QPainter&, const QWidget&)> paint)
        : QObject(&widget), paint_(std::move(paint))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto& widget = static_cast<QWidget&>(*watched);
        QPainter painter(&widget);
        paint_(painter, widget);
        return true;
    }

private:
    std::function<void(QPainter&, const QWidget&)> paint_;
};

} // namespace

void replacePainting(QWidget& widget, std::function<void(QPainter&, const QWidget&)> paint)
{
    new PaintingFilter(widget, std::move(paint));
}
