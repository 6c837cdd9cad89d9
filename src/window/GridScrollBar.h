#pragma once

#include <QScrollBar>

// A scroll bar that repaints when what it shows changes, not on every change of its value. Over
// a million rows a step of one row moves the handle by a fraction of a pixel, while a repaint
// of the whole bar (a gradient down its length, which Qt fills on several threads at once) was
// much of what such a step cost to paint.
class GridScrollBar : public QScrollBar {
    Q_OBJECT
public:
    GridScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shownNow() const;

    Shown painted_;
};
