#pragma once

#include <QList>

#include "HalvaneApp/UI/Card.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

namespace halvane {

class ElidedLabel;
class FolderOrganizerViewModel;
class SymbolLabel;

// The first card of the organizer screen: what to organize and how. The Folder picker (the
// managed folders and those chosen with Browse), the Scope picker (all of it, its own files
// only, or one of its sub-folders), Browse and Reveal; the strategy and the Analyze button;
// and the line naming the folder the next analysis works on.
class FolderSelectionSection final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderSelectionSection)

public:
    explicit FolderSelectionSection(FolderOrganizerViewModel &viewModel, QWidget *parent = nullptr);

    QComboBox *folderPicker() const { return m_folderPicker; }
    QComboBox *scopePicker() const { return m_scopePicker; }
    QPushButton *browseButton() const { return m_browseButton; }
    QPushButton *revealButton() const { return m_revealButton; }
    // One checkable button per strategy, in the strategies' order.
    const QList<QPushButton *> &strategyButtons() const { return m_strategyButtons; }
    QPushButton *analyzeButton() const { return m_analyzeButton; }
    QWidget *targetLine() const { return m_targetLine; }
    QString targetText() const;
    SymbolLabel *targetSymbol() const { return m_targetSymbol; }
    QLabel *deepScanNote() const { return m_deepScanNote; }

private:
    QWidget *makeStrategyPicker();
    QWidget *makeTargetLine();
    void showFolders();
    void showScopes();
    void showStrategy();
    void showTarget();
    void showEnabled();

    FolderOrganizerViewModel &m_viewModel;
    QComboBox *m_folderPicker = nullptr;
    QComboBox *m_scopePicker = nullptr;
    QPushButton *m_browseButton = nullptr;
    QPushButton *m_revealButton = nullptr;
    QWidget *m_revealColumn = nullptr;
    QButtonGroup *m_strategyGroup = nullptr;
    QList<QPushButton *> m_strategyButtons;
    QPushButton *m_analyzeButton = nullptr;
    QWidget *m_targetLine = nullptr;
    SymbolLabel *m_targetSymbol = nullptr;
    ElidedLabel *m_targetText = nullptr;
    QLabel *m_deepScanNote = nullptr;
};

} // namespace halvane
