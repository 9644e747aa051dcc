#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>


namespace halvane {

// Paints the organizer's proposal as one card per category group: the card's header (the
// chevron that closes it, the group's toggle, its folder symbol, its name field and "N items
// • size") and, while it is open, one row per proposed move (toggle, file or folder symbol,
// name with a "Folder" tag, where it was found and where it goes, its size).
//
// A click on the chevron opens or closes the card, a click on a toggle switches the group or
// the move, a click on the name field opens the field for typing; every change of its text
// renames the group at once. Space switches the row the keyboard is on; F2 opens the name.
class ProposalDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProposalDelegate)

public:
    // The gap above a card, the card's inset, and the rows' heights: fixed, so that the
    // list's height is a sum, not a measurement.
    static constexpr int cardGap = 16;
    static constexpr int cardPadding = 12;
    static constexpr int headerHeight = 24;
    static constexpr int groupRowHeight = cardGap + cardPadding + headerHeight + cardPadding;
    static constexpr int moveRowHeight = 50;
    static constexpr int lastMoveRowHeight = moveRowHeight + cardPadding - 4;
    static constexpr int nameFieldWidth = 240;

    explicit ProposalDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Shows the group's name, unless the user has typed into the field: the text being
    // typed stays as it is while renames come back.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Nothing: each change of the text was a rename already.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // Closes the name field if one is open.
    void closeOpenEditor();
    // The name field open for typing; null when none is.
    QLineEdit *openEditor() const { return m_editor; }

    // Where the parts lie within a row's rectangle.
    static QRect chevronRect(const QRect &groupRow);
    static QRect checkboxRect(const QRect &row, bool isGroup);
    static QRect nameFieldRect(const QRect &groupRow, const QString &countText);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void paintGroup(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintMove(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    mutable QPointer<QLineEdit> m_editor;
};

} // namespace halvane
