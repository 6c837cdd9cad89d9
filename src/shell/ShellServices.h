#pragma once

#include "files/saves/SaveRecordsFolder.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <memory>

class AlertPresenter;
class HandlesError;
class Logger;
class ReportEmailer;
class UserNotificationCenter;

// The application's services that documents and windows are given when they are made.
struct ShellServices {
    Logger& logger;
    HandlesError& errors;
    AlertPresenter& alerts;
    ReportEmailer& emailer;
    std::shared_ptr<SettingsStore> settings;
    UserNotificationCenter& notifications;
    // Where saves that write a file over itself keep their records and the copies from before
    // them, and where the start looks for those a crash left: the program's `saves` in the
    // user's state folder.
    RecordsFolder saveRecordsFolder;
};
