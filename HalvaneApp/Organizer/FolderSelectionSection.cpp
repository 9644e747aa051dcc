/*
 * Builds the card where the user picks a folder, a scope inside it and an organization strategy,
 * and starts the analysis. The constructor creates the widgets and connects each control's user
 * action to a setter or action on the shared FolderOrganizerViewModel. It also connects the view
 * model's change signals back to the show methods, which refill or resync the widgets from the
 * view model. The pickers listen to activated, which fires only on a user choice, and the show
 * methods block picker signals while refilling, so a resync never feeds back into the view model.
 * The constructor ends by calling the show methods once, so the card starts out matching the view
 * model.
 */
#include "HalvaneApp/Organizer/FolderSelectionSection.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/ElidedLabel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

// Fixed widths of the two pickers, in pixels; the strategy width is only applied as a minimum, so
// that row may grow.
constexpr int folderPickerWidth = 160;
constexpr int scopePickerWidth = 250;
constexpr int strategyPickerWidth = 380;
// Item data roles on the pickers: kindRole holds a SubfolderOption::Kind as an int on scope items,
// and folderRole holds a full path on folder items and on specific sub-folder items.
constexpr int kindRole = Qt::UserRole;
constexpr int folderRole = Qt::UserRole + 1;

// A button's text shows "&" as it is, not as the mark of a shortcut.
// A control under its caption; a button's caption is one blank, so that it lines up with
// the pickers beside it.
QWidget *column(QWidget *parent, const QString &caption, QWidget *control)
{
    // The column owns its caption label and, after reparenting, the control too, so deleting the
    // column deletes both.
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    // No margins, so captions and controls in neighbouring columns line up with the row's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(TextLabel::make(TextStyles::caption(), Palette::secondaryText(), column, caption));
    // The control was created with the section as parent; this moves its ownership to the column
    // that lays it out.
    control->setParent(column);
    layout->addWidget(control);
    return column;
}

// Example with three strategies: index 0 gets 6px left corners and square right ones, the middle
// one gets all square corners, and the last gets 6px right corners.
QString segmentStyle(bool first, bool last)
{
    // The segments make one control: only its outer corners are rounded.
    const QString corners = QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px;"
                                           " border-top-right-radius: %2px; border-bottom-right-radius: %2px;")
                                .arg(first ? 6 : 0)
                                .arg(last ? 6 : 0);
    // Every segment but the first drops its left border, so neighbours share one 1px line instead
    // of a doubled 2px edge, and the checked segment takes the accent fill.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; %4 padding: 4px 10px;%5 }"
                          "QPushButton:checked { background: %6; color: white; border-color: %6; }"
                          "QPushButton:focus { border: 2px solid %7; }"
                          "QPushButton:disabled { color: %8; }")
        .arg(Palette::css(Palette::contentBackground()), Palette::css(Palette::primaryText()),
             Palette::css(Palette::withOpacity(Palette::primaryText(), 0.18)), corners,
             first ? QString() : QStringLiteral(" border-left: none;"), Palette::css(Palette::accent()),
             Palette::css(Palette::focusRing()), Palette::css(Palette::withOpacity(Palette::primaryText(), 0.4)));
}

} // namespace

FolderSelectionSection::FolderSelectionSection(FolderOrganizerViewModel &viewModel, QWidget *parent)
    : Card(Direction::vertical, 16, 12, parent)
    , m_viewModel(viewModel)
{
    // Gap between the selection row, the strategy row and the target line.
    layout()->setSpacing(14);

    m_folderPicker = new QComboBox(this);
    m_folderPicker->setFont(TextStyles::body());
    m_folderPicker->setFixedWidth(folderPickerWidth);
    // A folder item without a path in folderRole gives an empty string and is ignored, so the view
    // model never receives an empty folder.
    connect(m_folderPicker, &QComboBox::activated, this, [this](int index) {
        const QString folder = m_folderPicker->itemData(index, folderRole).toString();
        if (!folder.isEmpty())
            m_viewModel.setSelectedFolder(folder);
    });
    m_scopePicker = new QComboBox(this);
    m_scopePicker->setFont(TextStyles::body());
    m_scopePicker->setFixedWidth(scopePickerWidth);
    // The separator that showScopes inserts carries no kindRole data, so choosing it yields an
    // invalid variant and the handler returns without touching the view model.
    connect(m_scopePicker, &QComboBox::activated, this, [this](int index) {
        const QVariant kind = m_scopePicker->itemData(index, kindRole);
        if (!kind.isValid())
            return;
        // The stored int is cast back to the enum; only the specific case also reads the
        // sub-folder's full path from folderRole.
        switch (SubfolderOption::Kind(kind.toInt())) {
        case SubfolderOption::Kind::deepScan:
            m_viewModel.setSubfolderOption(SubfolderOption::deepScan());
            break;
        case SubfolderOption::Kind::topLevelOnly:
            m_viewModel.setSubfolderOption(SubfolderOption::topLevelOnly());
            break;
        case SubfolderOption::Kind::specific:
            m_viewModel.setSubfolderOption(SubfolderOption::specific(m_scopePicker->itemData(index, folderRole).toString()));
            break;
        }
    });
    m_browseButton = Buttons::make(Buttons::Style::bordered, this, QStringLiteral("Browse..."),
                                   QStringLiteral("folder.badge.plus"));
    m_browseButton->setToolTip(QStringLiteral("Choose any custom folder or subfolder on your Mac"));
    connect(m_browseButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::pickCustomFolder);
    // This button shows only a symbol, so it needs an accessible name of its own besides the
    // tooltip.
    m_revealButton = Buttons::make(Buttons::Style::bordered, this, {}, QStringLiteral("arrow.up.forward.app"));
    m_revealButton->setToolTip(QStringLiteral("Reveal selected folder in Finder"));
    m_revealButton->setAccessibleName(QStringLiteral("Reveal selected folder in Finder"));
    connect(m_revealButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::revealTargetFolder);

    auto *selectionRow = new QHBoxLayout;
    selectionRow->setSpacing(12);
    selectionRow->addWidget(column(this, QStringLiteral("Folder:"), m_folderPicker));
    selectionRow->addWidget(column(this, QStringLiteral("Scope / Subfolder:"), m_scopePicker));
    selectionRow->addWidget(column(this, QStringLiteral(" "), m_browseButton));
    // Kept as a member so that showTarget can hide the whole column, caption and button, when
    // there is no target folder.
    m_revealColumn = column(this, QStringLiteral(" "), m_revealButton);
    selectionRow->addWidget(m_revealColumn);
    selectionRow->addStretch(1);

    m_analyzeButton = Buttons::make(Buttons::Style::prominent, this, Buttons::literalText(QStringLiteral("Analyze & Propose Structure")),
                                    QStringLiteral("wand.and.stars"));
    connect(m_analyzeButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::analyzeActiveFolder);
    auto *strategyRow = new QHBoxLayout;
    strategyRow->setSpacing(16);
    // makeStrategyPicker fills m_strategyGroup and m_strategyButtons, which showStrategy and
    // showEnabled use, so it has to run before the show calls at the end.
    strategyRow->addWidget(column(this, QStringLiteral("Organization Strategy:"), makeStrategyPicker()));
    strategyRow->addWidget(column(this, QStringLiteral(" "), m_analyzeButton));
    strategyRow->addStretch(1);

    layout()->addLayout(selectionRow);
    layout()->addLayout(strategyRow);
    // makeTargetLine sets the target members that showTarget writes to.
    layout()->addWidget(makeTargetLine());

    connect(&m_viewModel, &FolderOrganizerViewModel::availableFoldersChanged, this, &FolderSelectionSection::showFolders);
    // A new folder also changes which item the folder picker should show, so showFolders runs as
    // well.
    connect(&m_viewModel, &FolderOrganizerViewModel::selectedFolderChanged, this, [this] {
        showFolders();
        showScopes(); // the sub-folders' labels are relative to the folder
        showTarget();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::discoveredSubfoldersChanged, this, &FolderSelectionSection::showScopes);
    // The option decides the target path, its symbol and the deep-scan note, so the target line is
    // redrawn too.
    connect(&m_viewModel, &FolderOrganizerViewModel::subfolderOptionChanged, this, [this] {
        showScopes();
        showTarget();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::strategyChanged, this, &FolderSelectionSection::showStrategy);
    // Both busy states go through showEnabled, which reads canAnalyze and canChangeChoice from the
    // view model.
    connect(&m_viewModel, &FolderOrganizerViewModel::analyzingChanged, this, &FolderSelectionSection::showEnabled);
    connect(&m_viewModel, &FolderOrganizerViewModel::applyingChanged, this, &FolderSelectionSection::showEnabled);

    // Initial sync; showTarget ends by calling showEnabled, so the enabled states are also set
    // here.
    showFolders();
    showScopes();
    showStrategy();
    showTarget();
}

QWidget *FolderSelectionSection::makeStrategyPicker()
{
    auto *picker = new QWidget(this);
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_strategyGroup = new QButtonGroup(picker);
    // Exclusive, so checking one segment unchecks the others.
    m_strategyGroup->setExclusive(true);
    const QList<OrganizationStrategy> &strategies = OrganizationStrategies::allCases();
    // Each button's id is its index in allCases(); the idClicked handler and showStrategy both map
    // ids to strategies by this same order.
    for (qsizetype index = 0; index < strategies.size(); ++index) {
        auto *segment = new QPushButton(Buttons::literalText(OrganizationStrategies::rawValue(strategies.at(index))), picker);
        segment->setCheckable(true);
        segment->setFont(TextStyles::body());
        segment->setCursor(Qt::PointingHandCursor);
        // Only the first and last segments get rounded outer corners, so the row reads as one
        // control.
        segment->setStyleSheet(segmentStyle(index == 0, index == strategies.size() - 1));
        m_strategyGroup->addButton(segment, int(index));
        m_strategyButtons.append(segment);
        // Stretch 1 on every segment makes them share the row's width equally.
        row->addWidget(segment, 1);
    }
    picker->setMinimumWidth(strategyPickerWidth);
    // idClicked fires only on a user click; the view model's strategyChanged signal then brings
    // showStrategy back in sync.
    connect(m_strategyGroup, &QButtonGroup::idClicked, this, [this](int id) {
        m_viewModel.setStrategy(OrganizationStrategies::allCases().at(id));
    });
    return picker;
}

QWidget *FolderSelectionSection::makeTargetLine()
{
    auto *line = new Card(Card::Direction::horizontal, 0, 6, this);
    line->setFill(Palette::withOpacity(Palette::contentBackground(), 0.8));
    line->layout()->setContentsMargins(10, 4, 10, 4);
    line->layout()->setSpacing(6);
    m_targetSymbol = new SymbolLabel(QStringLiteral("folder.fill"), 12, Palette::accent(), line);
    // The ElidedLabel may shorten what it displays, while targetText reads back the full text from
    // it.
    m_targetText = new ElidedLabel({}, line);
    m_targetText->setFont(TextStyles::caption());
    QPalette colors = m_targetText->palette();
    colors.setColor(QPalette::WindowText, Palette::secondaryText());
    m_targetText->setPalette(colors);
    m_deepScanNote = TextLabel::make(TextStyles::caption2(), Palette::accent(), line,
                                     QStringLiteral("• Deep Scan (Includes all subfolders)"));
    line->layout()->addWidget(m_targetSymbol);
    line->layout()->addWidget(m_targetText, 1);
    line->layout()->addWidget(m_deepScanNote);
    m_targetLine = line;
    return line;
}

// Returns the unshortened text, for example "Target Path: " followed by the full folder path.
QString FolderSelectionSection::targetText() const
{
    return m_targetText->fullText();
}

void FolderSelectionSection::showFolders()
{
    // Keeps clear and setCurrentIndex from emitting the picker's change signals while it is
    // refilled.
    const QSignalBlocker quiet(m_folderPicker);
    m_folderPicker->clear();
    for (const QString &folder : m_viewModel.availableFolders()) {
        // Items show only the last path component; the full path goes into folderRole for the
        // handler and into the tooltip, so two folders with the same last name can still be told
        // apart.
        m_folderPicker->addItem(PathText::lastComponent(folder).toString());
        m_folderPicker->setItemData(m_folderPicker->count() - 1, folder, folderRole);
        m_folderPicker->setItemData(m_folderPicker->count() - 1, folder, Qt::ToolTipRole);
    }
    const std::optional<QString> &selected = m_viewModel.selectedFolder();
    // With no selection, or a selection not in availableFolders, the index is -1 and the picker
    // shows no current item.
    m_folderPicker->setCurrentIndex(selected ? int(m_viewModel.availableFolders().indexOf(*selected)) : -1);
}

void FolderSelectionSection::showScopes()
{
    const QSignalBlocker quiet(m_scopePicker);
    m_scopePicker->clear();
    // addItem stores its data argument in Qt::UserRole, which is kindRole. The two fixed items are
    // always rows 0 and 1, and the current-index logic below relies on that.
    m_scopePicker->addItem(QStringLiteral("All Subfolders (Deep Scan)"), int(SubfolderOption::Kind::deepScan));
    m_scopePicker->addItem(QStringLiteral("Root Only (Direct Files)"), int(SubfolderOption::Kind::topLevelOnly));
    const QStringList &subfolders = m_viewModel.discoveredSubfolders();
    // The separator is added only when there are sub-folders, so it never sits at the end of the
    // list.
    if (!subfolders.isEmpty())
        m_scopePicker->insertSeparator(m_scopePicker->count());
    // The open-folder sign before each sub-folder is the folder symbol.
    const QIcon folderSymbol = SymbolIcons::icon(QStringLiteral("folder"), Palette::accent());
    for (const QString &subfolder : subfolders) {
        // The label comes from the view model; the full path stays in folderRole.
        m_scopePicker->addItem(folderSymbol, m_viewModel.subfolderLabel(subfolder), int(SubfolderOption::Kind::specific));
        m_scopePicker->setItemData(m_scopePicker->count() - 1, subfolder, folderRole);
    }
    const SubfolderOption &option = m_viewModel.selectedSubfolderOption();
    // Stays -1, with no item shown, when a specific option names a folder that is not among the
    // discovered sub-folders.
    int current = -1;
    if (option.kind() != SubfolderOption::Kind::specific)
        current = option.kind() == SubfolderOption::Kind::deepScan ? 0 : 1;
    else if (const qsizetype found = subfolders.indexOf(option.folder()); found >= 0)
        current = m_scopePicker->count() - int(subfolders.size()) + int(found);
    m_scopePicker->setCurrentIndex(current);
}

void FolderSelectionSection::showStrategy()
{
    // An unknown strategy gives -1; button(-1) returns null, so nothing is checked and the
    // previous segment stays as it was.
    const qsizetype index = OrganizationStrategies::allCases().indexOf(m_viewModel.strategy());
    // setChecked does not emit clicked or idClicked, so this never calls setStrategy back.
    if (QAbstractButton *segment = m_strategyGroup->button(int(index)))
        segment->setChecked(true);
}

void FolderSelectionSection::showTarget()
{
    const std::optional<QString> target = m_viewModel.activeTargetFolder();
    // With no target, the Reveal column and the whole target line are hidden.
    m_revealColumn->setVisible(target.has_value());
    m_targetLine->setVisible(target.has_value());
    const bool specific = m_viewModel.selectedSubfolderOption().kind() == SubfolderOption::Kind::specific;
    // A specific sub-folder gets the badged folder symbol; deep scan and root only get the plain
    // one.
    m_targetSymbol->setSymbol(specific ? QStringLiteral("folder.fill.badge.gearshape") : QStringLiteral("folder.fill"),
                              Palette::accent());
    // The text is set even while the line is hidden; with no target it is just the prefix.
    m_targetText->setFullText(QStringLiteral("Target Path: ") + target.value_or(QString()));
    m_deepScanNote->setVisible(m_viewModel.selectedSubfolderOption().kind() == SubfolderOption::Kind::deepScan);
    showEnabled();
}

void FolderSelectionSection::showEnabled()
{
    // Analyze follows canAnalyze on its own, apart from the choice controls.
    m_analyzeButton->setEnabled(m_viewModel.canAnalyze());
    // Reveal is not in this list, so it stays usable while analyzing or applying.
    const bool canChange = m_viewModel.canChangeChoice();
    m_folderPicker->setEnabled(canChange);
    m_scopePicker->setEnabled(canChange);
    m_browseButton->setEnabled(canChange);
    for (QPushButton *segment : std::as_const(m_strategyButtons))
        segment->setEnabled(canChange);
}

} // namespace halvane
