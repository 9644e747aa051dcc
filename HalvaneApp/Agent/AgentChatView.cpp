/*
 * Builds the agent screen's widgets and keeps them in step with an AgentChatViewModel it owns.
 * Input from the field, buttons, suggestions and provider picker is forwarded to the view-model's
 * slots. The view-model's change signals drive the show* methods, which read its state and set
 * text, visibility and enabled flags. The constructor builds every section before connecting those
 * signals, then calls the show* methods once so the first frame matches the view-model. showPlan
 * rebuilds the step rows from scratch each time and ends by calling showSelection. keepInSight
 * scrolls the outer column when the match list's current row moves.
 */
#include "HalvaneApp/Agent/AgentChatView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "HalvaneApp/Agent/PlanMatchList.h"
#include "HalvaneApp/Agent/PlanMatchRowsModel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ErrorBanner.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

// Pixel metrics shared by the sections; sectionSpacing also widens keepInSight's scroll margin so
// a row is not left flush against the edge.
constexpr int headerHorizontalInset = 24;
constexpr int headerVerticalInset = 16;
constexpr int columnInset = 24;
constexpr int sectionSpacing = 20;
constexpr int cardPadding = 16;
constexpr int cardRadius = 12;
constexpr int cardSpacing = 12;
constexpr int pickerWidth = 200;

// Returns an unparented layout with no margins, so spacing is the only gap; the caller must add it
// to a layout or set it on a widget, which then owns it.
QVBoxLayout *stack(int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Texts that come from a plan (perhaps from an online service) or a path are shown as they
// are: never read as markup.
QLabel *plainText(const QFont &font, const QColor &color, QWidget *parent, const QString &text = {})
{
    QLabel *label = TextLabel::make(font, color, parent, text, true);
    // Forces plain text after TextLabel::make. stepTexts relies on this, because it collects only
    // plain-text labels.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Takes the font by value, so the caller's font is left unchanged.
QFont medium(QFont font)
{
    font.setWeight(QFont::Medium);
    return font;
}

// A short text on a tinted, rounded tile.
Card *tintedTag(const QColor &color, qreal opacity, int horizontalInset, int verticalInset, int radius,
                QWidget *parent)
{
    // The spacing of 0 and the insets replace the Card's own padding. The fixed size policy keeps
    // the tile hugging its text instead of stretching across a row. For example, opacity 0.12
    // gives a faint tint of the colour behind the text.
    auto *tag = new Card(Card::Direction::horizontal, 0, radius, parent);
    tag->setFill(Palette::withOpacity(color, opacity));
    tag->layout()->setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return tag;
}

Card *makeCard(QWidget *parent)
{
    // Gives the plan and results cards the same padding (16), radius (12) and gap between children
    // (12).
    auto *card = new Card(Card::Direction::vertical, cardPadding, cardRadius, parent);
    card->layout()->setSpacing(cardSpacing);
    return card;
}

} // namespace

// m_viewModel is declared before m_rowsModel, so it is already constructed when the rows model is
// given a reference to it. The rows model is parented to this view.
AgentChatView::AgentChatView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_rowsModel(new PlanMatchRowsModel(m_viewModel, this))
{
    ScreenParts::fillBackground(this, Palette::windowBackground());

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width. With the horizontal bar off, the column
    // wraps to the window instead of scrolling sideways.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(m_scrollArea);
    ScreenParts::fillBackground(page, Palette::windowBackground());
    // Both the page and the viewport are filled, so no other colour shows below a page that is
    // shorter than the viewport.
    ScreenParts::fillBackground(m_scrollArea->viewport(), Palette::windowBackground());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(sectionSpacing);
    // Sections are stacked in reading order. makeResultsCard also creates m_matchList, which the
    // connection to keepInSight below needs.
    column->addWidget(makeRequestSection(page));
    column->addWidget(makeSuggestionsSection(page));
    column->addWidget(m_progressLine = makeProgressLine(page));
    column->addWidget(m_errorBanner = new ErrorBanner(page));
    column->addWidget(m_planCard = makePlanCard(page));
    column->addWidget(m_resultsCard = makeResultsCard(page));
    column->addWidget(m_summaryBanner = new SuccessBanner(page));
    // The stretch keeps the sections packed at the top when they do not fill the viewport.
    column->addStretch(1);
    m_scrollArea->setWidget(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(ScreenParts::divider(this));
    layout->addWidget(m_scrollArea, 1);

    // Text typed into the field comes back here equal to the field's own text and is not set
    // again. Setting it would move the cursor to the end. Text set by chooseSuggestion differs, so
    // it is written into the field. canCreatePlan depends on the text, so the button state is
    // refreshed either way.
    connect(&m_viewModel, &AgentChatViewModel::inputTextChanged, this, [this](const QString &text) {
        if (m_requestField->text() != text)
            m_requestField->setText(text);
        showAnalyzing();
    });
    connect(&m_viewModel, &AgentChatViewModel::analyzingChanged, this, &AgentChatView::showAnalyzing);
    // canConfirm and canCancelPlan both depend on the executing flag, so the start or end of an
    // execution re-enables or disables the two buttons through showSelection.
    connect(&m_viewModel, &AgentChatViewModel::executingChanged, this, &AgentChatView::showSelection);
    connect(&m_viewModel, &AgentChatViewModel::planChanged, this, &AgentChatView::showPlan);
    // A switched row changes the selected size and whether confirm is allowed.
    connect(&m_viewModel, &AgentChatViewModel::rowSelectionChanged, this, &AgentChatView::showSelection);
    connect(&m_viewModel, &AgentChatViewModel::errorMessageChanged, this, &AgentChatView::showError);
    connect(&m_viewModel, &AgentChatViewModel::executionSummaryChanged, this, &AgentChatView::showSummary);
    connect(m_matchList, &PlanMatchList::currentRowMoved, this, &AgentChatView::keepInSight);

    // Each section is set to the view-model's current state before the view is shown. showPlan
    // also runs showSelection.
    showAnalyzing();
    showPlan();
    showError();
    showSummary();
}

// The view-model goes last, after the widgets that show it.
AgentChatView::~AgentChatView() = default;

QWidget *AgentChatView::makeHeader()
{
    auto *header = new QWidget(this);

    auto *titleLine = row(8);
    titleLine->addWidget(new SymbolLabel(QStringLiteral("wand.and.stars"), 20, Palette::accent(), header));
    titleLine->addWidget(TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), header,
                                         QStringLiteral("AI Agent Planner")));
    titleLine->addStretch(1);
    auto *titles = stack(4);
    titles->addLayout(titleLine);
    titles->addWidget(TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), header,
                                      QStringLiteral("AI-assisted storage optimization with strict dry-run confirmation."),
                                      true));

    Card *boundary = tintedTag(Palette::green(), 0.12, 10, 6, 8, header);
    boundary->layout()->setSpacing(6);
    boundary->layout()->addWidget(new SymbolLabel(QStringLiteral("lock.shield.fill"), 12, Palette::green(), boundary));
    boundary->layout()->addWidget(TextLabel::make(medium(TextStyles::caption()), Palette::primaryText(), boundary,
                                                  QStringLiteral("Metadata-Only AI Boundary")));

    m_providerPicker = new QComboBox(header);
    m_providerPicker->setFont(TextStyles::body());
    m_providerPicker->setFixedWidth(pickerWidth);
    // Items are added in allCases order, so a combo index is the same as an index into allCases.
    for (AIProvider provider : AIProviders::allCases())
        m_providerPicker->addItem(AIProviders::displayName(provider));
    // This runs before the connection below, so setting the initial index does not write the
    // provider back. A provider missing from allCases yields -1, which leaves nothing selected.
    m_providerPicker->setCurrentIndex(int(AIProviders::allCases().indexOf(m_viewModel.selectedProvider())));
    connect(m_providerPicker, &QComboBox::currentIndexChanged, &m_viewModel, [this](int index) {
        // The index is -1 when nothing is selected; that case and any index outside the list are
        // ignored.
        if (index >= 0 && index < AIProviders::allCases().size())
            m_viewModel.setSelectedProvider(AIProviders::allCases().at(index));
    });

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(headerHorizontalInset, headerVerticalInset, headerHorizontalInset, headerVerticalInset);
    layout->addLayout(titles, 1);
    layout->addWidget(boundary, 0, Qt::AlignVCenter);
    layout->addWidget(m_providerPicker, 0, Qt::AlignVCenter);
    return header;
}

QWidget *AgentChatView::makeRequestSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = stack(10);
    section->setLayout(layout);
    layout->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), section,
                                      QStringLiteral("Tell Sorrelby Mac what you want to clean or organize:"), true));

    m_requestField = new QLineEdit(section);
    m_requestField->setFont(TextStyles::body());
    m_requestField->setPlaceholderText(
        QStringLiteral("e.g. 'delete screenshots older than a month', 'clean downloads'"));
    // Every edit is pushed to the view-model. Its equality check stops the echo through
    // inputTextChanged from looping.
    connect(m_requestField, &QLineEdit::textChanged, &m_viewModel, &AgentChatViewModel::setInputText);
    // Return is not gated by the button's enabled state, so it can ask again while a request runs.
    // The view-model keeps only the newest answer and ignores blank text.
    connect(m_requestField, &QLineEdit::returnPressed, &m_viewModel, &AgentChatViewModel::submitPrompt);

    m_createPlanButton = Buttons::make(Buttons::Style::prominent, section, QStringLiteral("Create Plan"),
                                       QStringLiteral("wand.and.stars"), Buttons::Size::large);
    connect(m_createPlanButton, &QPushButton::clicked, &m_viewModel, &AgentChatViewModel::submitPrompt);
    // As tall as the button beside it.
    m_requestField->setMinimumHeight(m_createPlanButton->sizeHint().height());

    auto *input = row(12);
    input->addWidget(m_requestField, 1);
    input->addWidget(m_createPlanButton);
    layout->addLayout(input);
    return section;
}

QWidget *AgentChatView::makeSuggestionsSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = stack(8);
    section->setLayout(layout);
    layout->addWidget(TextLabel::make(TextStyles::caption(), Palette::secondaryText(), section,
                                      QStringLiteral("Quick suggestions:")));

    // A strip that scrolls sideways when the buttons are wider than the column, with no
    // scroll bar; a button reached with Tab is scrolled into sight.
    auto *strip = new QScrollArea(section);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    auto *buttons = new QWidget(strip);
    ScreenParts::fillBackground(buttons, Palette::windowBackground());
    ScreenParts::fillBackground(strip->viewport(), Palette::windowBackground());
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(8);
    for (const QString &suggestion : AgentChatViewModel::promptSuggestions()) {
        QPushButton *button = Buttons::make(Buttons::Style::capsule, buttons, suggestion, {}, Buttons::Size::small);
        // Each lambda captures its suggestion by value, so every button submits its own text.
        connect(button, &QPushButton::clicked, &m_viewModel,
                [this, suggestion] { m_viewModel.chooseSuggestion(suggestion); });
        buttonRow->addWidget(button);
        m_suggestionButtons.append(button);
    }
    buttonRow->addStretch(1);
    strip->setWidget(buttons);
    // The strip's height is fixed to the button row's height. With both bars off, none needs room,
    // so the strip never grows taller than one line of buttons.
    strip->setFixedHeight(buttons->sizeHint().height());
    layout->addWidget(strip);
    return section;
}

QWidget *AgentChatView::makeProgressLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);
    // The line stays hidden unless showAnalyzing finds the view-model analyzing.
    layout->addWidget(new Spinner(16, line));
    layout->addWidget(TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), line,
                                      QStringLiteral("Analyzing files and generating structured plan...")));
    layout->addStretch(1);
    return line;
}

Card *AgentChatView::makePlanCard(QWidget *parent)
{
    Card *card = makeCard(parent);

    auto *title = row(6);
    title->addWidget(new SymbolLabel(QStringLiteral("checklist"), 16, Palette::accent(), card));
    title->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), card,
                                     QStringLiteral("Proposed Cleanup Plan (Dry Run)")));
    title->addStretch(1);
    Card *dryRun = tintedTag(Palette::orange(), 0.15, 8, 4, 6, card);
    dryRun->layout()->addWidget(TextLabel::make(TextStyles::caption(), Palette::orange(), dryRun,
                                                QStringLiteral("Dry-Run Only — No files modified")));
    title->addWidget(dryRun);
    card->layout()->addLayout(title);

    // The summary comes from the plan, so it is shown as plain text. It is set only while a plan
    // exists, and the card is hidden otherwise.
    m_planSummary = plainText(TextStyles::subheadline(), Palette::primaryText(), card);
    card->layout()->addWidget(m_planSummary);
    // Filled by showPlan, one Card per plan step. It is emptied and rebuilt on every plan change.
    m_stepRows = stack(cardSpacing);
    card->layout()->addLayout(m_stepRows);
    return card;
}

Card *AgentChatView::makeResultsCard(QWidget *parent)
{
    Card *card = makeCard(parent);

    auto *header = row(6);
    // The title and selected size are filled by showSelection.
    m_matchesTitle = TextLabel::make(TextStyles::headline(), Palette::primaryText(), card);
    QFont selectedFont = TextStyles::subheadline();
    selectedFont.setWeight(QFont::DemiBold);
    m_selectedSize = TextLabel::make(selectedFont, Palette::accent(), card);
    header->addWidget(m_matchesTitle);
    header->addStretch(1);
    header->addWidget(m_selectedSize);
    card->layout()->addLayout(header);

    // Shown in place of the list and the buttons when the plan produced no rows.
    m_noMatchesText = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), card,
                                      QStringLiteral("No candidate files matched this plan in the scanned folders."),
                                      true);
    m_noMatchesText->setContentsMargins(0, 12, 0, 12);
    card->layout()->addWidget(m_noMatchesText);

    m_matchList = new PlanMatchList(card);
    m_matchList->setModel(m_rowsModel);
    card->layout()->addWidget(m_matchList);

    m_resultButtons = new QWidget(card);
    auto *buttons = new QHBoxLayout(m_resultButtons);
    buttons->setContentsMargins(0, 12, 0, 0);
    buttons->setSpacing(12);
    m_cancelPlanButton = Buttons::make(Buttons::Style::bordered, m_resultButtons, QStringLiteral("Cancel Plan"), {},
                                       Buttons::Size::large);
    // Starts with no text or icon. showPlan sets both from the view-model, because the wording
    // depends on whether the plan moves files.
    m_confirmButton = Buttons::make(Buttons::Style::prominent, m_resultButtons, QString(), QString(),
                                    Buttons::Size::large);
    connect(m_cancelPlanButton, &QPushButton::clicked, &m_viewModel, &AgentChatViewModel::cancelPlan);
    connect(m_confirmButton, &QPushButton::clicked, &m_viewModel, &AgentChatViewModel::executePlan);
    buttons->addWidget(m_cancelPlanButton);
    buttons->addStretch(1);
    buttons->addWidget(m_confirmButton);
    card->layout()->addWidget(m_resultButtons);
    return card;
}

// Each entry of m_stepRows gives one list; an entry that is not a widget gives an empty one. Only
// plain-text labels visible relative to this view count, even while the view itself is hidden. For
// a plan with one step, the result holds one list with that step's two texts.
QList<QStringList> AgentChatView::stepTexts() const
{
    QList<QStringList> texts;
    for (int index = 0; index < m_stepRows->count(); ++index) {
        QStringList lines;
        if (QWidget *stepRow = m_stepRows->itemAt(index)->widget()) {
            for (const QLabel *label : stepRow->findChildren<QLabel *>()) {
                if (label->textFormat() == Qt::PlainText && label->isVisibleTo(this))
                    lines.append(label->text());
            }
        }
        texts.append(lines);
    }
    return texts;
}

// canCreatePlan is false while a request runs or the text is blank.
void AgentChatView::showAnalyzing()
{
    m_progressLine->setVisible(m_viewModel.isAnalyzing());
    m_createPlanButton->setEnabled(m_viewModel.canCreatePlan());
}

void AgentChatView::showPlan()
{
    const std::optional<CleaningPlan> &plan = m_viewModel.generatedPlan();
    m_planCard->setVisible(plan.has_value());
    m_resultsCard->setVisible(plan.has_value());

    // takeAt(0) returns null once the layout is empty, so every row is removed. The layout item
    // does not own its widget, so the widget and the item are deleted separately.
    while (QLayoutItem *item = m_stepRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (plan) {
        m_planSummary->setText(plan->summary());
        for (const CleaningPlanStep &step : plan->steps()) {
            // Each step row is parented to the plan card and uses horizontal layout, padding 8 and
            // radius 6.
            auto *stepRow = new Card(Card::Direction::horizontal, 8, 6, m_planCard);
            stepRow->setFill(Palette::withOpacity(Palette::controlBackground(), 0.5));
            stepRow->layout()->setSpacing(10);
            auto *arrow = new SymbolLabel(QStringLiteral("arrow.right.circle.fill"), 14, Palette::accent(), stepRow);
            arrow->setContentsMargins(0, 2, 0, 0);
            auto *texts = stack(2);
            texts->addWidget(plainText(medium(TextStyles::body()), Palette::primaryText(), stepRow, step.explanation()));
            texts->addWidget(plainText(TextStyles::caption(), Palette::secondaryText(), stepRow,
                                       AgentChatViewModel::stepLine(step)));
            stepRow->layout()->addWidget(arrow, 0, Qt::AlignTop);
            stepRow->layout()->addLayout(texts, 1);
            m_stepRows->addWidget(stepRow);
            // At once, not when the event loop comes round: the card may be shown already.
            stepRow->show();
        }
    }

    // Whether rows exist decides this part, not whether a plan exists. A plan whose dry run
    // matched nothing shows the "no matches" text without a list or buttons.
    const bool hasRows = !m_viewModel.matchResults().isEmpty();
    m_noMatchesText->setVisible(!hasRows);
    m_matchList->setVisible(hasRows);
    m_resultButtons->setVisible(hasRows);
    // A single "&" on a button marks a shortcut letter; the text shows its "&" as written.
    m_confirmButton->setText(Buttons::literalText(m_viewModel.confirmButtonText()));
    // The icon is drawn in white to sit on the prominent confirm button.
    m_confirmButton->setIcon(SymbolIcons::icon(m_viewModel.confirmButtonSymbol(), Qt::white));
    // Counts, size and button states are refreshed for the new rows.
    showSelection();
}

void AgentChatView::showSelection()
{
    m_matchesTitle->setText(m_viewModel.candidateMatchesText());
    m_selectedSize->setText(m_viewModel.selectedSizeText());
    m_confirmButton->setEnabled(m_viewModel.canConfirm());
    m_cancelPlanButton->setEnabled(m_viewModel.canCancelPlan());
}

void AgentChatView::showError()
{
    const std::optional<QString> &message = m_viewModel.errorMessage();
    m_errorBanner->setVisible(message.has_value());
    // The banner's text is cleared when there is no message, so it holds no stale message while
    // hidden.
    m_errorBanner->setMessage(message.value_or(QString()));
}

void AgentChatView::showSummary()
{
    m_summaryBanner->setVisible(m_viewModel.executionSummary().has_value());
    // Both texts are empty when there is no summary, so the hidden banner is cleared too.
    m_summaryBanner->setTexts(m_viewModel.executionSummaryTitle(), m_viewModel.executionSummaryDetail());
}

void AgentChatView::keepInSight(const QRect &rowInList)
{
    // The row's position is mapped from list coordinates into the page, which is the coordinate
    // system ensureVisible expects.
    const QPoint topLeft = m_matchList->mapTo(m_scrollArea->widget(), rowInList.topLeft());
    const int halfHeight = rowInList.height() / 2;
    // The target point is the row's vertical middle, with a margin of half the row's height plus
    // the section gap. For a row at page y 300 and 40 high, the point is y 320 with a margin of
    // 40, so page y 280 to 360 is scrolled into sight.
    m_scrollArea->ensureVisible(topLeft.x(), topLeft.y() + halfHeight, 0, halfHeight + sectionSpacing);
}

} // namespace halvane
