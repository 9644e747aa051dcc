/*
 * Wires the uninstaller screen together: it owns the view-model, a list model that reads from it,
 * and a ListScreen that switches between busy, list and empty pages. View-model signals drive the
 * page choice, the review sheet and the alert, while the delegate's uninstall request and row
 * activation both go to the model's uninstall. The review sheet is held in a QPointer that is
 * cleared whenever the sheet finishes or is replaced, and the sheet deletes itself on close. A
 * fresh load is requested on every non-spontaneous show.
 */
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>

#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/ListScreen.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/Sheets.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneApp/Uninstaller/AppUninstallReviewSheet.h"
#include "HalvaneApp/Uninstaller/InstalledAppDelegate.h"
#include "HalvaneApp/Uninstaller/InstalledAppsModel.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int headerInset = 20;
constexpr int searchFieldWidth = 240;

} // namespace

// m_model is built from m_viewModel in the initialiser list, which depends on m_viewModel being
// declared before it.
AppUninstallerView::AppUninstallerView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_model(new InstalledAppsModel(m_viewModel, this))
{
    // makeHeader runs before m_screen exists; it only creates header widgets and connects them to
    // the view-model.
    m_screen = new ListScreen(makeHeader(), this);
    m_screen->setBusyText(QStringLiteral("Scanning /Applications and computing app sizes..."));
    m_screen->setEmptyState(QStringLiteral("app.badge.checkmark"), Palette::secondaryText(),
                            QStringLiteral("No Applications Found"));
    QTreeView *view = m_screen->list();
    view->setModel(m_model);
    view->setUniformRowHeights(true);
    auto *delegate = new InstalledAppDelegate(view);
    view->setItemDelegate(delegate);
    // The delegate's request and row activation both end in the model's uninstall; using the model
    // as context drops these connections when it goes.
    connect(delegate, &InstalledAppDelegate::uninstallRequested, m_model,
            [this](const QModelIndex &index) { m_model->uninstall(index); });
    connect(view, &QTreeView::activated, m_model, [this](const QModelIndex &index) { m_model->uninstall(index); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);

    // Both a model reset and a change in loading re-pick the page, since either can change which
    // page applies.
    connect(m_model, &QAbstractItemModel::modelReset, this, &AppUninstallerView::showContent);
    connect(&m_viewModel, &AppUninstallerViewModel::loadingChanged, this, &AppUninstallerView::showContent);
    connect(&m_viewModel, &AppUninstallerViewModel::activeUninstallBundleChanged, this, &AppUninstallerView::showReview);
    // The state is forwarded only while a sheet exists; a new sheet is given the current state in
    // showReview.
    connect(&m_viewModel, &AppUninstallerViewModel::uninstallingChanged, this, [this](bool uninstalling) {
        if (m_sheet)
            m_sheet->setUninstalling(uninstalling);
    });
    connect(&m_viewModel, &AppUninstallerViewModel::alertMessageChanged, this, &AppUninstallerView::showAlert);
    connect(&services.localization, &LocalizationManager::currentLanguageChanged, this, &AppUninstallerView::retitle);

    // The first page and the title are set here, because no signal has fired yet.
    showContent();
    retitle();
}

// The sheet goes while the view-model it reports to is still there.
AppUninstallerView::~AppUninstallerView()
{
    // Disconnecting first keeps the sheet's finished signal from reaching the lambda that calls
    // dismissReview while teardown runs.
    if (m_sheet) {
        m_sheet->disconnect(this);
        delete m_sheet.data();
    }
}

QWidget *AppUninstallerView::makeHeader()
{
    auto *header = new QWidget(this);
    m_title = TextLabel::make(TextStyles::bold(TextStyles::largeTitle()), Palette::primaryText(), header);
    QLabel *subtitle = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), header,
                                       QStringLiteral("Completely remove apps and their hidden support leftovers."));

    m_searchField = new QLineEdit(header);
    m_searchField->setPlaceholderText(QStringLiteral("Search installed apps..."));
    m_searchField->setFixedWidth(searchFieldWidth);
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, &m_viewModel, &AppUninstallerViewModel::setSearchText);

    m_refreshButton = Buttons::make(Buttons::Style::bordered, header, QStringLiteral("Refresh"));
    connect(m_refreshButton, &QPushButton::clicked, &m_viewModel, &AppUninstallerViewModel::loadApps);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(m_title);
    titles->addWidget(subtitle);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(headerInset, headerInset, headerInset, headerInset);
    row->setSpacing(16);
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(m_searchField, 0, Qt::AlignVCenter);
    row->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    return header;
}

QTreeView *AppUninstallerView::list() const
{
    return m_screen->list();
}

void AppUninstallerView::showContent()
{
    // Loading takes priority: the busy page shows while a load is pending even if rows exist;
    // otherwise the model's top-level row count picks list or empty.
    if (m_viewModel.isLoading())
        m_screen->showPage(ListScreen::Page::busy);
    else if (m_model->rowCount() > 0)
        m_screen->showPage(ListScreen::Page::list);
    else
        m_screen->showPage(ListScreen::Page::empty);
}

AppUninstallerView::Content AppUninstallerView::content() const
{
    switch (m_screen->page()) {
    case ListScreen::Page::busy:
        return Content::loading;
    case ListScreen::Page::empty:
        return Content::empty;
    case ListScreen::Page::list:
        return Content::list;
    }
    // Every page is handled above, so this line is reached only with a value outside the enum.
    Q_UNREACHABLE();
}

QString AppUninstallerView::title() const
{
    return m_title->text();
}

QStringList AppUninstallerView::listedNames() const
{
    QStringList names;
    // The names are read through the model, so they follow the same filter and order the list
    // shows.
    for (int row = 0; row < m_model->rowCount(); ++row)
        names.append(m_model->app(m_model->index(row))->name());
    return names;
}

AppUninstallReviewSheet *AppUninstallerView::reviewSheet() const
{
    // A sheet that exists but is not visible counts as no sheet.
    return m_sheet && m_sheet->isVisible() ? m_sheet.data() : nullptr;
}

QMessageBox *AppUninstallerView::alert() const
{
    return m_screen->alert();
}

void AppUninstallerView::showEvent(QShowEvent *event)
{
    // The base handler runs first; then every show not caused by the window system asks the
    // view-model for a fresh list.
    QWidget::showEvent(event);
    // A window coming back from the panel is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel.loadApps();
}

// Matches the sheet to the view-model's active bundle: a sheet for another bundle id, or for no
// bundle, is closed, and a new sheet is made only when a bundle is active and none is open.
void AppUninstallerView::showReview()
{
    const std::optional<AppUninstallBundle> &bundle = m_viewModel.activeUninstallBundle();
    if (m_sheet && (!bundle || bundle->id() != m_sheet->bundle().id())) {
        // Closed from here, not by the user: its dismissal must not clear the new review.
        AppUninstallReviewSheet *old = m_sheet.data();
        // Clearing the pointer first lets the check below open the replacement; the disconnect
        // cuts the finished handler, and WA_DeleteOnClose disposes of the old sheet.
        m_sheet = nullptr;
        old->disconnect(this);
        old->close();
    }
    // A bundle with the same id keeps the open sheet as it is, even if the bundle's contents
    // differ.
    if (!bundle || m_sheet)
        return;
    m_sheet = new AppUninstallReviewSheet(*bundle, this);
    // The sheet is deleted on close, and the QPointer becomes null then, which reviewSheet and the
    // destructor rely on.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    // This sets the button's starting state, because uninstallingChanged may have fired before the
    // sheet existed.
    m_sheet->setUninstalling(m_viewModel.isUninstalling());
    // The sheet only emits; executeUninstall decides whether an uninstall actually runs.
    connect(m_sheet, &AppUninstallReviewSheet::confirmed, &m_viewModel, &AppUninstallerViewModel::executeUninstall);
    // Cancel, Escape or the close button alike.
    connect(m_sheet, &QDialog::finished, this, [this] {
        // The pointer is cleared before dismissReview, so the activeUninstallBundleChanged it
        // emits finds no sheet left to close.
        m_sheet = nullptr;
        m_viewModel.dismissReview();
    });
    Sheets::present(m_sheet, this);
}

void AppUninstallerView::showAlert()
{
    // The callback passed here clears the view-model's message once the alert is dismissed.
    m_screen->showAlert(QStringLiteral("App Uninstallation"), m_viewModel.alertMessage(),
                        [this] { m_viewModel.dismissAlert(); });
}

void AppUninstallerView::retitle()
{
    // Only the title follows the current language; the subtitle, placeholder and button texts are
    // fixed strings.
    m_title->setText(localized("nav.apps"));
}

} // namespace halvane
