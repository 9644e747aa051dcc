#pragma once

#include <QDBusConnection>
#include <QObject>

namespace halvane {

// One window process per session. The first start owns a name on the session bus; a later
// start finds the name taken, asks its owner to bring its window forward and leaves. Where
// no session bus answers, every start runs on its own.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.halvane.Halvane.Window")
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    static constexpr const char *serviceName = "org.halvane.Halvane";
    static constexpr const char *objectPath = "/org/halvane/Halvane";
    static constexpr const char *interfaceName = "org.halvane.Halvane.Window";
    static constexpr int activateTimeoutMilliseconds = 5000;

    enum class Role {
        first,   // owns the name: show the window
        another, // the first was asked to come forward: exit
        alone,   // no bus, or the owner did not answer: show the window
    };

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Claims the name, or asks its owner to come forward. Call once, before any window.
    Role claim();

public Q_SLOTS:
    // Called over the bus by a later start.
    void Activate();

Q_SIGNALS:
    void activationRequested();

private:
    QDBusConnection m_bus;
    bool m_owner = false;
};

} // namespace halvane
