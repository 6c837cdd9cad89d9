#pragma once

#include "settings/AppSettings.h"

#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// The General pane of the settings: the format of the plain Copy Table command and the
// Markdown options. Each control writes its setting the moment it changes. The stored format is
// read when the pane is made; afterwards the radio buttons are the state.
class PreferencesGeneralPane : public QWidget {
public:
    explicit PreferencesGeneralPane(AppSettings settings, QWidget* parent = nullptr);

    // In the order of CopyTableFormat.
    QRadioButton* formatRadio(CopyTableFormat format) const;
    QLabel* variantLabel() const { return variantLabel_; }
    QComboBox* variantPopupButton() const { return variantPopupButton_; }
    QLabel* alignPipesLabel() const { return alignPipesLabel_; }
    QCheckBox* alignPipesCheckbox() const { return alignPipesCheckbox_; }

private:
    void changeDefaultCopyVariant(int formatPosition);
    // The Markdown variant controls serve the Markdown format only.
    void setMarkdownOptionsEnabled(CopyTableFormat format);

    AppSettings settings_;
    QButtonGroup* formats_;
    QLabel* variantLabel_;
    QComboBox* variantPopupButton_;
    QLabel* alignPipesLabel_;
    QCheckBox* alignPipesCheckbox_;
};

// Holds the settings window, one non-modal window made on its first use and shown again on
// every request; kept by the application from start-up on.
class PreferencesController {
public:
    explicit PreferencesController(std::shared_ptr<SettingsStore> settings);
    ~PreferencesController();
    PreferencesController(const PreferencesController&) = delete;
    PreferencesController& operator=(const PreferencesController&) = delete;

    // Made on first use.
    QWidget& preferencesWindow();
    // Shows the window in front.
    void showWindow();
    bool isWindowMade() const { return window_ != nullptr; }
    PreferencesGeneralPane* generalPane() const { return generalPane_; }

private:
    std::shared_ptr<SettingsStore> settings_;
    std::unique_ptr<QWidget> window_;
    PreferencesGeneralPane* generalPane_ = nullptr;
};
