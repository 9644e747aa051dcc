/*
 * Stores, looks up and deletes secrets in the Secret Service. Each call connects anew, builds a
 * two-attribute table and passes the schema that matches on the attributes alone. Small holders
 * release the GLib objects, tables, values and errors the library hands back on every return. A
 * missing service or any set error counts as failure: false from store and remove, absence from
 * lookup.
 */
#include "HalvaneCore/Platform/Keyring.h"

#include <memory>

#include <libsecret/secret.h>

namespace halvane {

namespace {

// Matched by its two attributes alone: no schema name is stored or required, so an item
// made with `secret-tool store service … account …` is the same item.
const SecretSchema *schema()
{
    // Built once, on the first call; the attribute slots left zeroed end the attribute list.
    static const SecretSchema keySchema = [] {
        SecretSchema value{};
        value.name = "Halvane.ServiceKey";
        value.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        value.attributes[0].name = "service";
        value.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        value.attributes[1].name = "account";
        value.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return value;
    }();
    return &keySchema;
}

// Deleters for unique_ptr, so that each reference taken here is dropped once on every return path.
struct ObjectDeleter
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct TableDeleter
{
    void operator()(GHashTable *table) const { g_hash_table_unref(table); }
};

struct ValueDeleter
{
    void operator()(SecretValue *value) const { secret_value_unref(value); }
};

// Holds the GError a call may set and frees it.
class CallError final
{
public:
    CallError() = default;
    ~CallError()
    {
        if (m_error)
            g_error_free(m_error);
    }
    CallError(const CallError &) = delete;
    CallError &operator=(const CallError &) = delete;

    // Each holder serves a single call, because GLib expects the error slot to be empty when a
    // call begins.
    GError **out() { return &m_error; }
    bool isSet() const { return m_error != nullptr; }

private:
    GError *m_error = nullptr;
};

// The Secret Service of the session bus; null when there is no bus or no service. Asked
// directly, never through libsecret's choice of backend, which can be a file.
std::unique_ptr<SecretService, ObjectDeleter> connect()
{
    CallError error;
    // SECRET_SERVICE_NONE asks for the service without loading its collections. A service returned
    // together with an error is dropped, so callers see either null or a usable connection.
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, error.out());
    if (error.isSet() && service) {
        g_object_unref(service);
        service = nullptr;
    }
    return std::unique_ptr<SecretService, ObjectDeleter>(service);
}

class Attributes final
{
public:
    // The table borrows pointers into both byte arrays and frees nothing. Those arrays are
    // declared before the table, so they are destroyed after it.
    Attributes(const QString &service, const QString &account)
        : m_service(service.toUtf8())
        , m_account(account.toUtf8())
        , m_table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(m_table.get(), const_cast<char *>("service"), m_service.data());
        g_hash_table_insert(m_table.get(), const_cast<char *>("account"), m_account.data());
    }

    GHashTable *table() const { return m_table.get(); }

private:
    QByteArray m_service;
    QByteArray m_account;
    std::unique_ptr<GHashTable, TableDeleter> m_table;
};

} // namespace

bool Keyring::store(const QString &service, const QString &account, const QString &label, const QByteArray &secret)
{
    const auto connection = connect();
    if (!connection)
        return false;
    const Attributes attributes(service, account);
    const std::unique_ptr<SecretValue, ValueDeleter> value(
        secret_value_new(secret.constData(), secret.size(), "text/plain"));
    CallError error;
    const gboolean stored = secret_service_store_sync(connection.get(), schema(), attributes.table(),
                                                      SECRET_COLLECTION_DEFAULT, label.toUtf8().constData(),
                                                      value.get(), nullptr, error.out());
    // Success needs both a true result from the call and no error set.
    return stored && !error.isSet();
}

std::optional<QByteArray> Keyring::lookup(const QString &service, const QString &account)
{
    const auto connection = connect();
    if (!connection)
        return std::nullopt;
    const Attributes attributes(service, account);
    CallError error;
    const std::unique_ptr<SecretValue, ValueDeleter> value(
        secret_service_lookup_sync(connection.get(), schema(), attributes.table(), nullptr, error.out()));
    // A null value without an error means no item matched; the caller sees absence either way.
    if (!value || error.isSet())
        return std::nullopt;
    gsize length = 0;
    const gchar *bytes = secret_value_get(value.get(), &length);
    // The length comes from the value, so zero bytes inside the secret survive. The bytes are
    // copied into the QByteArray before the value is released.
    return QByteArray(bytes, static_cast<qsizetype>(length));
}

bool Keyring::remove(const QString &service, const QString &account)
{
    const auto connection = connect();
    if (!connection)
        return false;
    const Attributes attributes(service, account);
    CallError error;
    // False without an error means there was nothing to delete.
    secret_service_clear_sync(connection.get(), schema(), attributes.table(), nullptr, error.out());
    // The call's boolean is dropped, so a deletion and an empty match both return true.
    return !error.isSet();
}

} // namespace halvane
