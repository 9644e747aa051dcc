/*
 * A widget card for one history run. Its header row holds the date and "N items • size", then
 * either a restore button or a green "Restored" marker. Below it, a disclosure button shows or
 * hides a panel of entry rows. The panel's first layout item is the loading spinner; setEntries
 * rebuilds every row after it and shows the spinner only while entries are absent. Expansion runs
 * through the disclosure's checked state, so the icon and the panel's visibility follow the button
 * whether a user or code expands it. The accessors read label texts back, so the card's content
 * can be checked without painting.
 */
#include "HalvaneApp/History/HistoryRunCard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

// The list row's own padding plus the card's 4 above and below.
constexpr int horizontalPadding = 14;
// Used above and below the card's contents.
constexpr int verticalPadding = 12;
// Handed to Card as its corner radius.
constexpr int cardCornerRadius = 10;

QLabel *label(const QFont &font, const QColor &color, QWidget *parent)
{
    return TextLabel::make(font, color, parent);
}

constexpr int restoreIconSize = 14;
constexpr int restoreIconGap = 4;

// The symbol with room after it: the button's own gap leaves the text touching it.
QIcon restoreIcon()
{
    // 18 by 14 pixels: the symbol fills the left 14, and the 4 to its right stay transparent.
    QPixmap padded(restoreIconSize + restoreIconGap, restoreIconSize);
    padded.fill(Qt::transparent);
    QPainter painter(&padded);
    // White, to stand on the blue background the stylesheet gives the button.
    painter.drawPixmap(0, 0, SymbolIcons::pixmap(QStringLiteral("arrow.uturn.backward"), Qt::white, restoreIconSize));
    painter.end();
    return QIcon(padded);
}

void styleRestoreButton(QPushButton *button)
{
    const QColor blue = Palette::blue();
    button->setFont(TextStyles::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(restoreIcon());
    // Matches the padded pixmap's size, so the transparent gap is kept rather than scaled away.
    button->setIconSize(QSize(restoreIconSize + restoreIconGap, restoreIconSize));
    // Pressed darkens the blue by 115; disabled shows it at 45% opacity, the state setRestoring
    // puts the button in.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px;"
                                         " padding: 4px 12px; }"
                                         "QPushButton:pressed { background: %2; }"
                                         "QPushButton:disabled { background: %3; }")
                              .arg(Palette::css(blue), Palette::css(blue.darker(115)),
                                   Palette::css(Palette::withOpacity(blue, 0.45))));
}

} // namespace

HistoryRunCard::HistoryRunCard(const CleanupRunSummary &run, QWidget *parent)
    : Card(Card::Direction::vertical, 0, cardCornerRadius, parent)
    , m_run(run)
{
    layout()->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    layout()->setSpacing(12);
    layout()->addWidget(makeHeaderRow());

    m_disclosure = new QToolButton(this);
    m_disclosure->setCheckable(true);
    m_disclosure->setAutoRaise(true);
    m_disclosure->setFont(TextStyles::caption());
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setIconSize(QSize(10, 10));
    m_disclosure->setCursor(Qt::PointingHandCursor);
    // A run of 5 items reads "View 5 items in this run".
    m_disclosure->setText(QStringLiteral("View %1 items in this run").arg(run.itemCount()));
    m_disclosure->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; color: %1; }")
                                    .arg(Palette::css(Palette::primaryText())));
    layout()->addWidget(m_disclosure, 0, Qt::AlignLeft);

    m_entriesPanel = new QWidget(this);
    m_entriesLayout = new QVBoxLayout(m_entriesPanel);
    m_entriesLayout->setContentsMargins(0, 4, 0, 0);
    m_entriesLayout->setSpacing(6);
    // The spinner is the entries layout's item 0; setEntries keeps it and clears only what
    // follows.
    m_loading = new Spinner(14, m_entriesPanel);
    m_entriesLayout->addWidget(m_loading, 0, Qt::AlignLeft);
    layout()->addWidget(m_entriesPanel);

    // User toggles and programmatic setExpanded calls both pass through here, so expansionToggled
    // fires for either.
    connect(m_disclosure, &QToolButton::toggled, this, [this](bool expanded) {
        setExpanded(expanded);
        Q_EMIT expansionToggled(expanded);
    });
    // The button starts unchecked, so this call skips the early return and goes straight to the
    // right chevron and a hidden panel.
    setExpanded(false);
    // Gives the restore button its first text; it does nothing for a restored run.
    retitle();
}

QWidget *HistoryRunCard::makeHeaderRow()
{
    auto *row = new QWidget(this);
    m_date = label(TextStyles::headline(), Palette::primaryText(), row);
    m_date->setText(m_run.formattedDate());
    m_detail = label(TextStyles::subheadline(), Palette::secondaryText(), row);
    // For example "12 items • <size>".
    m_detail->setText(QStringLiteral("%1 items \u2022 %2").arg(m_run.itemCount()).arg(m_run.formattedSize()));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_date);
    texts->addWidget(m_detail);

    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addLayout(texts);
    line->addStretch(1);

    // Exactly one of m_restoreButton and m_restoredLabel is set; the other stays null, and
    // setRestoring and retitle check for that.
    if (m_run.isRestored()) {
        auto *restored = new QWidget(row);
        auto *restoredLine = new QHBoxLayout(restored);
        restoredLine->setContentsMargins(0, 0, 0, 0);
        restoredLine->setSpacing(4);
        restoredLine->addWidget(
            new SymbolLabel(QStringLiteral("arrow.uturn.backward.circle.fill"), 12, Palette::green(), restored));
        m_restoredLabel = label(TextStyles::caption(), Palette::green(), restored);
        m_restoredLabel->setText(QStringLiteral("Restored"));
        restoredLine->addWidget(m_restoredLabel);
        line->addWidget(restored, 0, Qt::AlignVCenter);
    } else {
        m_restoreButton = new QPushButton(row);
        styleRestoreButton(m_restoreButton);
        // The card only reports the click; the screen decides what to do.
        connect(m_restoreButton, &QPushButton::clicked, this, &HistoryRunCard::restoreClicked);
        line->addWidget(m_restoreButton, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget *HistoryRunCard::makeEntryRow(const JournalEntry &entry)
{
    auto *row = new QWidget(m_entriesPanel);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    line->addWidget(new SymbolLabel(QStringLiteral("doc"), 12, Palette::secondaryText(), row), 0, Qt::AlignVCenter);
    QLabel *name = label(TextStyles::caption(), Palette::primaryText(), row);
    // Only the last path component is shown.
    name->setText(PathText::lastComponent(entry.originalURL()).toString());
    name->setWordWrap(false);
    line->addWidget(name, 0, Qt::AlignVCenter);
    line->addStretch(1);
    QLabel *size = label(TextStyles::caption2(), Palette::secondaryText(), row);
    size->setText(entry.formattedSize());
    line->addWidget(size, 0, Qt::AlignVCenter);
    // Kept for entryNames and entrySizes; setEntries clears both lists when it deletes the rows.
    m_entryNames.append(name);
    m_entrySizes.append(size);
    return row;
}

void HistoryRunCard::setRestoring(bool restoring)
{
    // The flag is kept even for a restored run, which has no button to change.
    m_isRestoring = restoring;
    if (m_restoreButton)
        m_restoreButton->setEnabled(!restoring);
    retitle();
}

void HistoryRunCard::setExpanded(bool expanded)
{
    // Calling setExpanded(true) while unchecked trace: setChecked(true) fires toggled(true), the
    // lambda calls setExpanded(true) again, and now the values match, so that inner call updates
    // icon and panel, then expansionToggled(true) is emitted.
    if (m_disclosure->isChecked() != expanded) {
        // toggled() comes back here with the same value.
        m_disclosure->setChecked(expanded);
        return;
    }
    m_disclosure->setIcon(SymbolIcons::icon(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                                            Palette::secondaryText()));
    m_entriesPanel->setVisible(expanded);
}

bool HistoryRunCard::isExpanded() const
{
    return m_disclosure->isChecked();
}

void HistoryRunCard::setEntries(const std::optional<QList<JournalEntry>> &entries)
{
    // Removes every item from index 1 on, deleting both the row widget and its layout item, while
    // the spinner at index 0 stays.
    while (m_entriesLayout->count() > 1) {
        QLayoutItem *item = m_entriesLayout->takeAt(1);
        delete item->widget();
        delete item;
    }
    m_entryNames.clear();
    m_entrySizes.clear();
    // Absent entries show only the spinner; an empty list hides it and adds no rows.
    m_loading->setVisible(!entries);
    if (entries) {
        for (const JournalEntry &entry : *entries)
            m_entriesLayout->addWidget(makeEntryRow(entry));
    }
}

void HistoryRunCard::retitle()
{
    if (m_restoreButton)
        m_restoreButton->setText(localized(m_isRestoring ? "action.restoring" : "action.undo"));
}

QString HistoryRunCard::dateText() const
{
    return m_date->text();
}

QString HistoryRunCard::detailText() const
{
    return m_detail->text();
}

QStringList HistoryRunCard::entryNames() const
{
    // In the order the rows were added.
    QStringList names;
    for (const QLabel *name : m_entryNames)
        names.append(name->text());
    return names;
}

QStringList HistoryRunCard::entrySizes() const
{
    QStringList sizes;
    for (const QLabel *size : m_entrySizes)
        sizes.append(size->text());
    return sizes;
}

} // namespace halvane
