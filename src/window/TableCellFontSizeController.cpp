#include "window/TableCellFontSizeController.h"

#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFontMetricsF>

#include <cmath>

namespace {
// Letters with an ascender and a descender and an emoji: the tallest things a cell shows.
const QString measuredText = QStringLiteral("Xp\U0001F525");
}

TableCellFontSizeController::TableCellFontSizeController(std::shared_ptr<SettingsStore> settings)
    : settings_(std::move(settings)), font_(QApplication::font())
{
    double stored = defaultPointSize();
    if (auto value = settings_->value(settingkeys::fontPointSize)) {
        if (const auto* number = std::get_if<double>(&*value))
            stored = *number;
        else if (const auto* integer = std::get_if<std::int64_t>(&*value))
            stored = static_cast<double>(*integer);
    }
    font_.setPointSizeF(sanitized(stored));
    settings_->setValue(settingkeys::fontPointSize, font_.pointSizeF());
}

double TableCellFontSizeController::defaultPointSize()
{
    const double size = QApplication::font().pointSizeF();
    return size > 0 ? sanitized(size) : 10.0;
}

double TableCellFontSizeController::sanitized(double pointSize)
{
    if (std::isnan(pointSize))
        return defaultPointSize();
    return std::clamp(pointSize, minimumPointSize, maximumPointSize);
}

int TableCellFontSizeController::rowHeight() const
{
    if (!rowHeight_) {
        const QFontMetricsF metrics(font_);
        const double textHeight = std::max(metrics.height(), metrics.boundingRect(measuredText).height());
        rowHeight_ = static_cast<int>(std::ceil(textHeight + 2 * rowMargin));
    }
    return *rowHeight_;
}

bool TableCellFontSizeController::setPointSize(double pointSize)
{
    if (!(pointSize >= minimumPointSize && pointSize <= maximumPointSize))
        return false;
    font_.setPointSizeF(pointSize);
    settings_->setValue(settingkeys::fontPointSize, pointSize);
    rowHeight_.reset();
    Q_EMIT cellFontChanged();
    return true;
}
