#pragma once

#include "settings/SettingsStore.h"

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
};
