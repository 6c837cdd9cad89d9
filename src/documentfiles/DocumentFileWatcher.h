#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

// Tells its owner, on the main thread, that the watched file may have changed: after the file
// or its folder has been quiet for a moment, so a file still being written is not read half
// done. Editors and atomic saves replace a file by another, which the system's watch does not
// follow, so the watch is set up again after every event and after every save of our own.
class DocumentFileWatcher : public QObject {
public:
    explicit DocumentFileWatcher(std::function<void()> mayHaveChanged, QObject* parent = nullptr);

    // Watches the file, or nothing.
    void watch(const std::optional<std::filesystem::path>& path);
    void rearm();

    static constexpr int quietMilliseconds = 250;

private:
    void somethingChanged();

    std::function<void()> mayHaveChanged_;
    std::optional<std::filesystem::path> path_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};
