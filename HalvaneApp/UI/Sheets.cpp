#include "HalvaneApp/UI/Sheets.h"

#include <algorithm>

#include <QDialog>
#include <QTimer>

#include "HalvaneApp/UI/DimOverlay.h"

namespace halvane {

namespace {

constexpr int sheetTopMargin = 28;

} // namespace

void Sheets::present(QDialog *sheet, QWidget *over)
{
    QWidget *window = over->window();
    auto *veil = new DimOverlay(window);
    QObject::connect(sheet, &QDialog::finished, veil, &QObject::deleteLater);
    QObject::connect(sheet, &QObject::destroyed, veil, &QObject::deleteLater);

    sheet->setWindowModality(Qt::WindowModal);
    sheet->adjustSize();
    const QRect frame = window->geometry();
    const QSize size = sheet->size();
    const int left = frame.left() + std::max(0, (frame.width() - size.width()) / 2);
    const int top = frame.top() + std::min(sheetTopMargin, std::max(0, frame.height() - size.height()));
    sheet->move(left, top);
    sheet->open();
    sheet->activateWindow();
    // Once more when the window system has shown it: some hand the activation back to the
    // window that asked for the sheet.
    QTimer::singleShot(0, sheet, [sheet] { sheet->activateWindow(); });
    // The keyboard starts on the sheet's first control, not on the window behind it.
    if (QWidget *first = sheet->nextInFocusChain(); first && first != sheet) {
        QWidget *candidate = first;
        while (candidate != sheet && !(candidate->isVisibleTo(sheet) && candidate->isEnabled()
                                       && (candidate->focusPolicy() & Qt::TabFocus)))
            candidate = candidate->nextInFocusChain();
        if (candidate != sheet)
            candidate->setFocus(Qt::TabFocusReason);
    }
}

} // namespace halvane
