#include "window/NoticeStrip.h"

#include <QEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

NoticeStrip::NoticeStrip(QWidget& content)
    : QWidget(&content), label_(new QLabel(this)), animation_(new QPropertyAnimation(this, "stripHeight", this))
{
    setObjectName(QStringLiteral("noticeStrip"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xff, 0xcc, 0x00));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    label_->setAlignment(Qt::AlignCenter);
    label_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(label_);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(shownMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, &NoticeStrip::hideNotice);
    content.installEventFilter(this);
    setStripHeight(0);
}

QString NoticeStrip::message() const { return label_->text(); }

void NoticeStrip::display(const std::string& message)
{
    label_->setText(QString::fromStdString(message));
    raise();
    animateTo(openHeight, 300, QEasingCurve::InOutQuad);
    hideTimer_.start();
}

void NoticeStrip::hideNotice()
{
    hideTimer_.stop();
    animateTo(0, 200, QEasingCurve::InQuad);
}

void NoticeStrip::animateTo(int height, int milliseconds, QEasingCurve curve)
{
    animation_->stop();
    animation_->setDuration(milliseconds);
    animation_->setEasingCurve(curve);
    animation_->setStartValue(stripHeight());
    animation_->setEndValue(height);
    animation_->start();
}

void NoticeStrip::setStripHeight(int height)
{
    setGeometry(0, 0, parentWidget()->width(), height);
    setVisible(height > 0);
}

bool NoticeStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(0, 0, parentWidget()->width(), height());
    return false;
}
