#include "HalvaneApp/Rules/ScheduleSectionView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Rules/ScheduleSectionModel.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

const QString title = QStringLiteral("Continuous Cleanup Schedule (Set & Forget)");

} // namespace

ScheduleSectionView::ScheduleSectionView(ScheduleSectionModel &model, Screen screen, AppState &appState,
                                         QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_screen(screen)
{
    const bool onRules = screen == Screen::rules;
    m_switch = new QCheckBox(this);
    m_switch->setAccessibleName(title);
    m_picker = new QComboBox(this);
    m_picker->setFixedWidth(220);
    for (const ScheduleSectionModel::Choice &choice : ScheduleSectionModel::choices())
        m_picker->addItem(choice.label);
    m_lastRun = TextLabel::make(TextStyles::caption(), Palette::secondaryText(), this);
    m_error = TextLabel::make(TextStyles::caption(), Palette::red(), this, {}, true);
    m_error->setTextFormat(Qt::PlainText);

    auto *card = new Card(Card::Direction::vertical, 16, 12, this);
    card->layout()->setSpacing(12);
    auto *titleRow = ScreenParts::row();
    if (onRules)
        titleRow->addWidget(new SymbolLabel(QStringLiteral("clock.arrow.circlepath"), 17, Palette::accent(), this));
    titleRow->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), this, title, true), 1);
    titleRow->addWidget(m_switch, 0, Qt::AlignVCenter);

    const QString description =
        onRules ? QStringLiteral("Runs quietly in the background when conditions are met, only executing rules "
                                 "you've approved.")
                : QStringLiteral("Automate recurring cleanups in the background even when Sorrelby Mac is closed. "
                                 "Only rules you have approved will be executed.");
    QLabel *descriptionLabel = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), card, description, true);

    m_whileOn = new QWidget(card);
    auto *whileOn = new QVBoxLayout(m_whileOn);
    whileOn->setContentsMargins(0, 0, 0, 0);
    whileOn->setSpacing(12);
    auto *frequencyRow = ScreenParts::row(16);
    if (onRules) {
        whileOn->setContentsMargins(0, 4, 0, 0);
        frequencyRow->addWidget(TextLabel::make(TextStyles::weighted(TextStyles::body(), QFont::Medium),
                                                Palette::primaryText(), m_whileOn, QStringLiteral("Frequency:")));
        frequencyRow->addWidget(m_picker);
        frequencyRow->addStretch(1);
        frequencyRow->addWidget(m_lastRun);
        whileOn->addLayout(frequencyRow);
    } else {
        whileOn->addWidget(ScreenParts::divider(m_whileOn));
        frequencyRow->addWidget(TextLabel::make(TextStyles::body(), Palette::primaryText(), m_whileOn,
                                                QStringLiteral("Frequency")));
        frequencyRow->addStretch(1);
        frequencyRow->addWidget(m_picker);
        whileOn->addLayout(frequencyRow);
        m_configureRules = new QPushButton(m_whileOn);
        m_configureRules->setFlat(true);
        m_configureRules->setCursor(Qt::PointingHandCursor);
        m_configureRules->setText(QStringLiteral("Configure Approved Rules"));
        m_configureRules->setIcon(SymbolIcons::icon(QStringLiteral("arrow.right"), Palette::accent()));
        m_configureRules->setLayoutDirection(Qt::RightToLeft); // the arrow after the words
        m_configureRules->setFont(TextStyles::caption());
        m_configureRules->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }"
                                                       "QPushButton:focus { outline: 2px solid %2; }")
                                            .arg(Palette::accent().name(), Palette::focusRing().name()));
        connect(m_configureRules, &QPushButton::clicked, this,
                [&appState] { appState.setSelectedNavigation(AppNavigationItem::rules); });
        auto *footer = ScreenParts::row();
        footer->addWidget(m_lastRun);
        footer->addStretch(1);
        footer->addWidget(m_configureRules);
        whileOn->addLayout(footer);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (onRules) {
        layout->addWidget(card);
        card->layout()->addLayout(titleRow);
    } else {
        layout->setSpacing(14);
        layout->addLayout(titleRow);
        layout->addWidget(card);
    }
    card->layout()->addWidget(descriptionLabel);
    card->layout()->addWidget(m_whileOn);
    card->layout()->addWidget(m_error);

    connect(m_switch, &QCheckBox::toggled, &m_model, [this](bool on) { m_model.setEnabled(on); });
    connect(m_picker, &QComboBox::activated, &m_model, [this](int index) {
        if (index >= 0 && index < ScheduleSectionModel::choices().size())
            m_model.setFrequency(ScheduleSectionModel::choices().at(index).frequency);
    });
    connect(&m_model, &ScheduleSectionModel::settingsChanged, this, [this] { refresh(); });
    connect(&m_model, &ScheduleSectionModel::errorMessageChanged, this, [this] { refresh(); });
    refresh();
}

bool ScheduleSectionView::showsFrequency() const
{
    return !m_whileOn->isHidden();
}

void ScheduleSectionView::refresh()
{
    const ScheduleSettings &settings = m_model.settings();
    {
        // Following the model is not a choice of the user's.
        const QSignalBlocker blockSwitch(m_switch);
        const QSignalBlocker blockPicker(m_picker);
        m_switch->setChecked(settings.isEnabled());
        // A frequency no entry shows (another threshold) selects none.
        m_picker->setCurrentIndex(ScheduleSectionModel::choiceIndex(settings.frequency()));
    }
    m_whileOn->setHidden(!settings.isEnabled());
    m_lastRun->setText(m_model.lastRunText(m_screen == Screen::rules ? QStringLiteral("Never run")
                                                                      : QStringLiteral("Last run: Never")));
    m_error->setText(m_model.errorMessage().value_or(QString()));
    m_error->setHidden(!m_model.errorMessage());
}

} // namespace halvane
