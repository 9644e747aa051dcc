/*
 * Builds the overview screen once, in the constructor, and then keeps it current through three
 * connections. The make* helpers create the header, the banner, the disk card and the card grid
 * and set the members they hold, so they run before the connections and the first refresh that use
 * those members. Clicks go straight to the view-model's actions. The view-model's summaryChanged
 * rewrites the figures and swaps in a new disk bar; permissionBannerChanged shows or hides the
 * banner; a language change resets every localized text. The grid's own widget is watched for
 * resizes, which regroup the cards into as many equal columns as fit.
 */
#include "HalvaneApp/Dashboard/DashboardView.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Dashboard/CategoryCard.h"
#include "HalvaneApp/Dashboard/DiskUsageBar.h"
#include "HalvaneApp/Dashboard/MetricCard.h"
#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Models/StorageSummary.h"

namespace halvane {

namespace {

// The margin around the scrolled content; the first reflow subtracts it twice to estimate the
// grid's width.
constexpr int screenInset = 24;
constexpr int sectionSpacing = 24;

// The icon pixmap is scanIconSize + scanIconGap wide and scanIconSize high (20 × 16), and the
// button's icon size must match it exactly.
constexpr int scanIconSize = 16;
constexpr int scanIconGap = 4;

// The symbol with room after it: the button's own gap is too tight against CJK text.
QIcon scanIcon()
{
    // The glyph is drawn at the left; the right 4 px stay transparent and act as the gap before
    // the text.
    QPixmap padded(scanIconSize + scanIconGap, scanIconSize);
    padded.fill(Qt::transparent);
    QPainter painter(&padded);
    painter.drawPixmap(0, 0, SymbolIcons::pixmap(QStringLiteral("magnifyingglass"), Qt::white, scanIconSize));
    // The painter is ended before the pixmap is copied into the icon, so the icon gets the
    // finished drawing.
    painter.end();
    return QIcon(padded);
}

// Sets WindowText, the role labels draw text with; child widgets inherit it unless they set their
// own.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette colors = widget->palette();
    colors.setColor(QPalette::WindowText, color);
    widget->setPalette(colors);
}

QLabel *label(const QFont &font, const QColor &color, QWidget *parent)
{
    return TextLabel::make(font, color, parent);
}

} // namespace

// The order in the body matters: the make* calls fill m_banner, m_title, m_grid and the rest,
// which the connections, retitle and reflowGrid then dereference.
DashboardView::DashboardView(const AppServices &services, std::function<void()> presentOnboarding, QWidget *parent)
    : QWidget(parent)
    , m_localization(services.localization)
    , m_viewModel(services, std::move(presentOnboarding))
    , m_scrollArea(new QScrollArea(this))
{
    // Created with the scroll area as parent; setWidget below makes it the scrolled widget.
    auto *content = new QWidget(m_scrollArea);
    setTextColor(content, Palette::primaryText());
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(screenInset, screenInset, screenInset, screenInset);
    stack->setSpacing(sectionSpacing);
    stack->addWidget(makeHeader());
    stack->addWidget(makePermissionBanner());
    stack->addWidget(makeDiskUsageCard());

    // The metric cards get only a symbol and a colour here; retitle sets their titles and
    // refreshFigures sets their values.
    m_reclaimableCard = new MetricCard(QStringLiteral("arrow.down.to.line.compact"), Palette::orange(), content);
    m_lifetimeCard = new MetricCard(QStringLiteral("checkmark.seal.fill"), Palette::green(), content);
    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(16);
    // Equal stretch factors split the row into two equal halves.
    metrics->addWidget(m_reclaimableCard, 1);
    metrics->addWidget(m_lifetimeCard, 1);
    stack->addLayout(metrics);

    QLabel *breakdownHeading = label(TextStyles::headline(), Palette::primaryText(), content);
    breakdownHeading->setText(QStringLiteral("Storage Breakdown"));
    stack->addWidget(breakdownHeading);
    stack->addWidget(makeCategoryGrid());
    // The trailing stretch keeps the sections at the top when the content is shorter than the
    // viewport.
    stack->addStretch(1);

    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width; with the horizontal scroll bar off, the
    // grid must fit that width by changing its column count.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidget(content);
    QPalette viewportColors = m_scrollArea->viewport()->palette();
    viewportColors.setColor(QPalette::Window, Palette::contentBackground());
    m_scrollArea->viewport()->setPalette(viewportColors);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    connect(&m_viewModel, &DashboardViewModel::summaryChanged, this, &DashboardView::refreshFigures);
    // The signal's bool means "shown", so it drives the banner's visibility directly.
    connect(&m_viewModel, &DashboardViewModel::permissionBannerChanged, m_banner, &QWidget::setVisible);
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &DashboardView::retitle);

    // The signals fire only on change, so the starting state is applied by hand.
    m_banner->setVisible(m_viewModel.showsPermissionBanner());
    refreshFigures();
    retitle();
    // m_columnCount starts at 0 and columns is at least 1, so this first call always places the
    // cards; later resizes of the grid widget reflow them to its real width.
    reflowGrid(m_scrollArea->viewport()->width() - 2 * screenInset);
}

QWidget *DashboardView::makeHeader()
{
    auto *header = new QWidget(this);
    // The title, tagline and scan button text stay empty until retitle sets them.
    m_title = label(TextStyles::bold(TextStyles::largeTitle()), Palette::primaryText(), header);
    m_tagline = label(TextStyles::subheadline(), Palette::secondaryText(), header);

    m_scanButton = Buttons::make(Buttons::Style::prominent, header, {}, {}, Buttons::Size::large);
    m_scanButton->setIcon(scanIcon());
    // Must be the padded size: at 16 × 16 the icon would scale the 20 × 16 pixmap down to keep its
    // aspect ratio, shrinking both the glyph and the gap.
    m_scanButton->setIconSize(QSize(scanIconSize + scanIconGap, scanIconSize));
    // The scan button only switches screens through the view-model.
    connect(m_scanButton, &QPushButton::clicked, this, [this] { m_viewModel.scan(); });

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_title);
    titles->addWidget(m_tagline);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(m_scanButton, 0, Qt::AlignVCenter);
    return header;
}

Banner *DashboardView::makePermissionBanner()
{
    m_banner = new Banner(Palette::orange(), this);
    // Title 2 sized, like the text beside it would be.
    auto *symbol = new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 22, Palette::orange(), m_banner);
    m_bannerTitle = label(TextStyles::bold(TextStyles::subheadline()), Palette::primaryText(), m_banner);
    m_bannerDescription = label(TextStyles::caption(), Palette::secondaryText(), m_banner);
    // Word wrap lets the description break over lines instead of widening the banner.
    m_bannerDescription->setWordWrap(true);

    // These two button titles are fixed English text and are not touched by retitle.
    m_grantAccessButton = Buttons::make(Buttons::Style::prominent, m_banner, QStringLiteral("Grant Access"), {},
                                        Buttons::Size::small);
    connect(m_grantAccessButton, &QPushButton::clicked, this, [this] { m_viewModel.grantAccess(); });
    m_learnMoreButton = Buttons::make(Buttons::Style::quiet, m_banner, QStringLiteral("Learn More"), {},
                                      Buttons::Size::small);
    connect(m_learnMoreButton, &QPushButton::clicked, this, [this] { m_viewModel.learnMore(); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_bannerTitle);
    texts->addWidget(m_bannerDescription);

    // The texts take the room a spacer would, so that the description wraps only when it must.
    QBoxLayout *row = m_banner->layout();
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // Centres the nested text column vertically against the symbol and the buttons.
    row->setAlignment(texts, Qt::AlignVCenter);
    row->addWidget(m_grantAccessButton, 0, Qt::AlignVCenter);
    row->addWidget(m_learnMoreButton, 0, Qt::AlignVCenter);
    return m_banner;
}

Card *DashboardView::makeDiskUsageCard()
{
    // The card holds only its title for now; refreshFigures appends the usage bar below it.
    m_diskCard = new Card(Card::Direction::vertical, 16, 12, this);
    m_diskCard->layout()->setSpacing(12);
    m_diskTitle = label(TextStyles::headline(), Palette::primaryText(), m_diskCard);
    m_diskCard->layout()->addWidget(m_diskTitle);
    return m_diskCard;
}

QWidget *DashboardView::makeCategoryGrid()
{
    auto *grid = new QWidget(this);
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(gridColumnSpacing);
    m_grid->setVerticalSpacing(gridRowSpacing);
    // One card per category in allCases order; a card's index in m_categoryCards fixes its grid
    // position.
    for (ScanCategory category : ScanCategories::allCases()) {
        // The badge word and colour come from the category's default risk and are set once, at
        // construction.
        auto *card = new CategoryCard(category, DashboardViewModel::badgeWord(category),
                                      DashboardViewModel::badgeColor(category), grid);
        // The category is captured by value, so each card opens its own destination.
        connect(card, &CategoryCard::clicked, this, [this, category] { m_viewModel.openCategory(category); });
        m_categoryCards.append(card);
    }
    // The columns follow the width the grid itself is given.
    grid->installEventFilter(this);
    return grid;
}

QString DashboardView::title() const
{
    return m_title->text();
}

// A linear search over the cards; returns nullptr when no card has the category.
CategoryCard *DashboardView::categoryCard(ScanCategory category) const
{
    const auto found = std::find_if(m_categoryCards.cbegin(), m_categoryCards.cend(),
                                    [category](const CategoryCard *card) { return card->category() == category; });
    return found == m_categoryCards.cend() ? nullptr : *found;
}

void DashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the dock is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel.appeared();
}

bool DashboardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->parentWidget() && event->type() == QEvent::Resize)
        reflowGrid(m_grid->parentWidget()->width());
    // The event is passed on, never consumed, so the grid widget still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Runs once from the constructor and again on every summaryChanged.
void DashboardView::refreshFigures()
{
    m_reclaimableCard->setValue(m_viewModel.reclaimableText());
    m_lifetimeCard->setValue(m_viewModel.lifetimeReclaimedText());
    for (CategoryCard *card : std::as_const(m_categoryCards))
        card->setBytesText(m_viewModel.formattedBytes(card->category()));

    // The bar holds the counts it was built with, so new counts get a new bar.
    const StorageSummary &summary = m_viewModel.summary();
    // The new bar is parented to the disk card; until the swap below, both the old and the new bar
    // exist.
    auto *bar = new DiskUsageBar(summary.totalDiskBytes(), summary.usedDiskBytes(), summary.reclaimableBytes(),
                                 summary.freeDiskBytes(), m_localization, m_diskCard);
    if (m_diskUsageBar) {
        // replaceWidget returns the layout item that held the old bar, and only that item is
        // deleted here. The old widget is deleted on the next line. A null return is harmless to
        // delete.
        delete m_diskCard->layout()->replaceWidget(m_diskUsageBar, bar);
        delete m_diskUsageBar;
    } else {
        // On the first call there is no bar yet, so it goes after the disk title.
        m_diskCard->layout()->addWidget(bar);
    }
    m_diskUsageBar = bar;
}

// Runs at construction and on each language change. It rewrites every localized text on the screen
// except the disk bar's, which the bar updates itself.
void DashboardView::retitle()
{
    m_title->setText(m_localization.string(QStringLiteral("nav.overview")));
    m_tagline->setText(m_localization.string(QStringLiteral("app.tagline")));
    m_scanButton->setText(m_localization.string(QStringLiteral("action.scan")));
    m_bannerTitle->setText(m_localization.string(QStringLiteral("permission.fda_title")));
    m_bannerDescription->setText(m_localization.string(QStringLiteral("permission.fda_desc")));
    m_diskTitle->setText(m_localization.string(QStringLiteral("dashboard.disk_usage")));
    m_reclaimableCard->setTitle(m_localization.string(QStringLiteral("dashboard.reclaimable_now")));
    m_lifetimeCard->setTitle(m_localization.string(QStringLiteral("dashboard.lifetime_reclaimed")));
}

// As many columns of at least the minimum width as fit; the cards share the width equally.
void DashboardView::reflowGrid(int availableWidth)
{
    // n cards and their n−1 gaps fit when n × 180 + (n−1) × 8 ≤ width, that is n × 188 ≤ width +
    // 8. Example: 764 px gives 772 / 188 = 4 columns (4 × 180 + 3 × 8 = 744). Any width under 180
    // gives 0, raised to 1.
    const int columns = std::max(1, (availableWidth + gridColumnSpacing) /
                                        (CategoryCard::minimumWidth + gridColumnSpacing));
    // With an unchanged count, the stretch factors already share the new width, so nothing is
    // redone.
    if (columns == m_columnCount)
        return;
    for (CategoryCard *card : std::as_const(m_categoryCards))
        m_grid->removeWidget(card);
    // The loop runs up to the larger of the old and new counts so that columns no longer used drop
    // to stretch 0. Going from 4 to 3, column 3 would otherwise keep an empty share of the width.
    for (int column = 0; column < std::max(columns, m_columnCount); ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    for (qsizetype index = 0; index < m_categoryCards.size(); ++index)
        m_grid->addWidget(m_categoryCards.at(index), int(index / columns), int(index % columns));
    m_columnCount = columns;
}

} // namespace halvane
