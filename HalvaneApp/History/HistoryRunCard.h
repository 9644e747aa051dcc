#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "HalvaneApp/UI/Card.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Storage/CleanupRunSummary.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace halvane {

class Spinner;

// One run of the history: its date, count and size, its restore button (or "Restored"),
// and a disclosure that lists the run's entries. It draws what it is given and reports
// clicks; the screen decides what they do.
class HistoryRunCard final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryRunCard)

public:
    explicit HistoryRunCard(const CleanupRunSummary &run, QWidget *parent = nullptr);

    const CleanupRunSummary &run() const { return m_run; }

    void setRestoring(bool restoring);
    void setExpanded(bool expanded);
    // Absent entries are still being loaded.
    void setEntries(const std::optional<QList<JournalEntry>> &entries);
    // Sets the button's text in the current interface language.
    void retitle();

    QString dateText() const;
    QString detailText() const;
    // Null for a restored run, which shows restoredLabel() in its place.
    QPushButton *restoreButton() const { return m_restoreButton; }
    QLabel *restoredLabel() const { return m_restoredLabel; }
    QToolButton *disclosureButton() const { return m_disclosure; }
    bool isExpanded() const;
    // The entry rows shown under the disclosure: name and size of each.
    QStringList entryNames() const;
    QStringList entrySizes() const;

Q_SIGNALS:
    void restoreClicked();
    void expansionToggled(bool expanded);

private:
    QWidget *makeHeaderRow();
    QWidget *makeEntryRow(const JournalEntry &entry);

    CleanupRunSummary m_run;
    bool m_isRestoring = false;
    QLabel *m_date = nullptr;
    QLabel *m_detail = nullptr;
    QPushButton *m_restoreButton = nullptr;
    QLabel *m_restoredLabel = nullptr;
    QToolButton *m_disclosure = nullptr;
    QWidget *m_entriesPanel = nullptr;
    QVBoxLayout *m_entriesLayout = nullptr;
    Spinner *m_loading = nullptr;
    QList<QLabel *> m_entryNames;
    QList<QLabel *> m_entrySizes;
};

} // namespace halvane
