#include "HalvaneApp/Settings/SettingsView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/Desktop/FolderChooserDialog.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"
#include "HalvaneApp/Rules/ScheduleSectionView.h"
#include "HalvaneApp/UI/Badge.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ElidedLabel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int sectionSpacing = 14;

// A settings section: its title, then its card; the card's content goes in card->layout().
struct Section
{
    QWidget *widget = nullptr;
    QVBoxLayout *layout = nullptr;
    Card *card = nullptr;
};

Section makeSection(QWidget *parent, QLayout *titleRow, int cardSpacing = 12)
{
    Section section;
    section.widget = new QWidget(parent);
    section.layout = new QVBoxLayout(section.widget);
    section.layout->setContentsMargins(0, 0, 0, 0);
    section.layout->setSpacing(sectionSpacing);
    section.layout->addLayout(titleRow);
    section.card = new Card(Card::Direction::vertical, 16, 12, section.widget);
    section.card->layout()->setSpacing(cardSpacing);
    section.layout->addWidget(section.card);
    return section;
}

QLayout *titleOnly(const QString &title, QWidget *parent)
{
    auto *row = ScreenParts::row();
    row->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), parent, title));
    row->addStretch(1);
    return row;
}

QString keyLabel(AIProvider provider)
{
    return provider == AIProvider::anthropic ? QStringLiteral("Anthropic API Key (Claude)")
                                             : QStringLiteral("OpenAI API Key (GPT-4o)");
}

QString keyPlaceholder(AIProvider provider)
{
    return provider == AIProvider::anthropic ? QStringLiteral("sk-ant-api03-…") : QStringLiteral("sk-proj-…");
}

} // namespace

SettingsView::SettingsView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_services(services)
    , m_chooseFolder([](QWidget *over) {
        return FolderChooserDialog::choose(over, QStringLiteral("Choose a Folder to Manage"), QStringLiteral("Choose"));
    })
{
    auto *content = new QWidget;
    ScreenParts::fillBackground(content, Palette::windowBackground());
    auto *column = ScreenParts::column(24);
    column->setContentsMargins(28, 28, 28, 28);
    content->setLayout(column);
    column->addWidget(makeHeader(content));
    column->addWidget(ScreenParts::divider(content));
    column->addWidget(makeGeneralSection(content));
    column->addWidget(makeAutoOrganizeSection(content));
    m_schedule = new ScheduleSectionView(m_viewModel.schedule(), ScheduleSectionView::Screen::settings,
                                         services.appState, content);
    column->addWidget(m_schedule);
    column->addWidget(makeAIProviderSection(content));
    column->addWidget(makeManagedFoldersSection(content));
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content);
    ScreenParts::fillBackground(scroll->viewport(), Palette::windowBackground());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(&services.localization, &LocalizationManager::currentLanguageChanged, this, [this] {
        retitle();
        showGeneral();
    });
    connect(&services.appState, &AppState::showsMenuBarItemChanged, this, &SettingsView::showGeneral);
    AutoOrganizeController &controller = m_viewModel.autoOrganize();
    connect(&controller, &AutoOrganizeController::launchAtLoginEnabledChanged, this, &SettingsView::showGeneral);
    connect(&controller, &AutoOrganizeController::settingsChanged, this, &SettingsView::showAutoOrganize);
    connect(&controller, &AutoOrganizeController::statusMessageChanged, this, &SettingsView::showAutoOrganize);
    connect(&controller, &AutoOrganizeController::runningChanged, this, &SettingsView::showAutoOrganize);
    connect(&m_viewModel, &SettingsViewModel::selectedAIProviderChanged, this, &SettingsView::showProvider);
    connect(&m_viewModel, &SettingsViewModel::keysChanged, this, &SettingsView::showKeys);
    connect(&m_viewModel, &SettingsViewModel::keySaveChanged, this, &SettingsView::showKeySave);
    connect(&m_viewModel, &SettingsViewModel::managedFoldersChanged, this, &SettingsView::showManagedFolders);
    connect(&m_viewModel, &SettingsViewModel::folderErrorChanged, this, &SettingsView::showFolderError);

    retitle();
    showGeneral();
    showAutoOrganize();
    showProvider();
    showKeys();
    showManagedFolders();
}

// The view-model goes last, after the widgets that show it.
SettingsView::~SettingsView() = default;

QWidget *SettingsView::makeHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    m_title = TextLabel::make(TextStyles::bold(TextStyles::title()), Palette::primaryText(), header);
    auto *texts = ScreenParts::column(4);
    texts->addWidget(m_title);
    texts->addWidget(TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), header,
                                     QStringLiteral("Customize how Sorrelby Mac works and connect its AI integrations."),
                                     true));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(texts, 1);
    return header;
}

QWidget *SettingsView::makeGeneralSection(QWidget *parent)
{
    const Section section = makeSection(parent, titleOnly(QStringLiteral("General"), parent));
    QWidget *card = section.card;

    m_languagePicker = new QComboBox(card);
    m_languagePicker->setFixedWidth(200);
    for (const AppLanguage language : AppLanguages::allCases())
        m_languagePicker->addItem(AppLanguages::displayName(language));
    connect(m_languagePicker, &QComboBox::activated, &m_viewModel, [this](int index) {
        if (index >= 0 && index < AppLanguages::allCases().size())
            m_viewModel.setLanguage(AppLanguages::allCases().at(index));
    });
    auto *languageRow = ScreenParts::row();
    languageRow->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), card, QStringLiteral("Language")));
    languageRow->addStretch(1);
    languageRow->addWidget(m_languagePicker);

    m_menuBarSwitch = new QCheckBox(QStringLiteral("Show Sorrelby Mac in Menu Bar"), card);
    connect(m_menuBarSwitch, &QCheckBox::toggled, &m_viewModel, [this](bool on) { m_viewModel.setShowsMenuBarItem(on); });
    m_launchAtLoginSwitch = new QCheckBox(QStringLiteral("Launch Sorrelby Mac at Login"), card);
    connect(m_launchAtLoginSwitch, &QCheckBox::toggled, &m_viewModel, [this](bool on) { m_viewModel.setLaunchAtLogin(on); });

    auto *onboardingTexts = ScreenParts::column(2);
    onboardingTexts->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), card,
                                               QStringLiteral("Onboarding & Permissions Wizard")));
    onboardingTexts->addWidget(TextLabel::make(
        TextStyles::caption(), Palette::secondaryText(), card,
        QStringLiteral("Re-run initial setup, manage approved folders, or review Full Disk Access."), true));
    m_reviewPermissions = Buttons::make(Buttons::Style::bordered, card, QStringLiteral("Review Permissions"));
    connect(m_reviewPermissions, &QPushButton::clicked, this, [this] {
        // Each opening is a fresh flow; the folder list shows its grants at the next display.
        if (!m_onboarding)
            m_onboarding = OnboardingView::present(window(), m_services);
    });
    auto *onboardingRow = ScreenParts::row();
    onboardingRow->addLayout(onboardingTexts, 1);
    onboardingRow->addWidget(m_reviewPermissions, 0, Qt::AlignVCenter);

    QBoxLayout *layout = section.card->layout();
    layout->addLayout(languageRow);
    layout->addWidget(ScreenParts::divider(card));
    // A toggle spans the row, its title at the leading edge, as the other sections show theirs.
    layout->addWidget(m_menuBarSwitch, 0, Qt::AlignLeft);
    layout->addWidget(m_launchAtLoginSwitch, 0, Qt::AlignLeft);
    layout->addWidget(ScreenParts::divider(card));
    layout->addLayout(onboardingRow);
    return section.widget;
}

QWidget *SettingsView::makeAutoOrganizeSection(QWidget *parent)
{
    m_autoOrganizeSwitch = new QCheckBox(parent);
    m_autoOrganizeSwitch->setAccessibleName(QString::fromUtf8(AutoOrganizeController::switchTitle));
    connect(m_autoOrganizeSwitch, &QCheckBox::toggled, &m_viewModel,
            [this](bool on) { m_viewModel.setAutoOrganizeEnabled(on); });
    auto *titleRow = ScreenParts::row();
    titleRow->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), parent,
                                        QString::fromUtf8(AutoOrganizeController::switchTitle)));
    titleRow->addStretch(1);
    titleRow->addWidget(m_autoOrganizeSwitch);
    const Section section = makeSection(parent, titleRow);
    QWidget *card = section.card;
    QBoxLayout *layout = section.card->layout();

    layout->addWidget(TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), card,
        QStringLiteral("New files go into a Recents folder so your Desktop and Downloads stay clear. After a few days "
                       "they're sorted into folders. Anything you put in \u201cKeep As Is\u201d is never touched, and "
                       "every change can be undone in History."),
        true));
    layout->addWidget(ScreenParts::divider(card));
    layout->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), card,
                                      QStringLiteral("Folders to keep tidy")));
    for (const SettingsViewModel::FolderChoice &choice : SettingsViewModel::autoOrganizeFolderChoices()) {
        auto *check = new QCheckBox(choice.name, card);
        const QString path = choice.path;
        connect(check, &QCheckBox::toggled, &m_viewModel, [this, path](bool on) { m_viewModel.setWatched(path, on); });
        m_folderChecks.insert(path, check);
        layout->addWidget(check);
    }
    layout->addWidget(ScreenParts::divider(card));

    m_recentsDaysLabel = TextLabel::make(TextStyles::body(), Palette::primaryText(), card);
    m_recentsDays = new QSpinBox(card);
    m_recentsDays->setRange(AutoOrganizeSettings::minimumRecentsDays, AutoOrganizeSettings::maximumRecentsDays);
    m_recentsDays->setSingleStep(1);
    m_recentsDays->setAccessibleName(QStringLiteral("Days in Recents"));
    connect(m_recentsDays, &QSpinBox::valueChanged, &m_viewModel, [this](int days) { m_viewModel.setRecentsDays(days); });
    auto *daysRow = ScreenParts::row();
    daysRow->addWidget(m_recentsDaysLabel);
    daysRow->addWidget(m_recentsDays);
    daysRow->addStretch(1);
    layout->addLayout(daysRow);
    layout->addWidget(ScreenParts::divider(card));

    m_topicSwitch = new QCheckBox(QStringLiteral("Sort by topic with on-device AI"), card);
    connect(m_topicSwitch, &QCheckBox::toggled, &m_viewModel, [this](bool on) { m_viewModel.setUseAITopics(on); });
    m_topicExplanation = TextLabel::make(
        TextStyles::caption(), Palette::secondaryText(), card,
        m_viewModel.autoOrganize().isAIAvailable()
            ? QStringLiteral("Uses Apple Intelligence on this Mac to make folders like Tax Documents or Travel. Only "
                             "file names are read, and nothing leaves your Mac.")
            : QStringLiteral("Needs macOS 26 with Apple Intelligence turned on. Until then, files are sorted by type "
                             "(Documents, Images, Archives\u2026)."),
        true);
    m_topicExplanation->setContentsMargins(24, 0, 0, 0);
    auto *topic = ScreenParts::column(2);
    topic->addWidget(m_topicSwitch);
    topic->addWidget(m_topicExplanation);
    layout->addLayout(topic);
    layout->addWidget(ScreenParts::divider(card));

    m_lastChecked = TextLabel::make(TextStyles::caption(), Palette::secondaryText(), card);
    m_organizeNow = Buttons::make(Buttons::Style::bordered, card);
    connect(m_organizeNow, &QPushButton::clicked, &m_viewModel, &SettingsViewModel::organizeNow);
    auto *lastRunRow = ScreenParts::row();
    lastRunRow->addWidget(m_lastChecked);
    lastRunRow->addStretch(1);
    lastRunRow->addWidget(m_organizeNow);
    layout->addLayout(lastRunRow);
    m_autoOrganizeStatus = TextLabel::make(TextStyles::caption(), Palette::secondaryText(), card, {}, true);
    layout->addWidget(m_autoOrganizeStatus);
    return section.widget;
}

QWidget *SettingsView::makeAIProviderSection(QWidget *parent)
{
    auto *titleRow = ScreenParts::row();
    titleRow->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), parent,
                                        QStringLiteral("AI Provider & Credentials")));
    titleRow->addStretch(1);
    auto *badge = new Badge(QStringLiteral("Metadata Only"), Palette::green(), parent);
    badge->setFont(TextStyles::caption2());
    titleRow->addWidget(badge);
    const Section section = makeSection(parent, titleRow, 14);
    QWidget *card = section.card;

    m_providerPicker = new QComboBox(card);
    m_providerPicker->setFixedWidth(220);
    for (const AIProvider provider : AIProviders::allCases())
        m_providerPicker->addItem(AIProviders::displayName(provider));
    connect(m_providerPicker, &QComboBox::activated, &m_viewModel, [this](int index) {
        if (index >= 0 && index < AIProviders::allCases().size())
            m_viewModel.setSelectedAIProvider(AIProviders::allCases().at(index));
    });
    auto *providerRow = ScreenParts::row();
    providerRow->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), card,
                                           QStringLiteral("Active Provider")));
    providerRow->addStretch(1);
    providerRow->addWidget(m_providerPicker);
    section.card->layout()->addLayout(providerRow);

    for (const AIProvider provider : {AIProvider::anthropic, AIProvider::openAI}) {
        QWidget *block = makeKeyBlock(provider, card);
        m_providerBlocks.insert(provider, block);
        section.card->layout()->addWidget(block);
    }
    auto *note = new QWidget(card);
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->setSpacing(8);
    noteRow->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), 14, Palette::green(), note));
    noteRow->addWidget(TextLabel::make(TextStyles::caption(), Palette::secondaryText(), note,
                                       QStringLiteral("Offline Heuristic Engine is fully active. No API keys or "
                                                      "internet connection required."),
                                       true),
                       1);
    m_providerBlocks.insert(AIProvider::heuristic, note);
    section.card->layout()->addWidget(note);
    return section.widget;
}

QWidget *SettingsView::makeKeyBlock(AIProvider provider, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(TextLabel::make(TextStyles::caption(), Palette::secondaryText(), block, keyLabel(provider)));
    auto *field = new QLineEdit(block);
    // Masked, and kept out of the clipboard.
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(keyPlaceholder(provider));
    field->setAccessibleName(keyLabel(provider));
    connect(field, &QLineEdit::textEdited, &m_viewModel,
            [this, provider](const QString &text) { m_viewModel.setKey(provider, text); });
    QPushButton *save = Buttons::make(Buttons::Style::bordered, block, QStringLiteral("Save"));
    connect(save, &QPushButton::clicked, &m_viewModel, [this, provider] { m_viewModel.saveKey(provider); });
    auto *row = ScreenParts::row(8);
    row->addWidget(field, 1);
    row->addWidget(save);
    stack->addLayout(row);
    QLabel *result = TextLabel::make(TextStyles::caption(), Palette::secondaryText(), block, {}, true);
    result->hide();
    stack->addWidget(result);
    m_keyFields.insert(provider, field);
    m_saveKeyButtons.insert(provider, save);
    m_keySaveLabels.insert(provider, result);
    return block;
}

QWidget *SettingsView::makeManagedFoldersSection(QWidget *parent)
{
    auto *titleRow = ScreenParts::row();
    titleRow->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), parent,
                                        QStringLiteral("Authorized Managed Folders")));
    titleRow->addStretch(1);
    m_addFolder = Buttons::make(Buttons::Style::quiet, parent, QStringLiteral("Add Folder\u2026"),
                                QStringLiteral("folder.badge.plus"), Buttons::Size::small);
    connect(m_addFolder, &QPushButton::clicked, this, &SettingsView::chooseFolderToAdd);
    titleRow->addWidget(m_addFolder);
    const Section section = makeSection(parent, titleRow, 8);
    m_folderRows = ScreenParts::column(8);
    section.card->layout()->addLayout(m_folderRows);
    m_folderError = TextLabel::make(TextStyles::caption(), Palette::red(), section.card, {}, true);
    m_folderError->setTextFormat(Qt::PlainText);
    section.card->layout()->addWidget(m_folderError);
    return section.widget;
}

QString SettingsView::title() const
{
    return m_title->text();
}

void SettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the panel is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel.loadData();
}

void SettingsView::showGeneral()
{
    const QSignalBlocker blockLanguage(m_languagePicker);
    const QSignalBlocker blockMenuBar(m_menuBarSwitch);
    const QSignalBlocker blockLogin(m_launchAtLoginSwitch);
    m_languagePicker->setCurrentIndex(int(AppLanguages::allCases().indexOf(m_viewModel.currentLanguage())));
    m_menuBarSwitch->setChecked(m_viewModel.showsMenuBarItem());
    // What the login item service reports, not what was asked.
    m_launchAtLoginSwitch->setChecked(m_viewModel.launchAtLoginEnabled());
}

void SettingsView::showAutoOrganize()
{
    const AutoOrganizeController &controller = m_viewModel.autoOrganize();
    const AutoOrganizeSettings &settings = controller.settings();
    {
        const QSignalBlocker blockSwitch(m_autoOrganizeSwitch);
        const QSignalBlocker blockDays(m_recentsDays);
        const QSignalBlocker blockTopics(m_topicSwitch);
        m_autoOrganizeSwitch->setChecked(settings.isEnabled());
        for (auto check = m_folderChecks.cbegin(); check != m_folderChecks.cend(); ++check) {
            const QSignalBlocker blockFolder(check.value());
            check.value()->setChecked(m_viewModel.isWatched(check.key()));
        }
        m_recentsDays->setValue(settings.recentsDays());
        m_topicSwitch->setChecked(settings.useAITopics());
    }
    m_recentsDaysLabel->setText(m_viewModel.recentsDaysText());
    m_lastChecked->setText(m_viewModel.lastCheckedText());
    m_organizeNow->setText(controller.organizeButtonTitle());
    m_organizeNow->setEnabled(m_viewModel.canOrganizeNow());
    m_autoOrganizeStatus->setText(controller.statusMessage().value_or(QString()));
    m_autoOrganizeStatus->setVisible(controller.statusMessage().has_value());
}

void SettingsView::showProvider()
{
    const AIProvider selected = m_viewModel.selectedAIProvider();
    {
        const QSignalBlocker block(m_providerPicker);
        m_providerPicker->setCurrentIndex(int(AIProviders::allCases().indexOf(selected)));
    }
    for (auto block = m_providerBlocks.cbegin(); block != m_providerBlocks.cend(); ++block)
        block.value()->setVisible(block.key() == selected);
}

void SettingsView::showKeys()
{
    for (auto field = m_keyFields.cbegin(); field != m_keyFields.cend(); ++field)
        field.value()->setText(m_viewModel.key(field.key()));
}

void SettingsView::showKeySave(AIProvider provider)
{
    QLabel *label = m_keySaveLabels.value(provider);
    if (!label)
        return;
    const bool refused = m_viewModel.keySave(provider) == SettingsViewModel::KeySave::refused;
    label->setStyleSheet(QStringLiteral("color: %1;").arg((refused ? Palette::red() : Palette::green()).name()));
    label->setText(m_viewModel.keySaveText(provider));
    label->setVisible(!label->text().isEmpty());
}

void SettingsView::showManagedFolders()
{
    // A row may be going while its Remove button's click is still being handled.
    while (QLayoutItem *item = m_folderRows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QStringList &folders = m_viewModel.managedFolders();
    for (const QString &folder : folders) {
        auto *row = new Card(Card::Direction::horizontal, 8, 6, m_folderRows->parentWidget());
        row->setFill(Palette::windowBackground());
        row->setProperty("folder", folder);
        QBoxLayout *layout = row->layout();
        layout->addWidget(new SymbolLabel(QStringLiteral("folder.fill"), 16, Palette::accent(), row));
        layout->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), row,
                                          PathText::lastComponent(folder).toString()));
        layout->addStretch(1);
        auto *path = new ElidedLabel(folder, row);
        path->setFont(TextStyles::caption2());
        path->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::secondaryText().name()));
        path->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(path, 1);
        QPushButton *remove = Buttons::make(Buttons::Style::quiet, row, QStringLiteral("Remove"), {}, Buttons::Size::small);
        remove->setObjectName(QStringLiteral("removeFolder"));
        remove->setAccessibleName(QStringLiteral("Remove %1").arg(folder));
        // The last folder stays: with none, the standard folders would come back unasked.
        remove->setEnabled(folders.size() > 1);
        connect(remove, &QPushButton::clicked, &m_viewModel, [this, folder] { m_viewModel.removeManagedFolder(folder); });
        layout->addWidget(remove);
        m_folderRows->addWidget(row);
    }
    showFolderError();
}

void SettingsView::showFolderError()
{
    m_folderError->setText(m_viewModel.folderError().value_or(QString()));
    m_folderError->setVisible(m_viewModel.folderError().has_value());
}

QList<std::pair<QString, QString>> SettingsView::managedFolderRows() const
{
    QList<std::pair<QString, QString>> rows;
    for (int at = 0; at < m_folderRows->count(); ++at) {
        const QString folder = m_folderRows->itemAt(at)->widget()->property("folder").toString();
        rows.append({PathText::lastComponent(folder).toString(), folder});
    }
    return rows;
}

QPushButton *SettingsView::removeFolderButton(const QString &folder) const
{
    for (int at = 0; at < m_folderRows->count(); ++at) {
        QWidget *row = m_folderRows->itemAt(at)->widget();
        if (row->property("folder").toString() == folder)
            return row->findChild<QPushButton *>(QStringLiteral("removeFolder"));
    }
    return nullptr;
}

void SettingsView::chooseFolderToAdd()
{
    if (const std::optional<QString> folder = m_chooseFolder(window()))
        m_viewModel.addManagedFolder(*folder);
}

void SettingsView::retitle()
{
    m_title->setText(localized("nav.settings"));
}

} // namespace halvane
