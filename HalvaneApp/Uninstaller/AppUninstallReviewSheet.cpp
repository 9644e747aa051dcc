/*
 * Builds a review dialog for one uninstall bundle: a heading, an explanation, a card for the
 * application bundle, then either the leftover list or a note that none were found, and a footer
 * with the total and two buttons. Everything is created once in the constructor from the bundle
 * copy the sheet keeps, and afterwards only the confirm button's enabled state changes, through
 * setUninstalling. Confirming emits confirmed with the kept bundle, while Cancel rejects the
 * dialog.
 */
#include "HalvaneApp/Uninstaller/AppUninstallReviewSheet.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ElidedLabel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

namespace {

// Margin on all four sides of the sheet's main layout.
constexpr int sheetInset = 24;
// Fixed height of the leftover scroll area, so a long list scrolls instead of growing the sheet.
constexpr int leftoverListHeight = 180;

// A one-pixel line filled with the primary text colour at 12% opacity, the same tint used for the
// leftover list's border.
QWidget *divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colors = line->palette();
    colors.setColor(QPalette::Window, Palette::withOpacity(Palette::primaryText(), 0.12));
    line->setPalette(colors);
    return line;
}

QPushButton *borderedButton(const QString &text, QWidget *parent)
{
    return Buttons::make(Buttons::Style::bordered, parent, text);
}

QPushButton *destructiveButton(const QString &text, QWidget *parent)
{
    return Buttons::make(Buttons::Style::destructive, parent, text);
}

} // namespace

// The bundle is moved in and kept for the sheet's whole life; bundle() and the confirmed signal
// both hand out this stored copy.
AppUninstallReviewSheet::AppUninstallReviewSheet(AppUninstallBundle bundle, QWidget *parent)
    : QDialog(parent)
    , m_bundle(std::move(bundle))
{
    setWindowTitle(QStringLiteral("Uninstall ") + m_bundle.app().name());
    setMinimumSize(minimumSheetSize);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Palette::windowBackground());
    setPalette(colors);

    m_heading = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), this,
                                QStringLiteral("Uninstall ") + m_bundle.app().name());
    QLabel *explanation = TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), this,
        QStringLiteral("Review the application bundle and all associated leftover files found across your Library. "
                       "Everything will be moved to the Trash."),
        true);
    // The count is the size of the bundle's leftover list, for example "Related Leftovers (3
    // found):" for three; it reads 0 when the note below is shown instead.
    m_leftoversHeading = TextLabel::make(TextStyles::headline(), Palette::primaryText(), this,
                                         QStringLiteral("Related Leftovers (%1 found):").arg(m_bundle.leftovers().size()));

    m_totalLabel = TextLabel::make(TextStyles::headline(), Palette::primaryText(), this,
                                   QStringLiteral("Total to reclaim: ") + m_bundle.formattedTotalSize());
    m_cancelButton = borderedButton(QStringLiteral("Cancel"), this);
    m_confirmButton = destructiveButton(QStringLiteral("Move to Trash"), this);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Confirming neither accepts nor closes the dialog here; it only emits the stored bundle to
    // whoever listens.
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { Q_EMIT confirmed(m_bundle); });

    auto *footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addWidget(m_totalLabel);
    footer->addStretch(1);
    footer->addWidget(m_cancelButton);
    footer->addWidget(m_confirmButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sheetInset, sheetInset, sheetInset, sheetInset);
    layout->setSpacing(16);
    layout->addWidget(m_heading);
    layout->addWidget(explanation);
    layout->addWidget(divider(this));
    layout->addWidget(makeBundleCard());
    layout->addWidget(m_leftoversHeading);
    // Only one of the note or the list is added, so m_noLeftoversNote stays null whenever
    // leftovers exist.
    if (m_bundle.leftovers().isEmpty()) {
        m_noLeftoversNote = TextLabel::make(TextStyles::caption(), Palette::secondaryText(), this,
                                            QStringLiteral("No additional support files or caches were found."));
        layout->addWidget(m_noLeftoversNote);
    } else {
        layout->addWidget(makeLeftoverList());
    }
    // The stretch pushes the lower divider and the footer to the bottom when the content is
    // shorter than the sheet.
    layout->addStretch(1);
    layout->addWidget(divider(this));
    layout->addLayout(footer);
}

// Only the confirm button follows this state; Cancel stays enabled during an uninstall.
void AppUninstallReviewSheet::setUninstalling(bool uninstalling)
{
    m_confirmButton->setEnabled(!uninstalling);
}

QWidget *AppUninstallReviewSheet::makeBundleCard()
{
    auto *card = new Card(Card::Direction::vertical, 12, 8, this);
    card->layout()->setSpacing(8);

    auto *symbol = new SymbolLabel(QStringLiteral("app.dashed"), 16, Palette::primaryText(), card);
    QLabel *title = TextLabel::make(TextStyles::headline(), Palette::primaryText(), card, QStringLiteral("App Bundle"));
    QLabel *size = TextLabel::make(TextStyles::bold(TextStyles::body()), Palette::primaryText(), card,
                                   m_bundle.app().formattedSize());
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(symbol);
    line->addWidget(title);
    line->addStretch(1);
    line->addWidget(size);

    // The bundle's url is shown in an ElidedLabel in caption style and the secondary colour, under
    // the title line.
    auto *path = new ElidedLabel(m_bundle.app().url(), card);
    path->setFont(TextStyles::caption());
    QPalette pathColors = path->palette();
    pathColors.setColor(QPalette::WindowText, Palette::secondaryText());
    path->setPalette(pathColors);

    card->layout()->addLayout(line);
    card->layout()->addWidget(path);
    return card;
}

QWidget *AppUninstallReviewSheet::makeLeftoverList()
{
    // The content widget is resizable and horizontal scrolling is off, so rows take the viewport's
    // width and only vertical scrolling happens.
    auto *scroll = new QScrollArea(this);
    scroll->setFixedHeight(leftoverListHeight);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The border colour is the same 12%-opacity primary text tint that divider() uses, converted
    // to CSS by Palette::css.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid %1; border-radius: 6px; }")
                              .arg(Palette::css(Palette::withOpacity(Palette::primaryText(), 0.12))));
    // The rows widget fills itself with the control background, so the list reads as one panel
    // inside the border.
    auto *rows = new QWidget(scroll);
    rows->setAutoFillBackground(true);
    QPalette rowColors = rows->palette();
    rowColors.setColor(QPalette::Window, Palette::controlBackground());
    rows->setPalette(rowColors);
    auto *stack = new QVBoxLayout(rows);
    stack->setContentsMargins(8, 6, 8, 6);
    stack->setSpacing(6);
    for (const FileItem &leftover : m_bundle.leftovers()) {
        // Each leftover's icon comes from its scan category's system image, tinted with the accent
        // colour.
        auto *symbol = new SymbolLabel(ScanCategories::systemImage(leftover.category()), 16, Palette::accent(), rows);
        // The name line shows only the last path component of the leftover's url, and the full url
        // goes in the smaller line under it.
        QLabel *name = TextLabel::make(TextStyles::body(), Palette::primaryText(), rows,
                                       QFileInfo(leftover.url()).fileName());
        auto *path = new ElidedLabel(leftover.url(), rows);
        path->setFont(TextStyles::caption2());
        QPalette pathColors = path->palette();
        pathColors.setColor(QPalette::WindowText, Palette::secondaryText());
        path->setPalette(pathColors);
        QLabel *size = TextLabel::make(TextStyles::caption(), Palette::primaryText(), rows, leftover.formattedSize());

        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(name);
        texts->addWidget(path);
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(symbol);
        // The stretch factor of 1 on the text column keeps the size label pinned to the right
        // edge.
        row->addLayout(texts, 1);
        row->addWidget(size);
        stack->addLayout(row);
    }
    // The trailing stretch keeps the rows packed at the top when the list is shorter than the
    // scroll area.
    stack->addStretch(1);
    // The rows widget is handed to the scroll area only after every row has been added to its
    // layout.
    scroll->setWidget(rows);
    return scroll;
}

} // namespace halvane
