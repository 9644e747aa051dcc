#pragma once

#include <QAbstractButton>

namespace halvane {

// One pill of the category filter bar: a title and its count in a small badge, on the
// accent colour with white text while it is the filter in force.
class FilterPill final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterPill)

public:
    FilterPill(const QString &title, int count, QWidget *parent = nullptr);

    // Shown as it is: painted, never a button text with a keyboard shortcut in it.
    const QString &title() const { return m_title; }
    int count() const { return m_count; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;

    QString m_title;
    int m_count;
    bool m_highlighted = false;
};

} // namespace halvane
