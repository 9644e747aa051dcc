/*
 * Binds a DuplicateFinderViewModel to a ListScreen, whose tree view shows a DuplicateGroupsModel
 * painted by a DuplicateItemDelegate. Each view-model signal triggers a targeted refresh. Group
 * and scanning changes choose the page and refresh the buttons; selection and cleaning changes
 * refresh only the buttons; the alert and the reveal notice follow their own properties. The
 * view-model is declared first and built first, so the model can be constructed over it. The
 * public accessors expose the widgets and page state.
 */
#include "HalvaneApp/Duplicates/DuplicateFinderView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include "HalvaneApp/Duplicates/DuplicateGroupsModel.h"
#include "HalvaneApp/Duplicates/DuplicateItemDelegate.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/ListScreen.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

// The same inset is used on all four sides of the header row.
constexpr int headerInset = 16;

} // namespace

DuplicateFinderView::DuplicateFinderView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_model(new DuplicateGroupsModel(m_viewModel, this))
{
    // makeHeader sets m_scanButton, m_strategyPicker and m_cleanButton. The connections and
    // showButtons below dereference them, so it must run first.
    m_screen = new ListScreen(makeHeader(), this);
    m_screen->setBusyText(QStringLiteral("Scanning files for duplicates (Size grouping -> Partial hash -> Full SHA-256)..."));
    m_screen->setEmptyState(QStringLiteral("doc.on.doc.fill"), Palette::secondaryText(),
                            QStringLiteral("No Duplicates Discovered"),
                            QStringLiteral("Click 'Scan Duplicates' to discover identical files across your managed folders."));
    QTreeView *view = m_screen->list();
    view->setModel(m_model);
    view->setItemDelegate(new DuplicateItemDelegate(view));
    // Every copy is in sight: the groups stay open.
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    // Since the user cannot expand groups, each reset would leave them collapsed for good.
    // expandAll reopens them all.
    connect(m_model, &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    // Row activation is forwarded to the model's reveal. Any failure comes back later through
    // revealFailureChanged.
    connect(view, &QTreeView::activated, m_model, [this](const QModelIndex &index) { m_model->reveal(index); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);

    // Both a new list and a scan starting or ending can change which page applies, and whether
    // scan and clean are allowed.
    connect(&m_viewModel, &DuplicateFinderViewModel::groupsChanged, this, [this] {
        showContent();
        showButtons();
    });
    connect(&m_viewModel, &DuplicateFinderViewModel::selectionChanged, this, &DuplicateFinderView::showButtons);
    connect(&m_viewModel, &DuplicateFinderViewModel::scanningChanged, this, [this] {
        showContent();
        showButtons();
    });
    connect(&m_viewModel, &DuplicateFinderViewModel::cleaningChanged, this, &DuplicateFinderView::showButtons);
    connect(&m_viewModel, &DuplicateFinderViewModel::cleanAlertMessageChanged, this, &DuplicateFinderView::showAlert);
    connect(&m_viewModel, &DuplicateFinderViewModel::revealFailureChanged, this,
            [this] { m_screen->setNotice(m_viewModel.revealFailure()); });
    // The blocker keeps the picker from emitting currentIndexChanged. Otherwise that would call
    // setStrategy again and re-mark every group a second time.
    connect(&m_viewModel, &DuplicateFinderViewModel::strategyChanged, this, [this](DuplicateKeepStrategy strategy) {
        const QSignalBlocker quiet(m_strategyPicker);
        // This works because the picker's rows follow allCases order, so a row's index is the
        // strategy's position there.
        m_strategyPicker->setCurrentIndex(int(DuplicateKeepStrategies::allCases().indexOf(strategy)));
    });

    // Shows the initial state before any signal has arrived.
    view->expandAll();
    showContent();
    showButtons();
}

// The view-model goes last, after the widgets that show it.
DuplicateFinderView::~DuplicateFinderView() = default;

QWidget *DuplicateFinderView::makeHeader()
{
    auto *header = new QWidget(this);
    // The label is left empty here; showButtons writes the scan and clean texts from the
    // view-model.
    m_scanButton = Buttons::make(Buttons::Style::prominent, header, {}, QStringLiteral("doc.on.doc"));
    connect(m_scanButton, &QPushButton::clicked, &m_viewModel, &DuplicateFinderViewModel::scanDuplicates);

    QLabel *ruleTitle = TextLabel::make(TextStyles::body(), Palette::primaryText(), header, QStringLiteral("Rule:"));
    m_strategyPicker = new QComboBox(header);
    m_strategyPicker->setFont(TextStyles::body());
    m_strategyPicker->setFixedWidth(200);
    // The rows are added in allCases order. Both the index handler below and the strategyChanged
    // handler depend on that mapping.
    for (DuplicateKeepStrategy strategy : DuplicateKeepStrategies::allCases())
        m_strategyPicker->addItem(DuplicateKeepStrategies::rawValue(strategy));
    m_strategyPicker->setCurrentIndex(int(DuplicateKeepStrategies::allCases().indexOf(m_viewModel.selectedStrategy())));
    ruleTitle->setBuddy(m_strategyPicker);
    connect(m_strategyPicker, &QComboBox::currentIndexChanged, &m_viewModel, [this](int index) {
        // The check skips an index of -1, such as a cleared picker, and anything past the list.
        if (index >= 0 && index < DuplicateKeepStrategies::allCases().size())
            m_viewModel.setStrategy(DuplicateKeepStrategies::allCases().at(index));
    });

    m_cleanButton = Buttons::make(Buttons::Style::destructive, header, {}, QStringLiteral("trash"));
    connect(m_cleanButton, &QPushButton::clicked, &m_viewModel, &DuplicateFinderViewModel::cleanDuplicates);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(headerInset, headerInset, headerInset, headerInset);
    row->setSpacing(16);
    row->addWidget(m_scanButton);
    auto *picker = new QHBoxLayout;
    picker->setSpacing(6);
    picker->addWidget(ruleTitle);
    picker->addWidget(m_strategyPicker);
    row->addLayout(picker);
    // The stretch pushes the clean button to the right edge of the header.
    row->addStretch(1);
    row->addWidget(m_cleanButton);
    return header;
}

QTreeView *DuplicateFinderView::list() const
{
    return m_screen->list();
}

// Scanning takes priority: a scan clears the groups first, so without this check the empty page
// would flash during every scan.
void DuplicateFinderView::showContent()
{
    if (m_viewModel.isScanning())
        m_screen->showPage(ListScreen::Page::busy);
    else if (m_viewModel.duplicateGroups().isEmpty())
        m_screen->showPage(ListScreen::Page::empty);
    else
        m_screen->showPage(ListScreen::Page::list);
}

// Each call reads every text and enabled state afresh from the view-model. For example, the clean
// button stays disabled while no copy is selected.
void DuplicateFinderView::showButtons()
{
    m_scanButton->setText(m_viewModel.scanButtonText());
    m_scanButton->setEnabled(m_viewModel.canScan());
    m_cleanButton->setText(m_viewModel.cleanButtonText());
    m_cleanButton->setEnabled(m_viewModel.canClean());
}

bool DuplicateFinderView::showsScanning() const
{
    return m_screen->page() == ListScreen::Page::busy;
}

bool DuplicateFinderView::showsEmptyState() const
{
    return m_screen->page() == ListScreen::Page::empty;
}

QMessageBox *DuplicateFinderView::alert() const
{
    return m_screen->alert();
}

void DuplicateFinderView::showAlert()
{
    // Dismissing the alert clears the message in the view-model, so the same result is not shown
    // again.
    m_screen->showAlert(QStringLiteral("Duplicate Cleanup"), m_viewModel.cleanAlertMessage(),
                        [this] { m_viewModel.dismissCleanAlert(); });
}

} // namespace halvane
