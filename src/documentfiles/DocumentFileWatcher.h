#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Signals, on the main thread, that a watched file may have changed, naming it: after the files
// and their folders have been quiet for a moment, so a file still being written is not read half
// done. A change of a folder may have changed each watched file in it.
// Editors and atomic saves replace a file by another, which the system's watch does not
// follow, so the watch is set up again after every event and after every write of the
// program's own. What the program writes itself is no change: while an OwnWrite of a file
// lives its events are dropped, and when it ends the file and its folder are watched anew,
// which drops those still on their way. (What another program did to the file meanwhile is not
// lost with them: the writer compares the file with what it wrote once the write has ended.)
class DocumentFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DocumentFileWatcher(QObject* parent = nullptr);

    // Watches these files, and no others.
    void watch(const std::vector<std::filesystem::path>& paths);
    // Watches the file, or nothing.
    void watch(const std::optional<std::filesystem::path>& path);
    void rearm();

    // The program writes the file while it lives (no watcher: nothing is hidden).
    class OwnWrite {
    public:
        OwnWrite(DocumentFileWatcher* watcher, std::filesystem::path path);
        ~OwnWrite();
        OwnWrite(const OwnWrite&) = delete;
        OwnWrite& operator=(const OwnWrite&) = delete;
        // The write has ended (at the latest when this goes).
        void end();

    private:
        QPointer<DocumentFileWatcher> watcher_;
        std::filesystem::path path_;
    };

    static constexpr int quietMilliseconds = 250;

Q_SIGNALS:
    // Once for each file, however many times it changed while the files were not quiet.
    void mayHaveChanged(const QString& path);

private:
    void somethingChanged(const QString& path);
    void watchAnew(const std::filesystem::path& path);

    std::vector<std::filesystem::path> paths_;
    // The files that may have changed since the last signals.
    std::set<std::filesystem::path> changed_;
    // The files being written by the program, with how many writes of each are under way.
    std::map<std::filesystem::path, int> ownWrites_;
    QFileSystemWatcher watcher_;
    QTimer quiet_;
};
