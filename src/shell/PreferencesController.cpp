#include "shell/PreferencesController.h"

#include "shell/ClosingKeys.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The pop-up's variants, their raw values as stored under "ExportMarkdownDefaultVariant".
struct VariantItem {
    const char* title;
    MarkdownTableVariant variant;
};
constexpr VariantItem variantItems[] = {
    {"| A | B |  (leading and trailing pipes)", MarkdownTableVariant::bothPipes()},
    {"| A | B  (leading pipe)", MarkdownTableVariant::leadingPipe()},
    {"A | B |  (trailing pipe)", MarkdownTableVariant::trailingPipe()},
    {"A | B  (no outer pipes)", MarkdownTableVariant::noPipes()},
};

// A table without a variant of its own is written with both pipes; other bits carry nothing.
std::int64_t variantItemValue(MarkdownTableVariant variant)
{
    return variant == MarkdownTableVariant::unspecified() ? MarkdownTableVariant::bothPipes().rawValue
                                                          : variant.rawValue & 3;
}

} // namespace

PreferencesGeneralPane::PreferencesGeneralPane(AppSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), formats_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Copy Table copies:"), this), 0, 0, Qt::AlignRight | Qt::AlignTop);
    const QString titles[] = {tr("Tab-separated text"), tr("Markdown"), tr("LaTeX"), tr("HTML"), tr("JSON")};
    for (int position = 0; position < 5; ++position) {
        auto* radio = new QRadioButton(titles[position], this);
        formats_->addButton(radio, position);
        layout->addWidget(radio, position, 1);
    }

    variantLabel_ = new QLabel(tr("Markdown table style:"), this);
    variantPopupButton_ = new QComboBox(this);
    for (const VariantItem& item : variantItems)
        variantPopupButton_->addItem(tr(item.title), qint64(item.variant.rawValue));
    variantLabel_->setBuddy(variantPopupButton_);
    alignPipesLabel_ = new QLabel(tr("Markdown cells:"), this);
    alignPipesCheckbox_ = new QCheckBox(tr("Pad cells so that the pipes line up"), this);
    alignPipesLabel_->setBuddy(alignPipesCheckbox_);
    layout->setRowMinimumHeight(5, 12);
    layout->addWidget(variantLabel_, 6, 0, Qt::AlignRight);
    layout->addWidget(variantPopupButton_, 6, 1);
    layout->addWidget(alignPipesLabel_, 7, 0, Qt::AlignRight);
    layout->addWidget(alignPipesCheckbox_, 7, 1);
    layout->setRowStretch(8, 1);

    const CopyTableFormat format = settings_.copyTableDefaultType();
    formats_->button(int(format))->setChecked(true);
    setMarkdownOptionsEnabled(format);
    variantPopupButton_->setCurrentIndex(
        variantPopupButton_->findData(qint64(variantItemValue(settings_.exportMarkdownDefaultVariant()))));
    alignPipesCheckbox_->setChecked(settings_.boolForKey(settingkeys::alignPipesMarkdown));

    connect(formats_, &QButtonGroup::idClicked, this, &PreferencesGeneralPane::changeDefaultCopyVariant);
    connect(variantPopupButton_, &QComboBox::currentIndexChanged, this, [this] {
        if (const QVariant value = variantPopupButton_->currentData(); value.isValid())
            settings_.userDefaults().setValue(settingkeys::exportMarkdownDefaultVariant, value.toLongLong());
    });
    connect(alignPipesCheckbox_, &QCheckBox::toggled, this,
            [this](bool on) { settings_.userDefaults().setValue(settingkeys::alignPipesMarkdown, on); });
}

QRadioButton* PreferencesGeneralPane::formatRadio(CopyTableFormat format) const
{
    return static_cast<QRadioButton*>(formats_->button(int(format)));
}

void PreferencesGeneralPane::changeDefaultCopyVariant(int formatPosition)
{
    const auto format = CopyTableFormat(formatPosition);
    setMarkdownOptionsEnabled(format);
    settings_.userDefaults().setValue(settingkeys::copyTableDefaultType, std::int64_t(formatPosition + 1));
}

void PreferencesGeneralPane::setMarkdownOptionsEnabled(CopyTableFormat format)
{
    const bool markdown = format == CopyTableFormat::markdown;
    variantLabel_->setEnabled(markdown);
    variantPopupButton_->setEnabled(markdown);
}

PreferencesController::PreferencesController(std::shared_ptr<SettingsStore> settings) : settings_(std::move(settings))
{
}

PreferencesController::~PreferencesController() = default;

QWidget& PreferencesController::preferencesWindow()
{
    if (!window_) {
        window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
        window_->setWindowTitle(QObject::tr("General"));
        auto* layout = new QVBoxLayout(window_.get());
        generalPane_ = new PreferencesGeneralPane(AppSettings(settings_), window_.get());
        layout->addWidget(generalPane_);
        // Each change is stored as it is made, so Escape just closes the window.
        closeWithEscapeAndCtrlW(*window_);
    }
    return *window_;
}

void PreferencesController::showWindow()
{
    QWidget& window = preferencesWindow();
    window.show();
    window.raise();
    window.activateWindow();
}
