#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

class QWidget;

// How far a job on another thread has come, read by the progress dialog on the main thread.
struct WorkProgress {
    std::atomic<std::uint64_t> done = 0;
    std::atomic<std::uint64_t> total = 0;
};

// Runs a long job on a worker thread while the main thread's event loop goes on, so windows
// repaint. A window-modal progress dialog, shown only when the job takes longer than a moment,
// keeps the window from being edited meanwhile; with `cancellable` its Cancel button requests
// the job's stop. Returns when the job has ended; its exception is rethrown here, on the main
// thread. Called on the main thread only; without a window the dialog is application-modal.
void runInBackground(QWidget* window, const std::string& label, bool cancellable,
                     const std::function<void(WorkProgress& progress, std::stop_token stop)>& job);
