#pragma once

// Holds the settings window, which is made on its first use; kept by the application from
// start-up on.
class PreferencesController {
public:
    PreferencesController() = default;
    PreferencesController(const PreferencesController&) = delete;
    PreferencesController& operator=(const PreferencesController&) = delete;
};
