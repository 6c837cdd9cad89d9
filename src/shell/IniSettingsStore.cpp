#include "shell/IniSettingsStore.h"

#include "files/XdgFolders.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Something other than a regular file (links followed) in the file's place - a pipe, a device,
// a folder - would keep the start waiting, or fail, when read.
bool isUnusable(const std::filesystem::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace

IniSettingsStore::IniSettingsStore(const std::filesystem::path& file) : file_(file)
{
    // The settings name the documents opened last: for the user's eyes alone.
    makePrivateFolder(file.parent_path());
    if (isUnusable(file)) {
        // Kept for this run only, and the thing in the file's place left alone.
        standIn_ = std::make_unique<QTemporaryDir>();
        file_ = std::filesystem::path(standIn_->path().toStdString()) / file.filename();
    }
    settings_ = std::make_unique<QSettings>(QString::fromStdString(file_.string()), QSettings::IniFormat);
    keepPrivate();
}

IniSettingsStore::~IniSettingsStore() = default;

std::filesystem::path IniSettingsStore::defaultFile(const std::filesystem::path& configHome)
{
    return programFolderIn(configHome) / "coravelle.ini";
}

std::optional<SettingValue> IniSettingsStore::value(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    const auto defaultValue = defaults_.find(key);
    const QVariant stored = settings_->value(QString::fromStdString(key));
    if (!stored.isValid()) {
        if (defaultValue != defaults_.end())
            return defaultValue->second;
        return std::nullopt;
    }
    // An unquoted text with commas comes back from the INI reader as a list.
    const std::string text = stored.typeId() == QMetaType::QStringList
                                 ? stored.toStringList().join(QStringLiteral(", ")).toStdString()
                                 : stored.toString().toStdString();
    return storedSetting(text, defaultValue == defaults_.end() ? nullptr : &defaultValue->second);
}

void IniSettingsStore::setValue(const std::string& key, SettingValue value)
{
    std::lock_guard lock(mutex_);
    settings_->setValue(QString::fromStdString(key), QString::fromStdString(settingText(value)));
    settings_->sync();
    keepPrivate();
}

void IniSettingsStore::removeValue(const std::string& key)
{
    std::lock_guard lock(mutex_);
    settings_->remove(QString::fromStdString(key));
    settings_->sync();
    keepPrivate();
}

std::vector<std::string> IniSettingsStore::keysUnder(const std::string& group) const
{
    std::lock_guard lock(mutex_);
    settings_->beginGroup(QString::fromStdString(group));
    QStringList names = settings_->allKeys();
    settings_->endGroup();
    names.sort();
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.push_back(name.toStdString());
    return keys;
}

void IniSettingsStore::registerDefaults(const std::map<std::string, SettingValue>& defaults)
{
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults)
        defaults_[key] = value;
}

void IniSettingsStore::keepPrivate() const
{
    struct stat status {};
    if (::stat(file_.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 07777) != 0600)
        ::chmod(file_.c_str(), 0600);
}
