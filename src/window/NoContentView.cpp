#include "window/NoContentView.h"

#include "window/SampleTableSnippet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Paints the view's background over its contents, as opaque as the contents are hidden.
class FadeCover : public QWidget {
public:
    FadeCover(QWidget& view, const double& contentOpacity) : QWidget(&view), contentOpacity_(contentOpacity)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor cover = parentWidget()->palette().color(parentWidget()->backgroundRole());
        cover.setAlphaF(static_cast<float>(1.0 - contentOpacity_));
        QPainter(this).fillRect(rect(), cover);
    }

private:
    const double& contentOpacity_;
};

} // namespace

NoContentView::NoContentView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // A window too small for the explanation scrolls it rather than pile its parts on each other.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget(scroller);
    page->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(160);
    progress_->hide();
    layout->addWidget(progress_, 0, Qt::AlignHCenter);

    explanation_ = new QWidget(this);
    auto* inner = new QVBoxLayout(explanation_);
    auto* text = new QLabel(tr("This file holds no table yet. Add a Markdown table to the file, like this one, "
                               "and it shows here."),
                            explanation_);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    inner->addWidget(text);
    sample_ = new SampleTableSnippet(explanation_);
    inner->addWidget(sample_, 0, Qt::AlignHCenter);
    explanation_->setMaximumWidth(420);
    // Centred by stretches, not by an alignment: an aligned widget gets its size hint's height,
    // too little for the wrapped explanation in a narrower width.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(explanation_, 100);
    centred->addStretch(1);
    layout->addLayout(centred);
    layout->addStretch(2);
    scroller->setWidget(page);

    cover_ = new FadeCover(*this, contentOpacity_);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(fadeDurationMilliseconds);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setContentOpacity(value.toDouble()); });
    hide();
}

QString NoContentView::clipboardText() const { return sample_->clipboardText(); }

double NoContentView::contentOpacity() const { return contentOpacity_; }

void NoContentView::setContentOpacity(double opacity)
{
    contentOpacity_ = opacity;
    cover_->setVisible(opacity < 1.0);
    cover_->update();
}

void NoContentView::showOver(QWidget& content)
{
    if (parentWidget() != &content)
        setParent(&content);
    // It follows the content's size from now on, also before the window is first shown (an
    // event filter is installed only once, however often this is called).
    content.installEventFilter(this);
    setGeometry(content.rect());
    fade_->stop();
    setContentOpacity(0);
    sample_->selectAll();
    raise();
    show();
    const int showing = ++showing_;
    QTimer::singleShot(fadeInDelayMilliseconds, this, [this, showing] { fadeIn(showing); });
}

void NoContentView::remove()
{
    ++showing_;
    fade_->stop();
    setContentOpacity(0);
    hide();
}

void NoContentView::setBusy(bool busy) { progress_->setVisible(busy); }

bool NoContentView::isBusy() const { return !progress_->isHidden(); }

void NoContentView::fadeIn(int showing)
{
    if (showing != showing_ || !isVisible())
        return;
    fade_->start();
}

void NoContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cover_->setGeometry(rect());
    cover_->raise();
}

bool NoContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
