#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMessageBox;
class QStackedWidget;
class QTreeView;

namespace halvane {

class Banner;
class SymbolLabel;

// The frame of every screen that lists things: the screen's own header on the control
// background, a line, a notice strip (shown while it has a text), and one of three pages:
// busy (a spinner and a sentence), empty (a symbol, a title and a sentence) or the list.
// The list is one view drawn by the screen's delegate from the screen's model, so a list
// of any length costs no widget per row; it takes keyboard focus, and Enter on a row
// activates it. The result alert of the screen is shown here too.
class ListScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListScreen)

public:
    enum class Page { busy, empty, list };

    // Takes the header over; it goes at the top.
    explicit ListScreen(QWidget *header, QWidget *parent = nullptr);

    QTreeView *list() const { return m_list; }
    void setBusyText(const QString &text);
    void setEmptyState(const QString &symbol, const QColor &symbolColor, const QString &title,
                       const QString &text = {});
    Page page() const;
    void showPage(Page page);

    // The strip under the header; an empty text hides it.
    void setNotice(const QString &text);
    QString notice() const;

    // Shows the alert with its title and text, or closes it for an absent text; onClosed
    // runs when the user closes it (OK, Escape or the window's close button).
    void showAlert(const QString &title, const std::optional<QString> &text, std::function<void()> onClosed);
    // Null while no alert is up.
    QMessageBox *alert() const;

private:
    QWidget *makeBusyPage();
    QWidget *makeEmptyPage();

    QStackedWidget *m_pages = nullptr;
    QLabel *m_busyText = nullptr;
    SymbolLabel *m_emptySymbol = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QTreeView *m_list = nullptr;
    Banner *m_notice = nullptr;
    QLabel *m_noticeText = nullptr;
    QPointer<QMessageBox> m_alert;
};

} // namespace halvane
