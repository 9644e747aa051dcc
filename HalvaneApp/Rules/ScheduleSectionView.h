#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace halvane {

class AppState;
class ScheduleSectionModel;

// The schedule section as the rules or the settings screen shows it: the switch, the
// frequency picker and the last run (both only while the schedule is on), and what went
// wrong when it could not be switched on. The two screens word and lay it out differently;
// the settings screen's copy leads to the rules screen ("Configure Approved Rules").
class ScheduleSectionView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScheduleSectionView)

public:
    enum class Screen { rules, settings };

    // appState: where "Configure Approved Rules" switches the window to the rules screen;
    // used on the settings screen only.
    explicit ScheduleSectionView(ScheduleSectionModel &model, Screen screen, AppState &appState,
                                 QWidget *parent = nullptr);

    QCheckBox *scheduleSwitch() const { return m_switch; }
    QComboBox *frequencyPicker() const { return m_picker; }
    QLabel *lastRunLabel() const { return m_lastRun; }
    QLabel *errorLabel() const { return m_error; }
    // Null on the rules screen.
    QPushButton *configureRulesButton() const { return m_configureRules; }
    // Whether the frequency row shows (the schedule is on).
    bool showsFrequency() const;

private:
    void refresh();

    ScheduleSectionModel &m_model;
    const Screen m_screen;
    QCheckBox *m_switch = nullptr;
    QComboBox *m_picker = nullptr;
    QLabel *m_lastRun = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_configureRules = nullptr;
    // Shown only while the schedule is on.
    QWidget *m_whileOn = nullptr;
};

} // namespace halvane
