#include "HalvaneApp/Uninstaller/AppUninstallerView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>

#include "HalvaneApp/UI/Badge.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneApp/Uninstaller/AppUninstallReviewSheet.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int headerInset = 20;
constexpr int listInset = 20;
constexpr int searchFieldWidth = 240;
constexpr int sizeColumnWidth = 80;

QString borderedStyle()
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                          " border-radius: 6px; padding: 4px 12px; }"
                          "QPushButton:pressed { background: %4; }"
                          "QPushButton:disabled { color: %5; }")
        .arg(Palette::css(Palette::contentBackground()), Palette::css(Palette::primaryText()),
             Palette::css(Palette::withOpacity(Palette::primaryText(), 0.18)),
             Palette::css(Palette::controlBackground().darker(108)), Palette::css(Palette::secondaryText()));
}

QString destructiveStyle()
{
    const QColor red = Palette::red();
    return QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                          " border-radius: 6px; padding: 4px 12px; }"
                          "QPushButton:pressed { background: %2; }")
        .arg(Palette::css(red), Palette::css(red.darker(115)));
}

} // namespace

AppUninstallerView::AppUninstallerView(QWidget *parent)
    : AppUninstallerView(std::make_unique<AppUninstallerViewModel>(), parent)
{
}

AppUninstallerView::AppUninstallerView(std::unique_ptr<AppUninstallerViewModel> viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(std::move(viewModel))
{
    ScreenParts::fillBackground(this, Palette::contentBackground());

    m_content = new QStackedWidget(this);
    m_content->addWidget(makeLoadingState());

    const ScreenParts::ScrollingList list = ScreenParts::scrollingList(m_content, listInset, listInset / 2, listInset, 0);
    // The inset list: one rounded panel holding the rows.
    auto *panel = new Card(Card::Direction::vertical, 8, 10, list.page);
    m_listPage = panel;
    m_rowsLayout = panel->layout();
    m_rowsLayout->setSpacing(0);
    list.layout->insertWidget(0, panel);
    m_content->addWidget(list.scrollArea);
    m_content->addWidget(makeEmptyState());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(ScreenParts::divider(this));
    layout->addWidget(m_content, 1);

    connect(m_viewModel.get(), &AppUninstallerViewModel::appsChanged, this, &AppUninstallerView::rebuildRows);
    connect(m_viewModel.get(), &AppUninstallerViewModel::searchTextChanged, this, &AppUninstallerView::rebuildRows);
    connect(m_viewModel.get(), &AppUninstallerViewModel::loadingChanged, this, &AppUninstallerView::showContent);
    connect(m_viewModel.get(), &AppUninstallerViewModel::activeUninstallBundleChanged, this,
            &AppUninstallerView::showReview);
    connect(m_viewModel.get(), &AppUninstallerViewModel::uninstallingChanged, this, [this](bool uninstalling) {
        if (m_sheet)
            m_sheet->setUninstalling(uninstalling);
    });
    connect(m_viewModel.get(), &AppUninstallerViewModel::alertMessageChanged, this, &AppUninstallerView::showAlert);
    connect(&LocalizationManager::shared(), &LocalizationManager::currentLanguageChanged, this,
            &AppUninstallerView::retitle);

    rebuildRows();
    retitle();
}

// The sheet goes while the view-model it reports to is still there.
AppUninstallerView::~AppUninstallerView()
{
    if (m_sheet) {
        m_sheet->disconnect(this);
        delete m_sheet.data();
    }
}

QWidget *AppUninstallerView::makeHeader()
{
    auto *header = new QWidget(this);
    ScreenParts::fillBackground(header, Palette::controlBackground());
    m_title = TextLabel::make(TextStyles::bold(TextStyles::largeTitle()), Palette::primaryText(), header);
    QLabel *subtitle = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), header,
                                       QStringLiteral("Completely remove apps and their hidden support leftovers."));

    m_searchField = new QLineEdit(header);
    m_searchField->setPlaceholderText(QStringLiteral("Search installed apps..."));
    m_searchField->setFixedWidth(searchFieldWidth);
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, m_viewModel.get(), &AppUninstallerViewModel::setSearchText);

    m_refreshButton = new QPushButton(QStringLiteral("Refresh"), header);
    m_refreshButton->setFont(TextStyles::body());
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    m_refreshButton->setStyleSheet(borderedStyle());
    connect(m_refreshButton, &QPushButton::clicked, m_viewModel.get(), &AppUninstallerViewModel::loadApps);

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

QWidget *AppUninstallerView::makeLoadingState()
{
    m_loadingState = new QWidget(m_content);
    auto *spinner = new Spinner(24, m_loadingState);
    QLabel *note = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), m_loadingState,
                                   QStringLiteral("Scanning /Applications and computing app sizes..."));
    auto *stack = new QVBoxLayout(m_loadingState);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(spinner, 0, Qt::AlignHCenter);
    stack->addWidget(note, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return m_loadingState;
}

QWidget *AppUninstallerView::makeEmptyState()
{
    m_emptyState = new QWidget(m_content);
    auto *symbol = new SymbolLabel(QStringLiteral("app.badge.checkmark"), 48, Palette::secondaryText(), m_emptyState);
    QLabel *heading = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), m_emptyState,
                                      QStringLiteral("No Applications Found"));
    auto *stack = new QVBoxLayout(m_emptyState);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(symbol, 0, Qt::AlignHCenter);
    stack->addWidget(heading, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return m_emptyState;
}

QWidget *AppUninstallerView::makeRow(const InstalledApp &app, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *symbol = new SymbolLabel(QStringLiteral("app.fill"), 32, Palette::accent(), row);
    symbol->setFixedSize(40, 40);
    symbol->setAlignment(Qt::AlignCenter);

    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), row, app.name()));
    if (app.version()) {
        nameLine->addWidget(TextLabel::make(TextStyles::caption(), Palette::secondaryText(), row,
                                            QStringLiteral("v") + *app.version()));
    }
    if (app.isSystemProtected()) {
        auto *badge = new Badge(QStringLiteral("SYSTEM PROTECTED"), Palette::secondaryText(), row);
        badge->setFont(TextStyles::bold(TextStyles::caption2()));
        badge->setContentsMargins(6, 2, 6, 2);
        nameLine->addWidget(badge);
    }
    nameLine->addStretch(1);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addLayout(nameLine);
    texts->addWidget(TextLabel::make(TextStyles::caption2(), Palette::secondaryText(), row,
                                     QStringLiteral("Last modified: ") + app.formattedLastUsed()));

    QLabel *size = TextLabel::make(TextStyles::bold(TextStyles::subheadline()), Palette::primaryText(), row,
                                   app.formattedSize());
    size->setFixedWidth(sizeColumnWidth);
    size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QPushButton *button = nullptr;
    if (app.isSystemProtected()) {
        button = new QPushButton(QStringLiteral("Protected"), row);
        button->setStyleSheet(borderedStyle());
        button->setEnabled(false);
    } else {
        button = new QPushButton(QStringLiteral("Uninstall"), row);
        button->setStyleSheet(destructiveStyle());
        button->setCursor(Qt::PointingHandCursor);
        AppUninstallerViewModel *viewModel = m_viewModel.get();
        connect(button, &QPushButton::clicked, viewModel, [viewModel, app] { viewModel->prepareUninstall(app); });
    }
    button->setFont(TextStyles::body());
    m_rowButtons.append(button);

    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(14);
    line->addWidget(symbol);
    line->addLayout(texts, 1);
    line->addWidget(size);
    line->addWidget(button);
    return row;
}

void AppUninstallerView::rebuildRows()
{
    for (QWidget *row : std::as_const(m_rows)) {
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_rowButtons.clear();
    m_listedNames.clear();

    const QList<InstalledApp> apps = m_viewModel->filteredApps();
    for (const InstalledApp &app : apps) {
        if (!m_rows.isEmpty()) {
            QWidget *line = ScreenParts::divider(m_listPage);
            m_rowsLayout->addWidget(line);
            m_rows.append(line);
        }
        QWidget *row = makeRow(app, m_listPage);
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
        m_listedNames.append(app.name());
    }
    showContent();
}

void AppUninstallerView::showContent()
{
    if (m_viewModel->isLoading())
        m_content->setCurrentWidget(m_loadingState);
    else if (!m_listedNames.isEmpty())
        m_content->setCurrentIndex(1);
    else
        m_content->setCurrentWidget(m_emptyState);
}

AppUninstallerView::Content AppUninstallerView::content() const
{
    if (m_content->currentWidget() == m_loadingState)
        return Content::loading;
    return m_content->currentWidget() == m_emptyState ? Content::empty : Content::list;
}

QString AppUninstallerView::title() const
{
    return m_title->text();
}

QStringList AppUninstallerView::listedNames() const
{
    return m_listedNames;
}

QPushButton *AppUninstallerView::rowButton(int position) const
{
    return position >= 0 && position < m_rowButtons.size() ? m_rowButtons.at(position) : nullptr;
}

AppUninstallReviewSheet *AppUninstallerView::reviewSheet() const
{
    return m_sheet && m_sheet->isVisible() ? m_sheet.data() : nullptr;
}

QMessageBox *AppUninstallerView::alert() const
{
    return m_alert && m_alert->isVisible() ? m_alert : nullptr;
}

void AppUninstallerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the dock is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel->loadApps();
}

void AppUninstallerView::showReview()
{
    const std::optional<AppUninstallBundle> &bundle = m_viewModel->activeUninstallBundle();
    if (m_sheet && (!bundle || bundle->id() != m_sheet->bundle().id())) {
        // Closed from here, not by the user: its dismissal must not clear the new review.
        AppUninstallReviewSheet *old = m_sheet.data();
        m_sheet = nullptr;
        old->disconnect(this);
        old->close();
    }
    if (!bundle || m_sheet)
        return;
    m_sheet = new AppUninstallReviewSheet(*bundle, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->setWindowModality(Qt::WindowModal);
    m_sheet->setUninstalling(m_viewModel->isUninstalling());
    AppUninstallerViewModel *viewModel = m_viewModel.get();
    connect(m_sheet, &AppUninstallReviewSheet::confirmed, viewModel, &AppUninstallerViewModel::executeUninstall);
    // Cancel, Escape or the close button alike.
    connect(m_sheet, &QDialog::finished, this, [this] {
        m_sheet = nullptr;
        m_viewModel->dismissReview();
    });
    m_sheet->open();
}

void AppUninstallerView::showAlert()
{
    const std::optional<QString> &message = m_viewModel->alertMessage();
    if (!message) {
        if (m_alert)
            m_alert->hide();
        return;
    }
    if (!m_alert) {
        m_alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("App Uninstallation"), QString(),
                                  QMessageBox::Ok, this);
        connect(m_alert, &QDialog::finished, m_viewModel.get(), &AppUninstallerViewModel::dismissAlert);
    }
    m_alert->setText(*message);
    m_alert->open();
}

void AppUninstallerView::retitle()
{
    m_title->setText(localized("nav.apps"));
}

} // namespace halvane
