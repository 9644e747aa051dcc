/*
 * Shows the first-run sheet as a modal dialog with three steps: disk access, folders to manage and
 * safety promises. Only one step is visible at a time, inside a scroll area between a fixed header
 * and a footer of navigation buttons. The view owns an OnboardingViewModel. Buttons and check
 * boxes call into the model, and the model's change signals drive showStep, showAccess,
 * showSelection, rebuildCustomFolderRows and showSaving, which only mirror its state. The
 * constructor builds every widget first and then calls each of those once, because the signals
 * cover only later changes. The dialog closes only when the model emits finished.
 */
#include "HalvaneApp/Onboarding/OnboardingView.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Desktop/FolderChooserDialog.h"
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ElidedLabel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/Sheets.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

namespace halvane {

namespace {

// One card of the safety step. color is a function so that the palette is read when the row is
// built, not at static initialization.
struct SafetyFeature
{
    const char *symbol;
    QColor (*color)();
    const char *title;
    const char *description;
};

const SafetyFeature safetyFeatures[] = {
    {"trash.fill", &Palette::blue, "Trash-Only Deletion",
     "Files are never permanently deleted by cleanup routines; they are moved to your macOS Trash."},
    {"lock.fill", &Palette::red, "Hard-Coded Protected Denylist",
     "System directories, keychains, Photos libraries, Apple Mail, and Git repositories cannot be touched."},
    {"doc.on.doc.fill", &Palette::orange, "Duplicate Keep-One Guard",
     "Duplicate finder strictly preserves at least one original copy in every cluster."},
    {"arrow.uturn.backward.circle.fill", &Palette::green, "Full Undo Journal",
     "Every clean or organization move is recorded with timestamps for single-click restoration."},
};

QLabel *makeText(const QString &text, const QFont &font, const QColor &color, QWidget *parent, bool wraps = false)
{
    return TextLabel::make(font, color, parent, text, wraps);
}

// Paths use the smallest caption style in the secondary text colour.
ElidedLabel *makePathText(const QString &path, QWidget *parent)
{
    auto *label = new ElidedLabel(path, parent);
    label->setFont(TextStyles::caption2());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::secondaryText());
    label->setPalette(palette);
    return label;
}

// Without setAutoFillBackground, the Window colour set in the palette would not be painted behind
// the widget.
void fill(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// A one-pixel rule in the primary text colour at 12 percent opacity, placed above and below the
// scroll area.
QWidget *makeDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    fill(line, Palette::withOpacity(Palette::primaryText(), 0.12));
    return line;
}

QVBoxLayout *makeStack(int spacing)
{
    auto *stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    return stack;
}

// Every step starts with a bold title and a description. The three step builders then append to
// this QVBoxLayout, which is why they cast step->layout() back to it.
QWidget *makeStep(QWidget *parent, const QString &title, const QString &description)
{
    auto *step = new QWidget(parent);
    auto *layout = makeStack(16);
    step->setLayout(layout);
    layout->addWidget(makeText(title, TextStyles::bold(TextStyles::title3()), Palette::primaryText(), step));
    layout->addWidget(makeText(description, TextStyles::body(), Palette::secondaryText(), step, true));
    return step;
}

} // namespace

OnboardingView::OnboardingView(std::unique_ptr<OnboardingViewModel> model, LocalizationManager &localization,
                               QWidget *parent)
    : QDialog(parent)
    , m_model(model.release())
    , m_localization(localization)
{
    m_model->setParent(this);
    // A chooser set by the caller is kept. Otherwise, picking a custom folder opens a folder
    // dialog over this sheet.
    if (!m_model->hasFolderChooser())
        m_model->setFolderChooser(
            [this] { return FolderChooserDialog::choose(this, QStringLiteral("Select Folder"), QStringLiteral("Select Folder")); });

    // The sheet has a fixed size, so longer steps scroll instead of growing the dialog.
    setFixedSize(sheetSize);
    fill(this, Palette::windowBackground());

    auto *content = new QWidget;
    auto *contentLayout = makeStack(20);
    contentLayout->setContentsMargins(24, 24, 24, 24);
    content->setLayout(contentLayout);
    // Steps are built with this dialog as their parent and then moved into content. Their order in
    // m_steps is the index that showStep compares against the model's current step.
    m_steps = {makePermissionsStep(), makeFoldersStep(), makeSafetyStep()};
    for (QWidget *step : std::as_const(m_steps)) {
        step->setParent(content);
        contentLayout->addWidget(step);
    }
    contentLayout->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the controls inside; the area scrolls each one into sight.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // Resizable content follows the viewport width, and with no horizontal bar, wide rows are
    // squeezed to that width instead of scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    fill(content, Palette::windowBackground());

    auto *layout = makeStack(0);
    setLayout(layout);
    layout->addWidget(makeHeader());
    layout->addWidget(makeDivider(this));
    // Stretch factor 1 gives the scroll area all the height that the header and footer leave.
    layout->addWidget(m_scroll, 1);
    layout->addWidget(makeDivider(this));
    layout->addWidget(makeFooter());

    connect(m_model, &OnboardingViewModel::currentStepChanged, this, &OnboardingView::showStep);
    connect(m_model, &OnboardingViewModel::hasFullDiskAccessChanged, this, &OnboardingView::showAccess);
    connect(m_model, &OnboardingViewModel::selectedFoldersChanged, this, &OnboardingView::showSelection);
    connect(m_model, &OnboardingViewModel::customFolderPathsChanged, this, &OnboardingView::rebuildCustomFolderRows);
    connect(m_model, &OnboardingViewModel::savingChanged, this, &OnboardingView::showSaving);
    // The model's finished signal is the only route to accept, since reject is overridden to do
    // nothing.
    connect(m_model, &OnboardingViewModel::finished, this, &QDialog::accept);
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &OnboardingView::retranslate);

    // These calls need the footer built above: showStep sets the footer buttons' visibility, and
    // rebuildCustomFolderRows runs orderTabs, which chains those buttons.
    retranslate();
    showStep(m_model->currentStep());
    showAccess(m_model->hasFullDiskAccess());
    showSelection();
    rebuildCustomFolderRows();
    showSaving(m_model->isSaving());
}

OnboardingView *OnboardingView::present(QWidget *over, const AppServices &services)
{
    auto *sheet = new OnboardingView(std::make_unique<OnboardingViewModel>(services), services.localization, over);
    // The sheet deletes itself once closed, so a caller should hold the returned pointer in a
    // guard such as QPointer rather than a plain pointer.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    Sheets::present(sheet, over);
    return sheet;
}

// Escape and a close request both end here. Because the dialog stays visible, the close is
// ignored.
void OnboardingView::reject()
{
    // Finishing is the only way out: the first run must end with the flag written.
}

void OnboardingView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program rechecks access. A spontaneous show from the window
    // system, such as after un-minimizing, does not.
    if (!event->spontaneous())
        m_model->checkAccess();
}

bool OnboardingView::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere on a folder row ticks its box, as on the box's own label.
    if (event->type() == QEvent::MouseButtonRelease) {
        // Only rows are keys in m_folderRows, so events on the check boxes themselves find no
        // entry and fall through.
        if (QCheckBox *check = m_folderRows.value(watched))
            check->toggle();
    }
    // A box without a label of its own shows the keyboard on its whole row.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *check = qobject_cast<QCheckBox *>(watched);
        // The outline goes on the check box's parent Card, which for a folder row is the row
        // itself. Losing focus passes a default QColor.
        if (auto *row = check ? qobject_cast<Card *>(check->parentWidget()) : nullptr)
            row->setOutline(event->type() == QEvent::FocusIn ? Palette::focusRing() : QColor());
    }
    // The event is never consumed here, so the check box still handles its own clicks and focus.
    return QDialog::eventFilter(watched, event);
}

QWidget *OnboardingView::makeHeader()
{
    auto *header = new QWidget(this);
    fill(header, Palette::controlBackground());

    m_appName = makeText({}, TextStyles::bold(TextStyles::title2()), Palette::primaryText(), header);
    m_tagline = makeText({}, TextStyles::caption(), Palette::secondaryText(), header);
    m_stepCounter = makeText({}, TextStyles::caption(), Palette::secondaryText(), header);

    auto *titles = makeStack(2);
    titles->addWidget(m_appName);
    titles->addWidget(m_tagline);

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(new SymbolLabel(QStringLiteral("folder.badge.gearshape"), 28, Palette::accent(), header));
    layout->addLayout(titles);
    layout->addStretch();
    layout->addWidget(m_stepCounter);
    return header;
}

QWidget *OnboardingView::makeFooter()
{
    auto *footer = new QWidget(this);
    fill(footer, Palette::controlBackground());

    m_backButton = Buttons::make(Buttons::Style::bordered, footer, QStringLiteral("Back"));
    m_continueButton = Buttons::make(Buttons::Style::prominent, footer, QStringLiteral("Continue"));
    m_finishButton = Buttons::make(Buttons::Style::prominent, footer, QStringLiteral("Get Started"));
    // Enter presses the step's forward button, as in any dialog.
    m_continueButton->setAutoDefault(true);
    m_finishButton->setAutoDefault(true);
    // The spinner takes the label's place, so the button keeps the size of its text.
    m_finishButton->setMinimumSize(m_finishButton->sizeHint());
    // The spinner is a child of the button, centred by a layout set on the button itself, and is
    // shown only while saving.
    m_finishSpinner = new Spinner(14, m_finishButton);
    auto *spinnerLayout = new QHBoxLayout(m_finishButton);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(m_finishSpinner, 0, Qt::AlignCenter);

    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_backButton);
    layout->addStretch();
    layout->addWidget(m_continueButton);
    layout->addWidget(m_finishButton);

    // The footer buttons only call the model. Their visibility and enabled state come back through
    // showStep and showSaving.
    connect(m_backButton, &QPushButton::clicked, m_model, &OnboardingViewModel::back);
    connect(m_continueButton, &QPushButton::clicked, m_model, &OnboardingViewModel::next);
    connect(m_finishButton, &QPushButton::clicked, m_model, &OnboardingViewModel::finish);
    return footer;
}

QWidget *OnboardingView::makePermissionsStep()
{
    QWidget *step = makeStep(
        this, QStringLiteral("Full Disk Access & Permissions"),
        QStringLiteral("macOS isolates application sandboxes to protect user security. To scan system caches, "
                       "application leftovers, and duplicate files, Sorrelby Mac works best with Full Disk Access."));
    auto *layout = static_cast<QVBoxLayout *>(step->layout());

    auto *status = new Card(Card::Direction::horizontal, 14, 10, step);
    status->layout()->setSpacing(14);
    m_statusSymbol = new SymbolLabel({}, 28, Palette::orange(), status);
    m_statusTitle = makeText({}, TextStyles::headline(), Palette::primaryText(), status);
    m_statusDescription = makeText({}, TextStyles::caption(), Palette::secondaryText(), status, true);
    auto *statusTexts = makeStack(4);
    statusTexts->addWidget(m_statusTitle);
    statusTexts->addWidget(m_statusDescription);
    status->layout()->addWidget(m_statusSymbol, 0, Qt::AlignVCenter);
    status->layout()->addLayout(statusTexts, 1);
    layout->addWidget(status);

    // This button gets its text from retranslate, so it follows the interface language while the
    // other texts on this step stay fixed.
    m_openSettingsButton = Buttons::make(Buttons::Style::prominent, step, {}, QStringLiteral("gearshape"));
    m_refreshButton = Buttons::make(Buttons::Style::bordered, step, QStringLiteral("Refresh Status"));
    QPushButton *refreshButton = m_refreshButton;
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_openSettingsButton);
    buttons->addWidget(refreshButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *note = new QHBoxLayout;
    note->setSpacing(8);
    note->addWidget(new SymbolLabel(QStringLiteral("lock.shield.fill"), 14, Palette::green(), step));
    note->addWidget(makeText(
                        QStringLiteral("Privacy Guarantee: All scanning is 100% local. Files are never uploaded or retained."),
                        TextStyles::caption(), Palette::secondaryText(), step, true),
                    1);
    layout->addSpacing(8);
    layout->addLayout(note);

    connect(m_openSettingsButton, &QPushButton::clicked, m_model, &OnboardingViewModel::openSettings);
    // Refresh rechecks access in the same way a show requested by the program does.
    connect(refreshButton, &QPushButton::clicked, m_model, &OnboardingViewModel::checkAccess);
    return step;
}

QWidget *OnboardingView::makeFoldersStep()
{
    QWidget *step = makeStep(this, QStringLiteral("Choose Folders to Manage"),
                             QStringLiteral("Select the default folders you would like Sorrelby Mac to monitor for "
                                            "junk, duplicates, and organization. Sorrelby Mac creates "
                                            "security-scoped bookmarks to remember your choices."));
    auto *layout = static_cast<QVBoxLayout *>(step->layout());

    auto *rows = makeStack(8);
    // One row per managed folder type, in allCases order. orderTabs repeats that order so Tab
    // follows the rows from top to bottom.
    for (const ManagedFolderType type : ManagedFolderTypes::allCases()) {
        auto *row = new Card(Card::Direction::horizontal, 8, 8, step);
        auto *check = new QCheckBox(row);
        // The check box has no text of its own, so the folder title is given as its accessible
        // name.
        check->setAccessibleName(ManagedFolderTypes::title(type));
        auto *symbol = new SymbolLabel(ManagedFolderTypes::systemImage(type), 18, Palette::accent(), row);
        symbol->setFixedWidth(24);
        auto *texts = makeStack(2);
        texts->addWidget(makeText(ManagedFolderTypes::title(type), TextStyles::bold(TextStyles::subheadline()),
                                  Palette::primaryText(), row));
        texts->addWidget(makePathText(ManagedFolderTypes::defaultURL(type), row));
        row->layout()->addWidget(check);
        row->layout()->addWidget(symbol);
        row->layout()->addLayout(texts, 1);
        // The row gets the filter for clicks and the check box gets it for focus; eventFilter
        // handles both.
        row->installEventFilter(this);
        check->installEventFilter(this);
        rows->addWidget(row);

        m_folderRows.insert(row, check);
        m_folderChecks.insert(type, check);
        // Toggles from the user or from a row click reach the model. showSelection blocks this
        // signal when it mirrors the model back.
        connect(check, &QCheckBox::toggled, m_model, [this, type](bool on) { m_model->toggleFolder(type, on); });
    }
    // Custom rows live in their own nested layout, so they can be rebuilt without touching the
    // fixed rows.
    m_customRowsLayout = makeStack(8);
    rows->addLayout(m_customRowsLayout);
    layout->addLayout(rows);

    auto *addButton = Buttons::make(Buttons::Style::bordered, step, QStringLiteral("Add Another Folder..."),
                                    QStringLiteral("plus"));
    m_addFolderButton = addButton;
    layout->addWidget(addButton, 0, Qt::AlignLeft);
    connect(addButton, &QPushButton::clicked, m_model, &OnboardingViewModel::pickCustomFolder);
    return step;
}

QWidget *OnboardingView::makeCustomFolderRow(const QString &path)
{
    // Created without a parent; adding it to m_customRowsLayout reparents it into the folders
    // step.
    auto *row = new Card(Card::Direction::horizontal, 8, 8);
    auto *symbol = new SymbolLabel(QStringLiteral("folder.badge.plus"), 18, Palette::purple(), row);
    symbol->setFixedWidth(24);
    const QString name = QFileInfo(path).fileName();
    auto *texts = makeStack(2);
    // The row title is the last path component, or the whole path when that component is empty, as
    // for a path ending in a separator.
    texts->addWidget(makeText(name.isEmpty() ? path : name, TextStyles::bold(TextStyles::subheadline()),
                              Palette::primaryText(), row));
    texts->addWidget(makePathText(path, row));

    auto *remove = new QToolButton(row);
    remove->setAutoRaise(true);
    remove->setIcon(SymbolIcons::icon(QStringLiteral("xmark.circle"), Palette::secondaryText()));
    remove->setToolTip(QStringLiteral("Remove"));
    // StrongFocus lets Tab reach the remove button. The style sheet reserves a transparent border,
    // so the focus ring does not shift the layout when it appears.
    remove->setFocusPolicy(Qt::StrongFocus);
    remove->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 6px; }"
                                         "QToolButton:focus { border-color: %1; }")
                              .arg(Palette::css(Palette::focusRing())));

    row->layout()->addWidget(symbol);
    row->layout()->addLayout(texts, 1);
    row->layout()->addWidget(remove);
    // The path is captured by value, so the button keeps naming its own folder after the model's
    // list changes.
    connect(remove, &QToolButton::clicked, m_model, [this, path] { m_model->removeCustomFolder(path); });
    return row;
}

QWidget *OnboardingView::makeSafetyStep()
{
    QWidget *step = makeStep(this, QStringLiteral("Safety & Core Invariants"),
                             QStringLiteral("Sorrelby Mac is engineered with non-negotiable safety guardrails to "
                                            "ensure zero accidental data loss."));
    auto *layout = static_cast<QVBoxLayout *>(step->layout());

    auto *rows = makeStack(12);
    for (const SafetyFeature &feature : safetyFeatures) {
        const QColor color = feature.color();
        auto *row = new Card(Card::Direction::horizontal, 10, 8, step);
        row->layout()->setSpacing(14);

        // A 32 by 32 card with a 12 percent tint of the feature colour behind its symbol.
        auto *badge = new Card(Card::Direction::horizontal, 0, 8, row);
        badge->setFill(Palette::withOpacity(color, 0.12));
        badge->setFixedSize(32, 32);
        badge->layout()->addWidget(new SymbolLabel(QString::fromLatin1(feature.symbol), 18, color, badge));

        auto *texts = makeStack(2);
        texts->addWidget(makeText(QString::fromUtf8(feature.title), TextStyles::bold(TextStyles::subheadline()),
                                  Palette::primaryText(), row));
        texts->addWidget(makeText(QString::fromUtf8(feature.description), TextStyles::caption(),
                                  Palette::secondaryText(), row, true));

        row->layout()->addWidget(badge, 0, Qt::AlignTop);
        row->layout()->addLayout(texts, 1);
        rows->addWidget(row);
    }
    layout->addLayout(rows);
    return step;
}

void OnboardingView::showStep(int step)
{
    // Steps are hidden rather than removed, so each keeps its widgets and state while the user
    // moves between them.
    for (int index = 0; index < m_steps.size(); ++index)
        m_steps.at(index)->setVisible(index == step);
    // A new step is read from its top.
    m_scroll->verticalScrollBar()->setValue(0);
    // The model's step is zero-based, so step 0 reads as Step 1.
    m_stepCounter->setText(QStringLiteral("Step %1 of %2").arg(step + 1).arg(OnboardingViewModel::stepCount));
    m_backButton->setVisible(step > 0);
    // Continue and Get Started share the footer slot. Exactly one of them shows, chosen by the
    // model's isLastStep.
    m_continueButton->setVisible(!m_model->isLastStep());
    m_finishButton->setVisible(m_model->isLastStep());
}

void OnboardingView::showAccess(bool hasAccess)
{
    if (hasAccess) {
        m_statusSymbol->setSymbol(QStringLiteral("checkmark.seal.fill"), Palette::green());
        m_statusTitle->setText(QStringLiteral("Full Disk Access Granted"));
        m_statusDescription->setText(QStringLiteral(
            "Sorrelby Mac is fully authorized to inspect system caches, developer tools, and app leftovers."));
    } else {
        m_statusSymbol->setSymbol(QStringLiteral("exclamationmark.triangle.fill"), Palette::orange());
        m_statusTitle->setText(QStringLiteral("Limited Access (Sandboxed Mode)"));
        m_statusDescription->setText(QStringLiteral("Sorrelby Mac can still manage specific user folders, but cannot "
                                                    "scan deep caches or leftovers without Full Disk Access."));
    }
    QPalette palette = m_statusTitle->palette();
    // Beyond its text, the title turns green when access is granted and uses the primary colour
    // otherwise.
    palette.setColor(QPalette::WindowText, hasAccess ? Palette::green() : Palette::primaryText());
    m_statusTitle->setPalette(palette);
}

void OnboardingView::showSelection()
{
    for (auto entry = m_folderChecks.cbegin(); entry != m_folderChecks.cend(); ++entry) {
        // The blocker stops setChecked from emitting toggled. Otherwise toggled would call
        // toggleFolder and write the same value back into the model.
        const QSignalBlocker blocker(entry.value());
        entry.value()->setChecked(m_model->isSelected(entry.key()));
    }
}

void OnboardingView::rebuildCustomFolderRows()
{
    // Later, not now: the row's own remove button may be the one asking for this.
    while (QLayoutItem *item = m_customRowsLayout->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const QString &path : m_model->customFolderPaths())
        m_customRowsLayout->addWidget(makeCustomFolderRow(path));
    // Tab order is rebuilt because the set of remove buttons has just changed.
    orderTabs();
}

void OnboardingView::orderTabs()
{
    // The chain runs through the permissions step, the folder checks, each custom row's remove
    // button, then Add and the footer. Focus moves skip widgets on hidden steps.
    QList<QWidget *> chain{m_openSettingsButton, m_refreshButton};
    for (const ManagedFolderType type : ManagedFolderTypes::allCases())
        chain.append(m_folderChecks.value(type));
    for (int position = 0; position < m_customRowsLayout->count(); ++position) {
        if (QWidget *row = m_customRowsLayout->itemAt(position)->widget())
            for (QToolButton *remove : row->findChildren<QToolButton *>())
                chain.append(remove);
    }
    chain.append({m_addFolderButton, m_backButton, m_continueButton, m_finishButton});
    // setTabOrder links each widget to the next one, so n widgets take n - 1 calls.
    for (qsizetype index = 1; index < chain.size(); ++index)
        setTabOrder(chain.at(index - 1), chain.at(index));
}

void OnboardingView::showSaving(bool saving)
{
    // Disabling the button while saving stops a second finish request. Its text is cleared so the
    // spinner shows alone, at the size kept by setMinimumSize.
    m_finishButton->setEnabled(!saving);
    m_finishButton->setText(saving ? QString() : QStringLiteral("Get Started"));
    m_finishSpinner->setVisible(saving);
}

void OnboardingView::retranslate()
{
    // Only these three texts come from the localization manager; the rest of the sheet keeps its
    // fixed strings.
    m_appName->setText(m_localization.string(QStringLiteral("app.name")));
    m_tagline->setText(m_localization.string(QStringLiteral("app.tagline")));
    m_openSettingsButton->setText(m_localization.string(QStringLiteral("permission.open_settings")));
}

} // namespace halvane
