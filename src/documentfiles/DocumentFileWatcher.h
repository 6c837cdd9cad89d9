#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <optional>

// Signals, on the main thread, that the watched file may have changed: after the file
// or its folder has been quiet for a moment, so a file still being written is not read half
// done. Editors and atomic saves replace a file by another, which the system's watch does not
// follow, so the watch is set up again after every event and after every save of our own.
class DocumentFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DocumentFileWatcher(QObject* parent = nullptr);

    // Watches the file, or nothing.
    void watch(const std::optional<std::filesystem::path>& path);
    void rearm();

    static constexpr int quietMilliseconds = 250;

Q_SIGNALS:
    void mayHaveChanged();

private:
    void somethingChanged();

    std::optional<std::filesystem::path> path_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};
