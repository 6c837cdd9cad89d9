#pragma once

#include <QFont>
#include <QObject>

#include <memory>
#include <optional>

class SettingsStore;

// The one holder of the cells' font, for every window of the application: its point size is the
// "FontPointSize" setting, its row height is measured once per size, and every change is
// announced so that every window's grid takes the new row height.
//
// Sizes are kept between minimumPointSize and maximumPointSize: a size beyond them is refused
// (the caller beeps), and a stored size beyond them or not finite is replaced by the nearest
// allowed one when the controller is made.
class TableCellFontSizeController : public QObject {
    Q_OBJECT
public:
    static constexpr double minimumPointSize = 6.0;
    static constexpr double maximumPointSize = 72.0;
    static constexpr double sizeStep = 0.5;
    // Room above and below the text of each row.
    static constexpr double rowMargin = 6.0;

    // Reads the size from `settings` and writes the size it took back.
    explicit TableCellFontSizeController(std::shared_ptr<SettingsStore> settings);

    // The desktop's default font size: what resetting the text size gives.
    static double defaultPointSize();

    const QFont& cellFont() const { return font_; }
    double pointSize() const { return font_.pointSizeF(); }
    // The height of one row for the current font, in pixels.
    int rowHeight() const;

    // Takes a new size, stores it and announces it; a size beyond the allowed ones, or not a
    // number, changes nothing and answers false.
    bool setPointSize(double pointSize);

    // The allowed size nearest to `pointSize`; the default for a size that is not a number.
    static double sanitized(double pointSize);

Q_SIGNALS:
    void cellFontChanged();

private:
    std::shared_ptr<SettingsStore> settings_;
    QFont font_;
    mutable std::optional<int> rowHeight_;
};
