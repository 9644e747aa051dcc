/*
 * Builds a scrolling privacy page: a header, a thin divider, one card per entry of a static table
 * of guarantees, and a full-disk-access card whose button calls the services' settings callback.
 * Labels whose text comes from localization keys are created empty and filled by retranslate.
 * Retranslate runs once at the end of the constructor and again on every language change, while
 * the header's subtitle and the guarantee cards keep their fixed text. makeHeader and
 * makeFullDiskAccessCard must run before retranslate, since it writes into the labels they store.
 */
#include "HalvaneApp/Privacy/PrivacySecurityView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

namespace halvane {

namespace {

// One card's content; color is a function, so the palette colour is read when the card is built.
struct Guarantee
{
    const char *symbol;
    QColor (*color)();
    const char *title;
    const char *description;
};

// Cards appear in this order. The texts are UTF-8 and are shown as written, without localization.
const Guarantee guarantees[] = {
    {"lock.shield.fill", &Palette::green, "100% Local Scanning & Zero Cloud Uploads",
     "All file scanning, duplicate comparison, and uninstallation logic executes entirely on your Mac. No file "
     "lists or scan histories are ever sent to remote servers."},
    {"eye.slash.fill", &Palette::blue, "Strict Metadata-Only AI Boundary",
     "When using the AI cleanup planner, only file names, extensions, sizes, and modification dates are processed. "
     "File contents, photos, and document text are never opened, buffered, or shared with AI providers."},
    {"trash.slash.fill", &Palette::orange, "Trash-Only Deletion — Zero Permanent Erase",
     "Sorrelby Mac strictly moves items to macOS Trash. Permanent deletion is prohibited by code design. Any "
     "cleaned item can be inspected in the Trash and restored with a single click."},
    {"shield.lefthalf.filled", &Palette::purple, "Hard-Coded Protected Paths Denylist",
     "System libraries, personal identity keys (~/.ssh, ~/.gnupg), Apple Mail, and Photos libraries are "
     "permanently locked against modification or trashing."},
};

// Shared by the guarantee cards and the full-disk-access card.
constexpr int cardPadding = 16;
constexpr int cardRadius = 12;

// Reorders the arguments so the text comes first; a label does not wrap unless asked.
QLabel *makeText(const QString &text, const QFont &font, const QColor &color, QWidget *parent, bool wraps = false)
{
    return TextLabel::make(font, color, parent, text, wraps);
}

// Zero margins let the stacks nest without adding inset, so the spacing is the only gap.
QVBoxLayout *makeStack(int spacing)
{
    auto *stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

QWidget *makeGuaranteeCard(const Guarantee &guarantee, QWidget *parent)
{
    const QColor color = guarantee.color();
    auto *card = new Card(Card::Direction::horizontal, cardPadding, cardRadius, parent);
    card->layout()->setSpacing(16);

    auto *symbol = new SymbolLabel(QString::fromLatin1(guarantee.symbol), 24, color, card);
    // A fixed width of 32 and top alignment keep the symbol in a column at the card's top left, 2
    // px down, however long the text is.
    symbol->setFixedWidth(32);
    symbol->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    symbol->setContentsMargins(0, 2, 0, 0);

    auto *texts = makeStack(4);
    // fromUtf8 because the table's texts hold non-ASCII characters such as the dash.
    texts->addWidget(makeText(QString::fromUtf8(guarantee.title), TextStyles::headline(), Palette::primaryText(), card,
                              true));
    texts->addWidget(makeText(QString::fromUtf8(guarantee.description), TextStyles::body(), Palette::secondaryText(),
                              card, true));

    card->layout()->addWidget(symbol, 0, Qt::AlignTop);
    // Stretch 1 gives the texts all the width the symbol leaves, and they wrap within it.
    card->layout()->addLayout(texts, 1);
    return card;
}

} // namespace

PrivacySecurityView::PrivacySecurityView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_localization(services.localization)
    , m_openSystemSettings(services.openSystemSettings)
{
    // Created without a parent; setWidget below makes the scroll area its owner.
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette contentPalette = content->palette();
    contentPalette.setColor(QPalette::Window, Palette::windowBackground());
    content->setPalette(contentPalette);

    auto *divider = new QWidget(content);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    // A 1 px line in the primary text colour at 12% opacity, filled through the palette's Window
    // role.
    dividerPalette.setColor(QPalette::Window, Palette::withOpacity(Palette::primaryText(), 0.12));
    divider->setPalette(dividerPalette);

    auto *cards = makeStack(16);
    for (const Guarantee &guarantee : guarantees)
        cards->addWidget(makeGuaranteeCard(guarantee, content));

    auto *stack = makeStack(24);
    stack->setContentsMargins(28, 28, 28, 28);
    content->setLayout(stack);
    stack->addWidget(makeHeader(content));
    stack->addWidget(divider);
    stack->addLayout(cards);
    // Added after the guarantee cards so it sits below them; the stretch pushes everything to the
    // top.
    stack->addWidget(makeFullDiskAccessCard(content));
    stack->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable keeps the content as wide as the viewport, so the wrapped labels reflow on
    // resize and only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Connected first, then run once so the labels are filled from the start.
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &PrivacySecurityView::retranslate);
    retranslate();
}

QWidget *PrivacySecurityView::makeHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    // Empty until retranslate sets it.
    m_title = makeText({}, TextStyles::bold(TextStyles::title()), Palette::primaryText(), header, true);
    auto *texts = makeStack(4);
    texts->addWidget(m_title);
    // The subtitle is fixed text and is not retranslated.
    texts->addWidget(makeText(
        QStringLiteral("Sorrelby Mac is engineered with local-first, privacy-by-design principles."),
        TextStyles::subheadline(), Palette::secondaryText(), header, true));

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new SymbolLabel(QStringLiteral("hand.raised.shield.fill"), 36, Palette::green(), header), 0,
                      Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    return header;
}

QWidget *PrivacySecurityView::makeFullDiskAccessCard(QWidget *parent)
{
    auto *card = new Card(Card::Direction::vertical, cardPadding, cardRadius, parent);
    card->layout()->setSpacing(10);
    m_fullDiskAccessTitle = makeText({}, TextStyles::headline(), Palette::primaryText(), card, true);
    m_fullDiskAccessDescription = makeText({}, TextStyles::subheadline(), Palette::secondaryText(), card, true);

    m_openSettingsButton = Buttons::make(Buttons::Style::prominent, card, {}, QStringLiteral("gearshape.fill"),
                                         Buttons::Size::large);

    card->layout()->addWidget(m_fullDiskAccessTitle);
    card->layout()->addWidget(m_fullDiskAccessDescription);
    card->layout()->addWidget(m_openSettingsButton, 0, Qt::AlignLeft);

    // Nothing comes back: where the desktop cannot open the page, nothing happens.
    connect(m_openSettingsButton, &QPushButton::clicked, this, [this] {
        // Tested on each click, since the services may hold no callback.
        if (m_openSystemSettings)
            m_openSystemSettings();
    });
    return card;
}

// Looks up each label's text by its key; what comes back for a missing key is up to the
// localization manager.
void PrivacySecurityView::retranslate()
{
    m_title->setText(m_localization.string(QStringLiteral("privacy.title")));
    m_fullDiskAccessTitle->setText(m_localization.string(QStringLiteral("permission.fda_title")));
    m_fullDiskAccessDescription->setText(m_localization.string(QStringLiteral("permission.fda_desc")));
    m_openSettingsButton->setText(m_localization.string(QStringLiteral("permission.open_settings")));
}

} // namespace halvane
