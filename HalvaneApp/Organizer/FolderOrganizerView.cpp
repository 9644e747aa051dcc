/*
 * Lays out the organizer screen: a fixed header, a divider, and a scrolling page. The page stacks
 * the folder section, reveal notice, analyzing indicator, error banner, proposals, empty-state
 * guide and success banner. The view owns its FolderOrganizerViewModel as a member and gives it a
 * folder chooser that opens a dialog over this widget. Many model signals lead to showPanels(),
 * which recomputes every panel's visibility and text from the model at once, so the order the
 * signals arrive in does not matter. The model is started on show, and the title follows the
 * current language.
 */
#include "HalvaneApp/Organizer/FolderOrganizerView.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "HalvaneApp/Desktop/FolderChooserDialog.h"
#include "HalvaneApp/Organizer/FolderSelectionSection.h"
#include "HalvaneApp/Organizer/ProposalListView.h"
#include "HalvaneApp/Organizer/ProposalsSection.h"
#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int pageInset = 24;
constexpr int guideTextWidth = 420;

} // namespace

FolderOrganizerView::FolderOrganizerView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_localization(services.localization)
{
    ScreenParts::fillBackground(this, Palette::contentBackground());
    // The chooser captures this. It is reached only through m_viewModel, a member that goes when
    // the view does.
    m_viewModel.setFolderChooser([this] {
        return FolderChooserDialog::choose(this, QStringLiteral("Select Folder to Organize"),
                                           QStringLiteral("Select Folder to Organize"));
    });

    // Only what is below the header scrolls.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // A resizable page is stretched to the viewport's width, and with the horizontal bar off, long
    // text wraps instead of scrolling sideways.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *page = new QWidget(m_scrollArea);
    ScreenParts::fillBackground(page, Palette::contentBackground());
    // Both the page and the viewport are filled, so the area below a short page has the same
    // colour.
    ScreenParts::fillBackground(m_scrollArea->viewport(), Palette::contentBackground());
    m_folderSection = new FolderSelectionSection(m_viewModel, page);
    m_proposals = new ProposalsSection(m_viewModel, page);
    auto *sections = new QVBoxLayout(page);
    sections->setContentsMargins(pageInset, pageInset, pageInset, pageInset);
    sections->setSpacing(20);
    sections->addWidget(m_folderSection);
    sections->addWidget(makeRevealNotice(page));
    sections->addWidget(makeAnalyzingIndicator(page));
    sections->addWidget(makeErrorBanner(page));
    sections->addWidget(m_proposals);
    sections->addWidget(makeEmptyStateGuide(page));
    sections->addWidget(makeSuccessBanner(page));
    // The stretch keeps the sections at the top when the page is shorter than the viewport.
    sections->addStretch(1);
    m_scrollArea->setWidget(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(ScreenParts::divider(this));
    // Only the scroll area takes extra height; the header and divider keep their own height.
    layout->addWidget(m_scrollArea, 1);

    // The two braced lists join the same slot. Each list must hold member-function pointers of a
    // single type, which is why the signals are split between two lists.
    for (auto signal : {&FolderOrganizerViewModel::analyzingChanged, &FolderOrganizerViewModel::applyingChanged})
        connect(&m_viewModel, signal, this, &FolderOrganizerView::showPanels);
    for (auto signal : {&FolderOrganizerViewModel::groupsReplaced, &FolderOrganizerViewModel::errorMessageChanged,
                        &FolderOrganizerViewModel::executionSummaryChanged,
                        &FolderOrganizerViewModel::subfolderOptionChanged,
                        &FolderOrganizerViewModel::revealFailureChanged})
        connect(&m_viewModel, signal, this, &FolderOrganizerView::showPanels);
    // The list sits inside the page's scroll area, so when the current row moves, the outer area
    // must scroll to keep it on screen.
    connect(list()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderOrganizerView::keepCurrentRowInSight);
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &FolderOrganizerView::retitle);
    retitle();
    showPanels();
}

// The view-model goes last, after the widgets that show it.
FolderOrganizerView::~FolderOrganizerView() = default;

QWidget *FolderOrganizerView::makeHeader()
{
    auto *header = new QWidget(this);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    // Symbol and title share a line; the stretch after them keeps both at the left.
    titleLine->addWidget(new SymbolLabel(QStringLiteral("folder.badge.gearshape"), 22, Palette::accent(), header));
    m_title = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), header);
    titleLine->addWidget(m_title);
    titleLine->addStretch(1);
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    titleBlock->addLayout(titleLine);
    titleBlock->addWidget(TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), header,
        QStringLiteral("Smart folder structuring with collision-safe moves, subfolder navigation, and full undo."),
        true));

    // A label, not a control.
    auto *badge = new Card(Card::Direction::horizontal, 0, 8, header);
    // A 12% tint of the accent colour, with no button behaviour attached.
    badge->setFill(Palette::withOpacity(Palette::accent(), 0.12));
    badge->layout()->setContentsMargins(10, 6, 10, 6);
    badge->layout()->setSpacing(6);
    badge->layout()->addWidget(
        new SymbolLabel(QStringLiteral("arrow.counterclockwise.circle.fill"), 14, Palette::accent(), badge));
    QFont badgeFont = TextStyles::caption();
    badgeFont.setWeight(QFont::Medium);
    badge->layout()->addWidget(
        TextLabel::make(badgeFont, Palette::primaryText(), badge, QStringLiteral("100% Reversible via Undo")));

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(pageInset, 16, pageInset, 16);
    row->setSpacing(16);
    row->addLayout(titleBlock, 1);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    return header;
}

QWidget *FolderOrganizerView::makeRevealNotice(QWidget *parent)
{
    auto *notice = new Banner(Palette::orange(), parent);
    notice->layout()->addWidget(
        new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 16, Palette::orange(), notice), 0,
        Qt::AlignVCenter);
    // The notice's text and visibility are set in showPanels(), not here.
    m_revealText = TextLabel::make(TextStyles::subheadline(), Palette::primaryText(), notice, {}, true);
    notice->layout()->addWidget(m_revealText, 1);
    m_revealNotice = notice;
    return notice;
}

QWidget *FolderOrganizerView::makeAnalyzingIndicator(QWidget *parent)
{
    m_analyzingIndicator = new QWidget(parent);
    auto *row = new QHBoxLayout(m_analyzingIndicator);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    row->addWidget(new Spinner(16, m_analyzingIndicator));
    row->addWidget(TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), m_analyzingIndicator,
                                   QStringLiteral("Analyzing files and generating smart category taxonomy...")),
                   1);
    return m_analyzingIndicator;
}

QWidget *FolderOrganizerView::makeErrorBanner(QWidget *parent)
{
    // The error card uses a light accent tint rather than a warning colour.
    m_errorBanner = new Card(Card::Direction::vertical, 12, 8, parent);
    m_errorBanner->setFill(Palette::withOpacity(Palette::accent(), 0.08));
    m_errorBanner->layout()->setSpacing(8);
    auto *message = new QHBoxLayout;
    message->setSpacing(8);
    message->addWidget(new SymbolLabel(QStringLiteral("info.circle.fill"), 16, Palette::accent(), m_errorBanner), 0,
                       Qt::AlignVCenter);
    m_errorText = TextLabel::make(TextStyles::subheadline(), Palette::primaryText(), m_errorBanner, {}, true);
    // Plain text, so an error message holding markup or angle brackets is shown as written.
    m_errorText->setTextFormat(Qt::PlainText);
    // The message can be selected with the mouse and copied, but not edited.
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->addWidget(m_errorText, 1);
    m_retryButton = Buttons::make(Buttons::Style::bordered, m_errorBanner,
                                  QStringLiteral("Scan All Subfolders (Deep Scan)"), QStringLiteral("magnifyingglass"),
                                  Buttons::Size::small);
    // A deep scan is offered from the error card; showPanels() hides the button once deep scan is
    // the chosen option.
    connect(m_retryButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::retryWithDeepScan);
    m_errorBanner->layout()->addLayout(message);
    m_errorBanner->layout()->addWidget(m_retryButton, 0, Qt::AlignLeft);
    return m_errorBanner;
}

QWidget *FolderOrganizerView::makeEmptyStateGuide(QWidget *parent)
{
    auto *guide = new Card(Card::Direction::vertical, 0, 12, parent);
    guide->setFill(Palette::withOpacity(Palette::controlBackground(), 0.5));
    guide->layout()->setContentsMargins(0, 40, 0, 40);
    guide->layout()->setSpacing(12);
    guide->layout()->addWidget(new SymbolLabel(QStringLiteral("folder.badge.gearshape"), 40, Palette::accent(), guide), 0,
                               Qt::AlignHCenter);
    QLabel *heading = TextLabel::make(TextStyles::headline(), Palette::primaryText(), guide,
                                      QStringLiteral("Ready to Organize"));
    guide->layout()->addWidget(heading, 0, Qt::AlignHCenter);
    // The phrase between the double asterisks is bold; the asterisks are not shown.
    QLabel *text = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), guide, {}, true);
    text->setTextFormat(Qt::MarkdownText);
    text->setText(QStringLiteral("Click **Analyze & Propose Structure** above to inspect loose files and subfolders in "
                                 "your selected folder and preview smart category groupings."));
    text->setAlignment(Qt::AlignHCenter);
    // The maximum width caps the line length of the guide text at 420 px inside a wider card.
    text->setMaximumWidth(guideTextWidth);
    // Centred by the space beside it: a label placed with an alignment keeps the narrow width
    // of its size hint and is not given the height its wrapped lines need.
    auto *row = new QHBoxLayout;
    // The stretches on both sides centre the label while the layout still gives it the height its
    // wrapped lines need.
    row->addStretch();
    row->addWidget(text, 1);
    row->addStretch();
    guide->layout()->addLayout(row);
    m_emptyStateGuide = guide;
    return guide;
}

QWidget *FolderOrganizerView::makeSuccessBanner(QWidget *parent)
{
    // The banner's texts are filled in by showPanels() once an execution summary exists.
    m_successBanner = new SuccessBanner(parent);
    return m_successBanner;
}

// m_proposals must exist before this is called, as it does by the time the constructor connects to
// the list's selection model.
ProposalListView *FolderOrganizerView::list() const
{
    return m_proposals->list();
}

QString FolderOrganizerView::title() const
{
    return m_title->text();
}

QString FolderOrganizerView::errorText() const
{
    return m_errorText->text();
}

QString FolderOrganizerView::successText() const
{
    return m_successBanner->detail();
}

void FolderOrganizerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This runs on every show event, so a view that is hidden and shown again calls start() again.
    m_viewModel.start();
}

void FolderOrganizerView::showPanels()
{
    const FolderOrganizerViewModel &state = m_viewModel;
    // The notice is shown only while the model reports a reveal failure with non-empty text.
    m_revealNotice->setVisible(!state.revealFailure().isEmpty());
    m_revealText->setText(state.revealFailure());
    m_analyzingIndicator->setVisible(state.isAnalyzing());
    m_errorBanner->setVisible(state.errorMessage().has_value());
    m_errorText->setText(state.errorMessage().value_or(QString()));
    // The retry button is hidden once the subfolder option is already deep scan, where retrying
    // would change nothing.
    m_retryButton->setVisible(state.selectedSubfolderOption().kind() != SubfolderOption::Kind::deepScan);
    const bool hasProposal = !state.categoryGroups().isEmpty();
    m_proposals->setVisible(hasProposal);
    // The guide appears only when the page is otherwise empty: no proposal, no analysis running,
    // no error and no summary.
    m_emptyStateGuide->setVisible(!hasProposal && !state.isAnalyzing() && !state.errorMessage()
                                  && !state.executionSummary());
    m_successBanner->setVisible(state.executionSummary().has_value());
    // The texts are set only when there is a summary; a hidden banner keeps whatever it last
    // showed.
    if (state.executionSummary())
        m_successBanner->setTexts(QStringLiteral("Folder Organization Completed!"),
                                  FolderOrganizerViewModel::summaryText(*state.executionSummary()));
}

void FolderOrganizerView::keepCurrentRowInSight()
{
    // The rectangle is invalid when there is no current index or the row is not laid out, and then
    // nothing scrolls.
    const QRect row = list()->visualRect(list()->currentIndex());
    if (!row.isValid())
        return;
    // The row's centre is mapped from the list's viewport into page coordinates, the space that
    // ensureVisible works in.
    const QPoint centre = list()->viewport()->mapTo(m_scrollArea->widget(), row.center());
    // The vertical margin is half the row plus 8 around its centre, so the whole row and 8 px
    // beyond it are shown. For example, a 40 px row gives a 28 px margin.
    m_scrollArea->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 8);
}

void FolderOrganizerView::retitle()
{
    // Called once at construction and again on each language change.
    m_title->setText(localized("nav.organize"));
}

} // namespace halvane
