#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "documentfiles/FileOnDisk.h"
#include "documentfiles/KnownFiles.h"
#include "shell/AutosaveHold.h"
#include "shell/ErrorAlert.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

TableDocument::TableDocument(DocumentEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)),
      autosaveTimer_(std::make_unique<QTimer>()), eventGroupTimer_(std::make_unique<QTimer>())
{
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(autosaveDelayMilliseconds);
    connect(autosaveTimer_.get(), &QTimer::timeout, this, [this] {
        // Held (tests): another quiet spell, and the hold asked again after it.
        if (autosavesHeld())
            autosaveTimer_->start();
        else
            autosave();
    });
    // At the end of the turn: the steps registered during one turn of the event loop form one
    // undo group, whatever event registered them.
    eventGroupTimer_->setSingleShot(true);
    eventGroupTimer_->setInterval(0);
    connect(eventGroupTimer_.get(), &QTimer::timeout, this, [this] { undoManager_.endEventGroup(); });
    undoToken_ = undoManager_.addObserver([this](UndoManager::Change change) { historyChanged(change); });
}

TableDocument::~TableDocument()
{
    undoManager_.removeObserver(undoToken_);
    // The window lets go of the store and the undo manager first.
    window_.reset();
    // The undo steps dispatch to the store: they go first.
    undoManager_.removeAllActions();
}

DocumentStore& TableDocument::store()
{
    if (!store_) {
        Logger& logger = environment_.shell.logger;
        HandlesError& errors = environment_.shell.errors;
        store_ = makeDocumentStore(undoManager_, StoreServices{[&logger](const std::string& message) { logger.debug(message); },
                                                               [&errors](const std::exception_ptr& error) { errors.logError(error); },
                                                               NotificationCenter::defaultCenter()});
    }
    return *store_;
}

bool TableDocument::hasSingleTable()
{
    const Document& document = store().state()->document;
    if (const TableSequence* tables = document.tableSequence())
        return tables->tableCount() == 1;
    return true;
}

void TableDocument::setDocumentType(std::optional<DocumentType> type)
{
    documentType_ = type;
    environment_.shell.logger.debug("Changed document type to canonical " +
                                    (type ? std::string(documentTypeIdentifier(*type)) : std::string("nil")));
}

std::string TableDocument::displayName() const
{
    if (openedAs_)
        return openedAs_->filename().string();
    // A file being opened is named after it while it is read.
    if (const auto& file = fileURL_ ? fileURL_ : fileBeingRead_)
        return file->filename().string();
    return untitledName_;
}

void TableDocument::setUntitledName(std::string name)
{
    untitledName_ = std::move(name);
    updateWindowTitle();
}

void TableDocument::windowClosed()
{
    // Nothing waits for a document that has closed.
    if (activity_ == Activity::comparing)
        interruptActivity();
    waiting_.clear();
    autosaveTimer_->stop();
    Q_EMIT closed();
}

bool TableDocument::shouldClose()
{
    // Decided already: only a dialog that came up on the window meanwhile holds it.
    if (activity_ == Activity::closing)
        return !closeAfterDialog();
    if (!admit(Operation::close, [this] { closeWhenDue(); }))
        return false;
    // Before anything is saved or asked: the dialog's answer may change what there is to save.
    if (closeAfterDialog())
        return false;
    if (!isDocumentEdited())
        return true;
    // Qt's close event is accepted or ignored at once: what counts is whether the autosave had
    // written by the time it returned (a small write has; a large one ends on a worker). It may
    // also have asked about a change on disk and reloaded: then nothing is lost. After a save
    // that failed the user is asked at once, not made to wait for the same failure again.
    if (fileURL_ && lastSaveError_.empty()) {
        autosave();
        if (!isDocumentEdited())
            return true;
    }
    // A large document's autosave writes on a worker, or it asked about a change on disk: the
    // close comes back once that has ended.
    if (!isIdle())
        return admit(Operation::close, [this] { closeWhenDue(); });
    // Set while the question is asked: an answer given inside it is this check's answer.
    auto insideCheck = std::make_shared<bool>(true);
    begin(Activity::askingToClose);
    environment_.asks.ask(saveChangesAlert(displayName()), windowForSheet(),
                          [document = QPointer<TableDocument>(this), insideCheck](std::optional<std::size_t> answer) {
                              if (!document)
                                  return;
                              document->endActivity([document, insideCheck, answer] {
                                  const Written decide = [document, insideCheck](bool closes) {
                                      if (document)
                                          document->closeDecided(closes, *insideCheck);
                                  };
                                  if (answer != std::size_t(0))
                                      decide(answer == std::size_t(1));
                                  else if (document->fileURL_ && document->lastSaveError_.empty())
                                      document->save(decide);
                                  else
                                      document->saveAs(decide);
                              });
                          });
    *insideCheck = false;
    return activity_ == Activity::closing;
}

bool TableDocument::isClosePending() const
{
    return activity_ == Activity::askingToClose || activity_ == Activity::closingAfterDialog || isWaiting(Operation::close);
}

bool TableDocument::closeAfterDialog()
{
    const bool decided = activity_ == Activity::closing;
    if (!window_ || !window_->whenDialogAnswered([document = QPointer<TableDocument>(this), decided](bool answered) {
            if (document)
                document->dialogEndedBeforeClose(answered, decided);
        }))
        return false;
    begin(Activity::closingAfterDialog);
    if (!closingOnItsOwn_)
        window_->bringForward();
    return true;
}

void TableDocument::dialogEndedBeforeClose(bool answered, bool decided)
{
    // Given up meanwhile (Escape, the file asked for again): nothing waits for the dialog.
    if (activity_ != Activity::closingAfterDialog)
        return;
    if (!answered)
        abandonWaitingClose();
    else if (decided)
        closeDecided(true, false);
    else
        endActivity([this] { closeWhenDue(); });
}

void TableDocument::giveUpWaitingClose()
{
    if (activity_ != Activity::askingToClose)
        abandonWaitingClose();
}

void TableDocument::closeWhenDue()
{
    if (!close() && !isClosePending())
        Q_EMIT closeAbandoned();
}

bool TableDocument::close()
{
    if (windowForSheet())
        return window_->closeWindow();
    if (!shouldClose())
        return false;
    waiting_.clear();
    Q_EMIT closed();
    return true;
}

void TableDocument::closeOnItsOwn()
{
    const bool wasOnItsOwn = std::exchange(closingOnItsOwn_, true);
    close();
    closingOnItsOwn_ = wasOnItsOwn;
}

void TableDocument::closeDecided(bool closes, bool insideCheck)
{
    if (!closes) {
        dropWaiting(Operation::close);
        Q_EMIT closeAbandoned();
        return;
    }
    begin(Activity::closing);
    if (insideCheck)
        return;
    if (windowForSheet()) {
        // The window's own check comes first: a cell editor opened meanwhile with a text that
        // does not read keeps the window.
        if (!window_->closeWindow() && activity_ != Activity::closingAfterDialog)
            endActivity([this] { Q_EMIT closeAbandoned(); });
        return;
    }
    waiting_.clear();
    Q_EMIT closed();
}

bool TableDocument::autosaveScheduled() const { return autosaveTimer_->isActive(); }

void TableDocument::historyChanged(UndoManager::Change change)
{
    if (change == UndoManager::Change::registered && !eventGroupTimer_->isActive())
        eventGroupTimer_->start();
    if (change == UndoManager::Change::named || change == UndoManager::Change::grouped)
        return;
    const bool edited = isDocumentEdited();
    updateWindowTitle();
    // Every edit starts the quiet spell after which the edits are saved in place again.
    if (edited && fileURL_)
        autosaveTimer_->start();
    else if (!edited)
        autosaveTimer_->stop();
    Q_EMIT editedChanged(edited);
}

void TableDocument::markSaved() { undoManager_.markSavedPosition(positionBeingWritten()); }

UndoManager::Position TableDocument::positionBeingWritten()
{
    undoManager_.endEventGroup();
    return undoManager_.position();
}

void TableDocument::updateWindowTitle()
{
    if (window_)
        window_->updateWindowTitle();
}

TableDocument::Treatment TableDocument::treatment(Operation operation, Activity activity)
{
    using enum Treatment;
    // The rule of the header: a row for each operation, a column for each activity from reading
    // on (idle lets everything run).
    static constexpr Treatment rule[7][9] = {
        /* command */ {refused, refused, refused, interrupts, refused, refused, refused, refused, runs},
        /* autosave */ {dropped, dropped, waits, interrupts, waits, waits, waits, waits, runs},
        /* close */ {interrupts, interrupts, waits, interrupts, waits, dropped, dropped, runs, waits},
        /* fileCheck */ {waits, waits, waits, dropped, waits, waits, waits, waits, runs},
        /* alert */ {waits, waits, waits, interrupts, waits, waits, waits, waits, runs},
        /* confirmedExport */ {waits, waits, waits, interrupts, waits, waits, waits, waits, runs},
        /* selection */ {waits, runs, runs, runs, runs, runs, waits, runs, runs},
    };
    if (activity == Activity::idle)
        return runs;
    return rule[std::size_t(operation)][std::size_t(activity) - 1];
}

TableDocument::Treatment TableDocument::treatmentNow(Operation operation) const
{
    if (operation == Operation::selection && window_ && window_->isDialogUp())
        return Treatment::waits;
    return treatment(operation, activity_);
}

bool TableDocument::admit(Operation operation, std::function<void()> later)
{
    const Treatment treated = treatmentNow(operation);
    if (treated == Treatment::runs)
        return true;
    if (treated == Treatment::interrupts) {
        interruptActivity();
        // Given up at once (a comparison): what comes back, idle or an option sheet, may let it run.
        if (treatmentNow(operation) == Treatment::runs)
            return true;
    }
    if (later && treated != Treatment::refused && treated != Treatment::dropped)
        queue(operation, std::move(later));
    // The user is shown what the close waits for.
    const bool userAnswersFirst = activity_ == Activity::asking || activity_ == Activity::choosingOptions ||
                                  activity_ == Activity::closingAfterDialog;
    if (operation == Operation::close && userAnswersFirst && window_ && !closingOnItsOwn_)
        window_->bringForward();
    return false;
}

void TableDocument::queue(Operation operation, std::function<void()> run)
{
    const bool once =
        operation == Operation::close || operation == Operation::autosave || operation == Operation::fileCheck;
    if (once && isWaiting(operation))
        return;
    // The sheet's write goes before a close that waited for the sheet.
    const auto before = operation == Operation::confirmedExport
                            ? std::find_if(waiting_.begin(), waiting_.end(),
                                           [](const Waiting& waiting) { return waiting.operation == Operation::close; })
                            : waiting_.end();
    waiting_.insert(before, Waiting{operation, std::move(run), readsBegun_});
}

void TableDocument::begin(Activity activity) { activity_ = activity; }

void TableDocument::endActivity(const std::function<void()>& act, Ending ending)
{
    // What the activity ended with may close the document: what waits runs only while it lives.
    const QPointer<TableDocument> alive(this);
    if (ending == Ending::optionSheet)
        resting_ = Activity::idle;
    // The sheet's end leaves an activity that runs over it going: that one rests when it ends.
    if (ending == Ending::activity || activity_ == Activity::choosingOptions)
        rest();
    if (act)
        act();
    if (alive)
        runWaiting();
}

void TableDocument::showWhatCloseWaitsFor()
{
    if (isClosePending() && window_)
        window_->bringForward();
}

void TableDocument::optionSheetShown()
{
    resting_ = Activity::choosingOptions;
    if (isIdle())
        rest();
}

void TableDocument::interruptActivity()
{
    switch (activity_) {
    case Activity::comparing:
        // Set aside: the check starts over once the operation has ended.
        if (knownFiles() && fileURL_)
            knownFiles()->stopComparing(this, *fileURL_);
        rest();
        queue(Operation::fileCheck, [this] { checkFileOnDisk(); });
        return;
    case Activity::reading:
    case Activity::catchingUp:
        // As Cancel does: the read ends, cancelled, on a later turn.
        work_->cancel();
        return;
    default:
        return;
    }
}

void TableDocument::runWaiting()
{
    // Anything run may close the document: what follows is run only while it lives.
    const QPointer<TableDocument> alive(this);
    while (!waiting_.empty()) {
        const Treatment treated = treatmentNow(waiting_.front().operation);
        // A read that began after it was asked for was begun by what it waited for (Reload File,
        // answered to the question a close's own save asked): it is read to its end first.
        if (treated == Treatment::interrupts && isReading() && waiting_.front().readsBefore != readsBegun_)
            return;
        if (treated == Treatment::interrupts) {
            interruptActivity();
            // A read that is given up ends on a later turn, which runs what waits then.
            if (!alive || !isIdleOrChoosing())
                return;
            continue;
        }
        if (treated != Treatment::runs)
            return;
        std::function<void()> run = std::move(waiting_.front().run);
        waiting_.pop_front();
        run();
        if (!alive)
            return;
    }
}

bool TableDocument::isWaiting(Operation operation) const
{
    return std::any_of(waiting_.begin(), waiting_.end(), [operation](const Waiting& waiting) { return waiting.operation == operation; });
}

void TableDocument::dropWaiting(Operation operation)
{
    std::erase_if(waiting_, [operation](const Waiting& waiting) { return waiting.operation == operation; });
}

void TableDocument::abandonWaitingClose()
{
    if (!isClosePending())
        return;
    dropWaiting(Operation::close);
    // The close waited for a dialog: the window stays after all.
    if (activity_ == Activity::closingAfterDialog) {
        endActivity([this] { Q_EMIT closeAbandoned(); });
        return;
    }
    Q_EMIT closeAbandoned();
}

void TableDocument::keyboardBackToSheet()
{
    if (activity_ == Activity::choosingOptions && window_)
        window_->bringForward();
}

void TableDocument::askUser(const DocumentAlert& alert, AsksUser::Answered then)
{
    if (!admit(Operation::alert, [this, alert, then] { askUser(alert, then); }))
        return;
    begin(Activity::asking);
    environment_.asks.ask(alert, windowForSheet(),
                          [document = QPointer<TableDocument>(this), then = std::move(then)](std::optional<std::size_t> answer) {
                              if (!document)
                                  return;
                              document->endActivity([document, &then, answer] {
                                  document->keyboardBackToSheet();
                                  if (then)
                                      then(answer);
                              });
                          });
}

void TableDocument::chooseSaveLocation(const SaveLocationRequest& request, AsksUser::SaveLocationChosen then)
{
    begin(Activity::asking);
    environment_.asks.chooseSaveLocation(
        windowForSheet(), request,
        [document = QPointer<TableDocument>(this), nameWritten = request.nameWritten,
         then = std::move(then)](std::optional<ChosenFile> chosen) {
            if (!document)
                return;
            // What stands under the name written is looked at as the user chose it.
            if (chosen && !chosen->seen)
                chosen->seen = seenOnDisk(nameWritten ? nameWritten(*chosen) : chosen->path);
            document->endActivity([document, &then, &chosen] {
                // Cancel gives up a close that waited for the dialog, as any Cancel does.
                if (!chosen)
                    document->abandonWaitingClose();
                then(std::move(chosen));
            });
        });
}

void TableDocument::showError(const std::exception_ptr& error)
{
    if (!admit(Operation::alert, [this, error] { showError(error); }))
        return;
    begin(Activity::asking);
    ErrorAlert(error, environment_.shell.alerts, environment_.shell.emailer)
        .runModal([document = QPointer<TableDocument>(this)] {
            if (document)
                document->endActivity([document] { document->keyboardBackToSheet(); });
        });
}

void TableDocument::showFailure(const std::exception_ptr& error, FileOperation operation, const std::filesystem::path& path)
{
    if (auto alert = fileFailureAlert(error, operation, path)) {
        // Told as the work ends (a read or a write on a worker, an autosave), wherever the user
        // types by then.
        alert->shownOnItsOwn = true;
        askUser(*alert, {});
    } else
        showError(error);
}

void TableDocument::cancelFieldEditing()
{
    if (window_)
        window_->cancelEditing();
}
