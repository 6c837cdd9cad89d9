#include "documentfiles/UnfinishedSaveQuestions.h"

#include "documentfiles/AsksUser.h"
#include "documentfiles/BackgroundWork.h"
#include "files/saves/InPlaceSaves.h"
#include "shell/ErrorHandler.h"

#include <QGuiApplication>

#include <utility>

namespace {

// Qt ends the program when its last window closes, and the question may be the only window: once
// it has closed, while the answer is carried out (the copy put back on a worker), no window may
// show until the file's own does. The program does not end meanwhile.
class KeepsRunning {
public:
    KeepsRunning()
    {
        if (count()++ == 0) {
            quitsOnLastWindow() = QGuiApplication::quitOnLastWindowClosed();
            QGuiApplication::setQuitOnLastWindowClosed(false);
        }
    }
    ~KeepsRunning()
    {
        if (--count() == 0)
            QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow());
    }
    KeepsRunning(const KeepsRunning&) = delete;
    KeepsRunning& operator=(const KeepsRunning&) = delete;

private:
    static int& count()
    {
        static int running = 0;
        return running;
    }
    static bool& quitsOnLastWindow()
    {
        static bool quits = true;
        return quits;
    }
};

} // namespace

// A question up, or its answer under way, and the opens that wait for it.
struct UnfinishedSaveQuestions::Asked {
    std::vector<Then> waiting;
    std::unique_ptr<BackgroundWork> restoring;
    std::unique_ptr<KeepsRunning> keepsRunning = std::make_unique<KeepsRunning>();
};

UnfinishedSaveQuestions::UnfinishedSaveQuestions(AsksUser& asks, HandlesError& errors,
                                                 std::function<void(const std::filesystem::path&)> openCopy)
    : asks_(asks), errors_(errors), openCopy_(std::move(openCopy))
{
}

UnfinishedSaveQuestions::~UnfinishedSaveQuestions() = default;

bool UnfinishedSaveQuestions::isAsked(const InPlaceSave& save) const { return asked_.contains(save.record); }

bool UnfinishedSaveQuestions::askBeforeOpening(const std::filesystem::path& file, QWidget* window, Then then)
{
    std::optional<InPlaceSave> save = unfinishedSaveOf(saveRecordsFolder(), file);
    if (!save)
        return false;
    if (const auto asked = asked_.find(save->record); asked != asked_.end()) {
        asked->second.waiting.push_back(std::move(then));
        return true;
    }
    switch (recordedFileNow(*save)) {
    case RecordedFile::finished:
        forgetSave(*save);
        return false;
    case RecordedFile::replaced: {
        const std::filesystem::path copy = keepCopy(*save);
        asked_[save->record].waiting.push_back(std::move(then));
        asks_.ask(replacedSinceSaveAlert(file, copy), window,
                  [this, record = save->record, copy](std::optional<std::size_t> button) {
                      // Told once, even where the copy could not be moved out of its save.
                      end(record, Next::open);
                      if (answerOf(button) == AlertAnswer::secondButton)
                          openCopy_(copy);
                  });
        return true;
    }
    case RecordedFile::unfinished:
        break;
    }
    asked_[save->record].waiting.push_back(std::move(then));
    asks_.ask(unfinishedSaveAlert(file), window, [this, save = *save](std::optional<std::size_t> button) {
        switch (answerOf(button)) {
        case AlertAnswer::firstButton:
            restore(save);
            return;
        case AlertAnswer::secondButton:
            forgetSave(save);
            break;
        case AlertAnswer::none:
            break;
        }
        end(save.record, Next::askAgain);
    });
    return true;
}

void UnfinishedSaveQuestions::keepUnreadRecordsAside()
{
    for (const UnreadRecord& kept : ::keepUnreadRecordsAside(saveRecordsFolder()))
        asks_.ask(unreadSaveRecordAlert(kept.record, !kept.copy.empty()), nullptr, {});
}

void UnfinishedSaveQuestions::restore(const InPlaceSave& save)
{
    Asked& asked = asked_.at(save.record);
    asked.restoring = std::make_unique<BackgroundWork>();
    asked.restoring->start([save](WorkProgress&, std::stop_token) { restoreOldContents(save); },
                           [this, record = save.record](std::exception_ptr error) {
                               if (error)
                                   errors_.logError(error);
                               end(record, Next::askAgain);
                           });
}

void UnfinishedSaveQuestions::end(const std::filesystem::path& record, Next next)
{
    auto ended = asked_.extract(record);
    if (ended.empty())
        return;
    // Ended inside its own continuation: it goes once that has returned.
    if (ended.mapped().restoring)
        ended.mapped().restoring.release()->deleteLater();
    // The opens first: the program is let go of (as `ended` goes) once the file's window shows.
    for (const Then& then : ended.mapped().waiting)
        then(next);
}
