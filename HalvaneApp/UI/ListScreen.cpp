/*
 * A list screen built from a header, a divider, a notice strip that starts hidden, and a stacked
 * widget of three pages: busy, empty and list. page() and showPage cast between Page and the stack
 * index, so the pages are added in that order and the order must match Page's values. The setters
 * fill the pages' labels and the notice, and showAlert reuses one message box.
 */
#include "HalvaneApp/UI/ListScreen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTreeView>

#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

// The same margin insets the notice's sides and all four sides of the busy and empty pages.
constexpr int pageMargin = 20;

// A centred sentence that wraps: it spans the page, so the layout gives it the height its
// lines need (a wrapping label held at its own width is cut off at the top and bottom).
QLabel *centredSentence(QWidget *parent)
{
    QLabel *label = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), parent, {}, true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

ListScreen::ListScreen(QWidget *header, QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_list(new QTreeView(m_pages))
{
    ScreenParts::fillBackground(this, Palette::contentBackground());
    // The header is reparented into this screen before the layout places it at the top.
    header->setParent(this);
    ScreenParts::fillBackground(header, Palette::controlBackground());

    m_notice = new Banner(Palette::orange(), this);
    m_notice->layout()->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 16,
                                                  Palette::orange(), m_notice),
                                  0, Qt::AlignVCenter);
    m_noticeText = TextLabel::make(TextStyles::subheadline(), Palette::primaryText(), m_notice, {}, true);
    m_notice->layout()->addWidget(m_noticeText, 1);
    // The notice sits in a wrapper with its own margins, so hiding the wrapper removes the margins
    // too.
    auto *noticeArea = new QWidget(this);
    auto *noticeMargins = new QVBoxLayout(noticeArea);
    noticeMargins->setContentsMargins(pageMargin, 12, pageMargin, 0);
    noticeMargins->addWidget(m_notice);

    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setIndentation(0);
    // Clicks never select rows, so a tick is only ever a change of check state.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // Rows may differ in height, so each is measured rather than assumed equal.
    m_list->setUniformRowHeights(false);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setExpandsOnDoubleClick(false);
    m_list->setAllColumnsShowFocus(true);
    ScreenParts::fillBackground(m_list->viewport(), Palette::contentBackground());

    // The insertion order sets the index of each page.
    m_pages->addWidget(makeBusyPage());
    m_pages->addWidget(makeEmptyPage());
    m_pages->addWidget(m_list);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(ScreenParts::divider(this));
    layout->addWidget(noticeArea);
    layout->addWidget(m_pages, 1);
    // The notice stays hidden until setNotice gets non-empty text.
    noticeArea->hide();
}

QWidget *ListScreen::makeBusyPage()
{
    auto *page = new QWidget(m_pages);
    m_busyText = centredSentence(page);
    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(new Spinner(24, page), 0, Qt::AlignHCenter);
    stack->addWidget(m_busyText);
    stack->addStretch(1);
    return page;
}

QWidget *ListScreen::makeEmptyPage()
{
    auto *page = new QWidget(m_pages);
    m_emptySymbol = new SymbolLabel({}, 48, Palette::secondaryText(), page);
    m_emptyTitle = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), page, {}, true);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = centredSentence(page);
    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(m_emptySymbol, 0, Qt::AlignHCenter);
    stack->addWidget(m_emptyTitle);
    stack->addWidget(m_emptyText);
    stack->addStretch(1);
    return page;
}

void ListScreen::setBusyText(const QString &text)
{
    m_busyText->setText(text);
}

void ListScreen::setEmptyState(const QString &symbol, const QColor &symbolColor, const QString &title,
                               const QString &text)
{
    m_emptySymbol->setSymbol(symbol, symbolColor);
    m_emptyTitle->setText(title);
    m_emptyText->setText(text);
    // An empty sentence hides its label, so no blank line is left under the title.
    m_emptyText->setVisible(!text.isEmpty());
}

ListScreen::Page ListScreen::page() const
{
    return Page(m_pages->currentIndex());
}

void ListScreen::showPage(Page page)
{
    m_pages->setCurrentIndex(int(page));
}

void ListScreen::setNotice(const QString &text)
{
    m_noticeText->setText(text);
    // The strip's margins go with it.
    m_notice->parentWidget()->setVisible(!text.isEmpty());
}

QString ListScreen::notice() const
{
    // isVisibleTo(this) checks visibility relative to the screen, so the notice reads correctly
    // even while the screen itself is not shown.
    return m_notice->parentWidget()->isVisibleTo(this) ? m_noticeText->text() : QString();
}

void ListScreen::showAlert(const QString &title, const std::optional<QString> &text, std::function<void()> onClosed)
{
    // An absent text hides any open alert and returns, so the caller can close it by passing
    // nullopt.
    if (!text) {
        if (m_alert)
            m_alert->hide();
        return;
    }
    // The box is built and connected once. Only the first call's onClosed is kept, and later calls
    // only retitle and reshow it.
    if (!m_alert) {
        m_alert = new QMessageBox(QMessageBox::NoIcon, title, QString(), QMessageBox::Ok, this);
        connect(m_alert, &QDialog::finished, this, [onClosed = std::move(onClosed)] {
            if (onClosed)
                onClosed();
        });
    }
    m_alert->setWindowTitle(title);
    m_alert->setText(*text);
    // open() shows the box window-modally and returns at once; finished fires when it is
    // dismissed.
    m_alert->open();
}

QMessageBox *ListScreen::alert() const
{
    // Returns null while the box is hidden or was never made, so callers see only an alert that is
    // showing.
    return m_alert && m_alert->isVisible() ? m_alert.data() : nullptr;
}

} // namespace halvane
