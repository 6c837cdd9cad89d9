#include "window/NoContentView.h"

#include "window/SampleTableSnippet.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

NoContentView::NoContentView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(160);
    progressOpacity_ = new QGraphicsOpacityEffect(progress_);
    progress_->setGraphicsEffect(progressOpacity_);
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
    inner->addWidget(sample_);
    explanation_->setMaximumWidth(420);
    explanationOpacity_ = new QGraphicsOpacityEffect(explanation_);
    explanation_->setGraphicsEffect(explanationOpacity_);
    layout->addWidget(explanation_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    hide();
}

QString NoContentView::clipboardText() const { return sample_->clipboardText(); }

double NoContentView::contentOpacity() const { return explanationOpacity_->opacity(); }

void NoContentView::showOver(QWidget& content)
{
    if (parentWidget() != &content) {
        setParent(&content);
        content.installEventFilter(this);
    }
    setGeometry(content.rect());
    explanationOpacity_->setOpacity(0);
    progressOpacity_->setOpacity(0);
    sample_->selectAll();
    raise();
    show();
    const int showing = ++showing_;
    QTimer::singleShot(fadeInDelayMilliseconds, this, [this, showing] { fadeIn(showing); });
}

void NoContentView::remove()
{
    ++showing_;
    explanationOpacity_->setOpacity(0);
    hide();
}

void NoContentView::fadeIn(int showing)
{
    if (showing != showing_ || !isVisible())
        return;
    for (QGraphicsOpacityEffect* effect : {explanationOpacity_, progressOpacity_}) {
        // Owned by the effect, so an animation never outlives the widget it changes.
        auto* animation = new QPropertyAnimation(effect, "opacity", effect);
        animation->setDuration(fadeDurationMilliseconds);
        animation->setEndValue(1.0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

bool NoContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
