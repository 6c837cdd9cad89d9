#include "documentfiles/DocumentFileWatcher.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

DocumentFileWatcher::DocumentFileWatcher(QObject* parent) : QObject(parent)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMilliseconds);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) { somethingChanged(path); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { somethingChanged(path); });
    connect(&quiet_, &QTimer::timeout, this, [this] {
        rearm();
        for (const std::filesystem::path& path : std::exchange(changed_, {}))
            Q_EMIT mayHaveChanged(QString::fromStdString(path.string()));
    });
}

void DocumentFileWatcher::watch(const std::vector<std::filesystem::path>& paths)
{
    paths_ = paths;
    // Watches still needed stay, so that a change under way is still heard.
    QSet<QString> needed;
    for (const std::filesystem::path& path : paths_) {
        needed.insert(QString::fromStdString(path.string()));
        needed.insert(QString::fromStdString(path.parent_path().string()));
    }
    QStringList unneeded;
    for (const QString& watched : watcher_.files() + watcher_.directories())
        if (!needed.contains(watched))
            unneeded.append(watched);
    if (!unneeded.isEmpty())
        watcher_.removePaths(unneeded);
    // What changed of files no longer watched is no longer told.
    std::erase_if(changed_, [this](const std::filesystem::path& path) {
        return std::find(paths_.begin(), paths_.end(), path) == paths_.end();
    });
    if (paths_.empty())
        quiet_.stop();
    rearm();
}

void DocumentFileWatcher::watch(const std::optional<std::filesystem::path>& path)
{
    watch(path ? std::vector<std::filesystem::path>{*path} : std::vector<std::filesystem::path>{});
}

void DocumentFileWatcher::rearm()
{
    for (const std::filesystem::path& path : paths_) {
        const QString file = QString::fromStdString(path.string());
        const QString folder = QString::fromStdString(path.parent_path().string());
        // Adding a path that is watched already, or that is missing for the moment, does no harm.
        if (!watcher_.files().contains(file) && std::filesystem::exists(path))
            watcher_.addPath(file);
        if (!watcher_.directories().contains(folder) && !folder.isEmpty())
            watcher_.addPath(folder);
    }
}

void DocumentFileWatcher::somethingChanged(const QString& changed)
{
    const std::filesystem::path path = changed.toStdString();
    const bool ownWrite = std::any_of(ownWrites_.begin(), ownWrites_.end(), [&path](const auto& write) {
        return write.first == path || write.first.parent_path() == path;
    });
    if (ownWrite)
        return;
    for (const std::filesystem::path& watched : paths_)
        if (watched == path || watched.parent_path() == path)
            changed_.insert(watched);
    if (!changed_.empty())
        quiet_.start();
}

void DocumentFileWatcher::watchAnew(const std::filesystem::path& path)
{
    const QString file = QString::fromStdString(path.string());
    const QString folder = QString::fromStdString(path.parent_path().string());
    // A watch set up anew hears nothing of what happened before it.
    if (watcher_.files().contains(file))
        watcher_.removePath(file);
    if (watcher_.directories().contains(folder))
        watcher_.removePath(folder);
    rearm();
}

DocumentFileWatcher::OwnWrite::OwnWrite(DocumentFileWatcher* watcher, std::filesystem::path path)
    : watcher_(watcher), path_(std::move(path))
{
    if (watcher_)
        ++watcher_->ownWrites_[path_];
}

DocumentFileWatcher::OwnWrite::~OwnWrite() { end(); }

void DocumentFileWatcher::OwnWrite::end()
{
    if (!watcher_)
        return;
    DocumentFileWatcher* watcher = std::exchange(watcher_, nullptr);
    const auto found = watcher->ownWrites_.find(path_);
    if (found == watcher->ownWrites_.end() || --found->second > 0)
        return;
    watcher->ownWrites_.erase(found);
    watcher->watchAnew(path_);
}
