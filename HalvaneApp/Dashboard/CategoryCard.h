#pragma once

#include <QAbstractButton>

#include "HalvaneCore/Models/ScanCategory.h"

class QLabel;

namespace halvane {

class Badge;
class TruncatingLabel;

// One category of the overview's grid: its symbol and risk badge, its name and its byte
// count on a rounded panel. A button without chrome; the whole panel takes the click.
class CategoryCard final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryCard)

public:
    static constexpr int minimumWidth = 180;

    CategoryCard(ScanCategory category, const QString &badgeWord, const QColor &badgeColor,
                 QWidget *parent = nullptr);

    ScanCategory category() const { return m_category; }
    QString displayName() const;
    QString badgeWord() const;
    QColor badgeColor() const;
    QString bytesText() const;
    void setBytesText(const QString &text);

    // Every card asks for the same width, so that the grid's columns come out equal.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ScanCategory m_category;
    Badge *m_badge = nullptr;
    TruncatingLabel *m_name = nullptr;
    QLabel *m_bytes = nullptr;
};

} // namespace halvane
