#pragma once

#include "shell/UserNotification.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

// A one-line notice in a yellow strip along the top of the window's content, such as
// "New contents in NAME." after a reload. It lies over the content, closed (no height) while
// nothing is shown; a message slides it open and it closes by itself three seconds later.
// One timer, restarted by every message: a newer notice stays its full time, never cut short
// by an older one's. Main thread only.
class NoticeStrip : public QWidget, public DisplaysUserNotification {
    Q_OBJECT
    Q_PROPERTY(int stripHeight READ stripHeight WRITE setStripHeight)
public:
    static constexpr int openHeight = 34;
    static constexpr int shownMilliseconds = 3000;

    // Placed over the top of `content`, following its width.
    explicit NoticeStrip(QWidget& content);

    void display(const std::string& message) override;
    void hideNotice();

    QString message() const;
    int stripHeight() const { return height(); }
    void setStripHeight(int height);
    bool isOpen() const { return hideTimer_.isActive(); }
    // How long until the strip closes by itself; -1 while it is closed.
    int remainingMilliseconds() const { return hideTimer_.remainingTime(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void animateTo(int height, int milliseconds, QEasingCurve curve);

    QLabel* label_;
    QPropertyAnimation* animation_;
    QTimer hideTimer_;
};
