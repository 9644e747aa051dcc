#pragma once

#include <QFrame>

class QLabel;

namespace halvane {

// The strip of three figures: free space now, plus the size selected for cleanup, gives the
// free space projected after the cleanup. The projection is a plain sum: it does not check
// which volume the selected items lie on.
class SpacePreview final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpacePreview)

public:
    explicit SpacePreview(QWidget *parent = nullptr);

    void setFigures(qint64 currentFreeBytes, qint64 selectedCleanupBytes);
    // Looks the three labels up again in the interface language.
    void retranslate();

    qint64 projectedFreeBytes() const { return m_currentFreeBytes + m_selectedCleanupBytes; }
    QLabel *currentFigure() const { return m_currentFigure; }
    QLabel *selectedFigure() const { return m_selectedFigure; }
    QLabel *projectedFigure() const { return m_projectedFigure; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *statItem(const QString &symbol, const QColor &color, QLabel *&caption, QLabel *&figure);

    qint64 m_currentFreeBytes = 0;
    qint64 m_selectedCleanupBytes = 0;
    QLabel *m_currentCaption = nullptr;
    QLabel *m_selectedCaption = nullptr;
    QLabel *m_projectedCaption = nullptr;
    QLabel *m_currentFigure = nullptr;
    QLabel *m_selectedFigure = nullptr;
    QLabel *m_projectedFigure = nullptr;
};

} // namespace halvane
