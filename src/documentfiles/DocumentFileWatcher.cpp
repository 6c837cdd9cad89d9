#include "documentfiles/DocumentFileWatcher.h"

DocumentFileWatcher::DocumentFileWatcher(QObject* parent) : QObject(parent)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { somethingChanged(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { somethingChanged(); });
    connect(&quiet_, &QTimer::timeout, this, [this] {
        rearm();
        Q_EMIT mayHaveChanged();
    });
}

void DocumentFileWatcher::watch(const std::optional<std::filesystem::path>& path)
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    quiet_.stop();
    path_ = path;
    rearm();
}

void DocumentFileWatcher::rearm()
{
    if (!path_)
        return;
    const QString file = QString::fromStdString(path_->string());
    const QString folder = QString::fromStdString(path_->parent_path().string());
    // Adding a path that is watched already, or that is missing for the moment, does no harm.
    if (!watcher_.files().contains(file) && std::filesystem::exists(*path_))
        watcher_.addPath(file);
    if (!watcher_.directories().contains(folder) && !folder.isEmpty())
        watcher_.addPath(folder);
}

void DocumentFileWatcher::somethingChanged() { quiet_.start(); }
