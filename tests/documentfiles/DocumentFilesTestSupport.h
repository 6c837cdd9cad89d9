#pragma once

#include <QTest>

#include "HeldAutosaves.h"
#include "ShellTestSupport.h"
#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentController.h"
#include "documentfiles/DocumentWindowBinding.h"
#include "documentfiles/KnownFiles.h"
#include "documentfiles/TableDocument.h"
#include "settings/AppSettings.h"
#include "shell/AlertPresenter.h"
#include "shell/ErrorHandler.h"
#include "shell/UserNotification.h"
#include "files/XdgFolders.h"
#include "state/DocumentAction.h"
#include "state/TableTargetingAction.h"
#include "window/TableCellFontSizeController.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Whether a save had told its continuation that the file was written by the time the call
// returned: a small write that needs no answer has; one asked about, or on a worker, has not yet.
inline bool writtenAtOnce(const std::function<void(TableDocument::Written)>& write)
{
    auto written = std::make_shared<bool>(false);
    write([written](bool wrote) { *written = wrote; });
    return *written;
}
inline bool savedAtOnce(TableDocument& document)
{
    return writtenAtOnce([&](TableDocument::Written then) { document.save(std::move(then)); });
}
inline bool savedAsAtOnce(TableDocument& document)
{
    return writtenAtOnce([&](TableDocument::Written then) { document.saveAs(std::move(then)); });
}
inline bool savedAsAtOnce(TableDocument& document, const ChosenFile& destination)
{
    return writtenAtOnce([&](TableDocument::Written then) { document.saveAs(destination, std::move(then)); });
}
// For the autosave: whether the document held no unsaved edits by then.
inline bool autosavedAtOnce(TableDocument& document)
{
    return writtenAtOnce([&](TableDocument::Written then) { document.autosave(std::move(then)); });
}
inline bool exportedAtOnce(TableDocument& document, const ChosenFile& destination,
                           const std::optional<SerializerRenderOptions>& renderOptions)
{
    return writtenAtOnce(
        [&](TableDocument::Written then) { document.writeExport(destination, renderOptions, std::move(then)); });
}

// The window's Close key: the platform's first for it, as the File menu's Close takes it.
inline QKeyCombination windowCloseKey() { return QKeySequence(QKeySequence::Close)[0]; }

// Presses the window's Close key on a dialog up over the window, which then holds the focus.
inline void pressCloseKeyOn(QWidget& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const QKeyCombination key = windowCloseKey();
    QTest::keyClick(&dialog, key.key(), key.keyboardModifiers());
}

// Answers the documents' questions from a script and keeps every question asked. Without a
// scripted answer a question is closed without a choice (as Escape would, where it may).
class RecordingAsksUser : public AsksUser {
public:
    void ask(const DocumentAlert& alert, QWidget*, Answered answered) override
    {
        alerts.push_back(alert);
        if (whileAsked)
            whileAsked(alert);
        if (answerLater) {
            // Left up, as a question shown with open() is, until the test answers it.
            unanswered.push_back(std::move(answered));
            return;
        }
        std::optional<std::size_t> answer = alert.escapeButton;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (answered)
            answered(answer);
    }
    void chooseSaveLocation(QWidget*, const SaveLocationRequest& request, SaveLocationChosen chosen) override
    {
        offeredFilters.push_back(request.filters);
        suggestedPaths.push_back(request.suggestedPath);
        selectedTypeNames.push_back(request.selectedTypeName);
        if (chooseLater) {
            unchosen.push_back(std::move(chosen));
            return;
        }
        if (saveLocations.empty())
            return chosen(std::nullopt);
        const ChosenFile location = saveLocations.front();
        saveLocations.pop_front();
        chosen(location);
    }
    void chooseFilesToOpen(QWidget*, const std::vector<FileFilter>& filters, FilesChosen chosen) override
    {
        offeredFilters.push_back(filters);
        chosen(std::exchange(filesToOpen, {}));
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> result;
        for (const DocumentAlert& alert : alerts)
            result.push_back(alert.messageText);
        return result;
    }

    // Answers the oldest question still up.
    void answer(std::optional<std::size_t> button)
    {
        Answered answered = std::move(unanswered.front());
        unanswered.pop_front();
        if (answered)
            answered(button);
    }

    // Chooses in the oldest save dialog still up; none cancels it.
    void choose(std::optional<ChosenFile> file)
    {
        SaveLocationChosen chosen = std::move(unchosen.front());
        unchosen.pop_front();
        chosen(std::move(file));
    }

    std::vector<DocumentAlert> alerts;
    // Save dialogs stay up until choose() (they are answered at once otherwise).
    bool chooseLater = false;
    std::deque<SaveLocationChosen> unchosen;
    // Questions stay up until answer() (they are answered at once otherwise).
    bool answerLater = false;
    std::deque<Answered> unanswered;
    // Runs while a question is up, as the event loop of a modal alert would.
    std::function<void(const DocumentAlert&)> whileAsked;
    std::deque<std::optional<std::size_t>> answers;
    std::deque<ChosenFile> saveLocations;
    std::vector<ChosenFile> filesToOpen;
    std::vector<std::vector<FileFilter>> offeredFilters;
    std::vector<std::filesystem::path> suggestedPaths;
    std::vector<std::string> selectedTypeNames;
};

class RecordingNotificationCenter : public UserNotificationCenter {
public:
    void deliver(const SystemNotification& notification) override { delivered.push_back(notification); }
    std::vector<SystemNotification> delivered;
};

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The dialog of that kind that is shown, or null.
template <typename Dialog> Dialog* shownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The files of a folder, hidden ones too.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The superuser writes files and folders whatever their mode says.
inline bool modesBindUs() { return ::geteuid() != 0; }

// A file in Windows-1252 and a text that encoding has no bytes for: a save in place that
// fails the same way for everyone.
inline const std::string windows1252File = "name\r\ncaf\xE9\r\n";
inline const std::string checkMark = "\xE2\x9C\x93";

// The services of a document, all recorded, in a temporary folder. The autosave after a quiet
// spell is held: an edit stays unsaved, however slow the machine, until the test saves, autosaves
// or closes; a test of the quiet spell itself lets it go.
class DocumentFilesTest : public ::testing::Test {
protected:
    DocumentFilesTest() { AppSettings(settings).registerDefaults(); }
    ~DocumentFilesTest() override
    {
        controller.reset();
        QApplication::closeAllWindows();
    }

    std::filesystem::path folder() const { return std::filesystem::path(temporary.path().toStdString()); }
    // For the application as it starts: its home and settings in the temporary folder.
    Environment temporaryHome() const
    {
        return [root = folder().string()](const std::string& name) -> std::optional<std::string> {
            if (name == "HOME")
                return root + "/home";
            if (name == "XDG_CONFIG_HOME")
                return root + "/config";
            return std::nullopt;
        };
    }
    // The state folder of the program's own, beside the files: its saves in place keep their
    // records and copies there.
    std::filesystem::path stateFolder() const { return std::filesystem::path(stateTemporary.path().toStdString()); }
    std::filesystem::path saveRecordsFolder() const { return stateFolder() / "coravelle" / "saves"; }
    std::filesystem::path file(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = folder() / name;
        writeBytes(path, bytes);
        return path;
    }

    // What is known of the files on disk is kept by the fixture for documents made without the
    // controller, which keeps its own.
    DocumentEnvironment environment()
    {
        DocumentEnvironment environment{
            ShellServices{logger, errors, alerts, emailer, settings, notifications, saveRecordsFolder()}, asks, urls,
            cellFontSize, backgroundReadBytes, backgroundWriteCells};
        environment.knownFiles = &knownFiles;
        return environment;
    }
    std::unique_ptr<TableDocument> makeDocument() { return std::make_unique<TableDocument>(environment()); }
    // The window of a document made without the controller, made and handed to it as the
    // controller does; not yet shown.
    DocumentWindowBinding& giveWindow(TableDocument& document)
    {
        auto made = std::make_unique<DocumentWindowBinding>(document, environment().shell, cellFontSize);
        DocumentWindowBinding& window = *made;
        document.setWindow(std::move(made));
        return window;
    }
    DocumentController& documents()
    {
        if (!controller)
            controller = std::make_unique<DocumentController>(environment(), nullptr);
        return *controller;
    }
    std::unique_ptr<TableDocument> openedDocument(const std::filesystem::path& path, const std::string& typeName)
    {
        auto document = makeDocument();
        document->read(path, typeName);
        return document;
    }

    static void changeCell(TableDocument& document, std::uint64_t column, std::uint64_t row, std::string text)
    {
        document.store().dispatch(StoreAction(TableTargetingAction{
            TableAction(ChangeCell{Coordinates{Index(column), Index(row)}, CellData::text(std::move(text))}), std::nullopt}));
    }
    static std::string cellText(TableDocument& document, std::uint64_t column, std::uint64_t row)
    {
        return document.store().state()->selectedTable()->cellData(Index(column), Index(row)).displayText();
    }
    // What the event loop has queued: the close of the undo group, timers due at once.
    static void settle() { QCoreApplication::processEvents(); }
    // Runs the event loop until no document reads on a worker any more (and its window has
    // caught up); false when that took over a minute.
    bool readsEnded()
    {
        return QTest::qWaitFor(
            [this] {
                return std::none_of(documents().documents().begin(), documents().documents().end(),
                                    [](const auto& document) { return document->isReading(); });
            },
            60'000);
    }

    QTemporaryDir temporary;
    QTemporaryDir stateTemporary;
    RecordingLogger logger;
    RecordingAlertPresenter alerts;
    RecordingEmailer emailer;
    ErrorHandler errors{logger, alerts, emailer};
    std::shared_ptr<SettingsStore> settings = std::make_shared<InMemorySettingsStore>();
    RecordingNotificationCenter notifications;
    RecordingAsksUser asks;
    RecordingURLOpener urls;
    TableCellFontSizeController cellFontSize{settings};
    KnownFiles knownFiles;
    std::uint64_t backgroundReadBytes = std::uint64_t(4) << 20;
    std::uint64_t backgroundWriteCells = std::uint64_t(1) << 20;
    std::unique_ptr<DocumentController> controller;
    std::optional<HeldAutosaves> heldAutosaves{std::in_place};
};
