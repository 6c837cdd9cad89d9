#pragma once

#include "DocumentFilesTestSupport.h"

#include "shell/AppDelegate.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

// The documents' questions as the program shows them, message boxes on the window, answered
// with keys; the file dialogs recorded as in every test of the documents, or, with
// `fileDialogsShown`, the save and open dialogs shown as the program shows them too.
class MessageBoxQuestions : public RecordingAsksUser {
public:
    void ask(const DocumentAlert& alert, QWidget* window, Answered answered) override
    {
        alerts.push_back(alert);
        boxes.ask(alert, window, std::move(answered));
    }
    void chooseSaveLocation(QWidget* window, const SaveLocationRequest& request, SaveLocationChosen chosen) override
    {
        if (fileDialogsShown)
            boxes.chooseSaveLocation(window, request, std::move(chosen));
        else
            RecordingAsksUser::chooseSaveLocation(window, request, std::move(chosen));
    }
    void chooseFilesToOpen(QWidget* window, const std::vector<FileFilter>& filters, FilesChosen chosen) override
    {
        if (fileDialogsShown)
            boxes.chooseFilesToOpen(window, filters, std::move(chosen));
        else
            RecordingAsksUser::chooseFilesToOpen(window, filters, std::move(chosen));
    }
    DialogsAskUser boxes;
    bool fileDialogsShown = false;
};

// The application as it starts, with Quit in every window's menu, its files opened as the
// command line opens them, each in its window.
class RunningApplication : public DocumentFilesTest {
protected:
    RunningApplication()
    {
        delegate.setMakeDocuments([this](ShellServices services, std::function<void(QMainWindow&)> prepareWindow)
                                      -> std::unique_ptr<OpensDocuments> {
            // Records of saves in place are kept beside the test's files, not in the user's state folder.
            services.saveRecordsFolder = saveRecordsFolder();
            auto made = std::make_unique<DocumentController>(
                DocumentEnvironment{services, questions, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells},
                std::move(prepareWindow));
            opened = made.get();
            return made;
        });
        delegate.applicationWillFinishLaunching();
    }

    // The file, made with the bytes, opened in its window.
    QMainWindow* openInWindow(const std::string& name, const std::string& bytes)
    {
        delegate.openArguments({file(name, bytes).string()});
        settle();
        return windowTitled(QString::fromStdString(name));
    }
    // Runs the event loop until no document of the application reads any more; false after a minute.
    bool applicationReadsEnded()
    {
        return QTest::qWaitFor(
            [this] {
                return std::none_of(opened->documents().begin(), opened->documents().end(),
                                    [](const auto& document) { return document->isReading(); });
            },
            60'000);
    }
    static QMainWindow* windowTitled(const QString& name)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible() &&
                                                                 window->windowTitle().startsWith(name))
                return window;
        return nullptr;
    }
    static std::size_t windowsShown()
    {
        std::size_t shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
                ++shown;
        return shown;
    }
    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    // Whether the window holds the keyboard, waiting for it a while.
    static bool hasKeyboard(const QWidget* window)
    {
        return QTest::qWaitFor([window] { return window && QGuiApplication::focusWindow() == window->windowHandle(); }, 10'000);
    }

    MessageBoxQuestions questions;
    DocumentController* opened = nullptr;
    AppDelegate delegate{temporaryHome()};
};
