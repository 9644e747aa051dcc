#include "HalvaneApp/Desktop/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace halvane {

SingleInstance::SingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

SingleInstance::~SingleInstance()
{
    if (m_owner) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        m_bus.unregisterService(QString::fromLatin1(serviceName));
    }
}

SingleInstance::Role SingleInstance::claim()
{
    if (!m_bus.isConnected())
        return Role::alone;
    // The object first, so that a start racing this one finds it as soon as the name is ours.
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots))
        return Role::alone;
    // Registering never queues: the bus grants the name or says another process holds it.
    if (m_bus.registerService(QString::fromLatin1(serviceName))) {
        m_owner = true;
        return Role::first;
    }
    m_bus.unregisterObject(QString::fromLatin1(objectPath));
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(serviceName),
                                                             QString::fromLatin1(objectPath),
                                                             QString::fromLatin1(interfaceName),
                                                             QStringLiteral("Activate"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, activateTimeoutMilliseconds);
    // An owner that does not answer may be ending; this start then shows its own window.
    return reply.type() == QDBusMessage::ReplyMessage ? Role::another : Role::alone;
}

void SingleInstance::Activate()
{
    Q_EMIT activationRequested();
}

} // namespace halvane
