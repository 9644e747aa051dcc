#pragma once

#include <QStyledItemDelegate>

namespace halvane {

// Paints the history list: each run as a card (its date, "N items • size", the restore
// button or "Restored", and "View N items in this run" with its disclosure arrow), and
// under an opened run one line per item. A click on the button asks for the restore, a
// click on the disclosure line opens or closes the run; from the keyboard, Enter restores
// and the arrow keys open and close.
class HistoryRunDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryRunDelegate)

public:
    static constexpr int runRowHeight = 104;
    static constexpr int entryRowHeight = 24;

    explicit HistoryRunDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The restore button of a run row (empty for a restored run) and its disclosure line.
    static QRect restoreButtonRect(const QRect &row, bool restoring);
    static QRect disclosureRect(const QRect &row);

Q_SIGNALS:
    void restoreRequested(const QModelIndex &run);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

} // namespace halvane
