#pragma once

#include "settings/AppSettings.h"
#include "sheets/ExportOptionChoices.h"
#include "sheets/OptionsSheet.h"

class CheckBox;
class QLabel;
class QLineEdit;

// The HTML sheet: caption, table head, custom column class prefix with an example of the cell
// tag it gives, alternating row styles.
class PickHTMLOptionsWindowController : public OptionsSheet {
public:
    PickHTMLOptionsWindowController(QWidget* window, AppSettings settings);

    // The prefix field is enabled only with the custom prefix on; the example shows the tag the
    // renderer will write. Runs before the sheet shows, on toggling the box and on every edit.
    void updatePrefixControls();
    HTMLOptionsChoice choice() const;

    CheckBox* includeCaptionCheckbox() const { return includeCaptionCheckbox_; }
    CheckBox* includeHeaderCheckbox() const { return includeHeaderCheckbox_; }
    CheckBox* useCustomColumnPrefixCheckbox() const { return useCustomColumnPrefixCheckbox_; }
    QLabel* prefixExampleLabel() const { return prefixExampleLabel_; }
    QLabel* prefixClassLabel() const { return prefixClassLabel_; }
    QLineEdit* customHeaderPrefix() const { return customHeaderPrefix_; }
    CheckBox* includeAlternatingRowStyles() const { return includeAlternatingRowStyles_; }

private:
    AppSettings settings_;
    CheckBox* includeCaptionCheckbox_;
    CheckBox* includeHeaderCheckbox_;
    CheckBox* useCustomColumnPrefixCheckbox_;
    QLabel* prefixExampleLabel_;
    QLabel* prefixClassLabel_;
    QLineEdit* customHeaderPrefix_;
    CheckBox* includeAlternatingRowStyles_;
};
