#pragma once

#include <QWidget>

class QProgressBar;
class QVariantAnimation;
class SampleTableSnippet;

// What a window shows over its contents while the document holds no table: a busy indicator
// while its file is still being read, and an explanation with a sample table to copy, hidden at
// first and fading in a second later.
// The fade is a cover in the view's own background colour that clears: an opacity effect
// would keep the sample's text view from painting.
class NoContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int fadeInDelayMilliseconds = 1000;
    static constexpr int fadeDurationMilliseconds = 250;

    explicit NoContentView(QWidget* parent = nullptr);

    // Covers `content` (the window's central widget) and starts the delayed fade-in.
    void showOver(QWidget& content);
    // Removes the view at once; a fade-in still due does nothing.
    void remove();
    // Whether the document's file is being read: the busy indicator runs only then.
    void setBusy(bool busy);
    bool isBusy() const;

    // The sample as the Copy button puts it on the clipboard.
    QString clipboardText() const;
    // How far the explanation has faded in, 0 to 1.
    double contentOpacity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fadeIn(int showing);
    void setContentOpacity(double opacity);

    QWidget* explanation_ = nullptr;
    QProgressBar* progress_ = nullptr;
    SampleTableSnippet* sample_ = nullptr;
    QWidget* cover_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    double contentOpacity_ = 0;
    // Counts showings, so that the fade-in of an earlier showing leaves a later one alone.
    int showing_ = 0;
};
