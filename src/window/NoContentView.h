#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class SampleTableSnippet;
class QProgressBar;

// What a window shows over its contents while the document holds no table: at once a busy
// indicator, and a second later, fading in, an explanation with a sample table to copy.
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

    // The sample as the Copy button puts it on the clipboard.
    QString clipboardText() const;
    // How far the explanation has faded in, 0 to 1.
    double contentOpacity() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fadeIn(int showing);

    QWidget* explanation_ = nullptr;
    QProgressBar* progress_ = nullptr;
    SampleTableSnippet* sample_ = nullptr;
    QGraphicsOpacityEffect* explanationOpacity_ = nullptr;
    QGraphicsOpacityEffect* progressOpacity_ = nullptr;
    // Counts showings, so that the fade-in of an earlier showing leaves a later one alone.
    int showing_ = 0;
};
