#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace halvane {

class CleanupRule;

// Paints each rule of the rules list as a card: its switch, its name with the "Template" tag
// of a built-in rule, the "Run Now" button at the right, its description wrapped over as
// many lines as it needs, and the badge row (trigger badges from the left, the action badge
// at the right; badges that do not fit go on to a further line). A click on the switch
// switches the rule through the model, a click on the button asks for a run; from the
// keyboard, Space switches and Enter runs (the view's activated).
class RuleCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RuleCardDelegate)

public:
    static constexpr int cardGap = 10;

    // Where the parts of one card lie for a row of that width and that rule.
    struct Geometry
    {
        QRect card;
        QRect checkbox;
        QRect title;
        QRect tag; // empty for a rule that is not built in
        QRect runButton;
        QRect description;
        QList<QRect> triggerBadges;
        QRect actionBadge;
        int height = 0;
    };
    static Geometry geometry(const CleanupRule &rule, const QRect &row);

    explicit RuleCardDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

Q_SIGNALS:
    void runRequested(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

} // namespace halvane
