#pragma once

#include <QDialog>
#include <QUuid>

#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"

class QLabel;
class QPushButton;

namespace halvane {

// The review of one uninstall: the application bundle and every leftover found for it, with
// their sizes and the total, then "Cancel" and "Move to Trash". It offers no choice among
// the leftovers: the uninstall moves all of them, or nothing when cancelled.
class AppUninstallReviewSheet final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppUninstallReviewSheet)

public:
    static constexpr QSize minimumSheetSize{540, 460};

    explicit AppUninstallReviewSheet(AppUninstallBundle bundle, QWidget *parent = nullptr);

    const AppUninstallBundle &bundle() const { return m_bundle; }
    // "Move to Trash" is disabled while an uninstall runs.
    void setUninstalling(bool uninstalling);

    QLabel *heading() const { return m_heading; }
    QLabel *leftoversHeading() const { return m_leftoversHeading; }
    // Null when leftovers were found.
    QLabel *noLeftoversNote() const { return m_noLeftoversNote; }
    QLabel *totalLabel() const { return m_totalLabel; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *confirmButton() const { return m_confirmButton; }

Q_SIGNALS:
    // "Move to Trash" with the bundle shown.
    void confirmed(const AppUninstallBundle &bundle);

private:
    QWidget *makeBundleCard();
    QWidget *makeLeftoverList();

    AppUninstallBundle m_bundle;
    QLabel *m_heading = nullptr;
    QLabel *m_leftoversHeading = nullptr;
    QLabel *m_noLeftoversNote = nullptr;
    QLabel *m_totalLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_confirmButton = nullptr;
};

} // namespace halvane
