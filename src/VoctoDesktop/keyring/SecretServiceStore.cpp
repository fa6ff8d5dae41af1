#include "VoctoDesktop/keyring/SecretServiceStore.h"

#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/Constants.h"

#include <libsecret/secret.h>

namespace vocto {

namespace {

template <typename T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

using Attributes = Owned<GHashTable, g_hash_table_unref>;
using KeyringItem = Owned<SecretItem, g_object_unref>;

/// Calls a libsecret function, whose last two parameters are always a cancellable and an error.
auto checked(auto function, auto... arguments)
{
    GError* failure = nullptr;
    const auto result = function(arguments..., nullptr, &failure);
    if (const Owned<GError, g_error_free> owned{failure})
        throw Error(QString::fromUtf8(failure->message));
    return result;
}

Attributes attributes(std::initializer_list<std::pair<const char*, QString>> entries)
{
    Attributes table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    for (const auto& [name, value] : entries)
        g_hash_table_insert(table.get(), g_strdup(name), g_strdup(value.toUtf8().constData()));
    return table;
}

std::optional<QString> serviceOf(const KeyringItem& item)
{
    const Attributes table(secret_item_get_attributes(item.get()));
    const auto* service = static_cast<const char*>(g_hash_table_lookup(table.get(), "service"));
    return service ? std::optional<QString>(service) : std::nullopt;
}

void unlock(const KeyringItem& item)
{
    if (!secret_item_get_locked(item.get()))
        return;
    GList single{item.get(), nullptr, nullptr};
    const auto unlockAll = [](GList* items, GCancellable* cancellable, GError** failure) {
        return secret_service_unlock_sync(nullptr, items, cancellable, nullptr, failure);
    };
    if (checked(unlockAll, &single) < 1)
        throw Error("The keyring is locked.");
}

/// Our items of the account, then the legacy ones, unlocked. Another service's secret is never fetched.
std::vector<KeyringItem> itemsOf(const QString& account)
{
    auto* found = checked(
        secret_service_search_sync, nullptr, nullptr, attributes({{"account", account}}).get(), SECRET_SEARCH_ALL);
    std::vector<KeyringItem> items;
    for (auto* link = found; link; link = link->next)
        items.emplace_back(SECRET_ITEM(link->data));
    g_list_free(found);

    std::erase_if(items, [](const auto& item) {
        return serviceOf(item).value_or(VoctoConstants::bundleID) != VoctoConstants::bundleID;
    });
    std::ranges::stable_partition(items, [](const auto& item) { return serviceOf(item).has_value(); });
    std::ranges::for_each(items, unlock);
    return items;
}

std::optional<QString> textOf(const KeyringItem& item)
{
    checked(secret_item_load_secret_sync, item.get());
    const Owned<SecretValue, secret_value_unref> value(secret_item_get_secret(item.get()));
    gsize size = 0;
    const auto* bytes = value ? secret_value_get(value.get(), &size) : nullptr;
    return bytes ? text::fromUtf8(QByteArray(bytes, static_cast<qsizetype>(size))) : std::nullopt;
}

} // namespace

Task<std::optional<SecretStore::Item>> SecretServiceStore::read(QString account)
{
    return m_worker.run([account]() -> std::optional<Item> {
        for (const auto& item : itemsOf(account)) {
            if (const auto value = textOf(item))
                return Item{*value, !serviceOf(item)};
        }
        return std::nullopt;
    });
}

Task<> SecretServiceStore::write(QString account, QString value)
{
    return m_worker.run([account, bytes = value.toUtf8()] {
        const Owned<SecretValue, secret_value_unref> secret(
            secret_value_new(bytes.constData(), bytes.size(), "text/plain"));
        const auto label = QString("Vocto (%1)").arg(account).toUtf8();
        const auto identity = attributes({{"service", VoctoConstants::bundleID}, {"account", account}});
        if (!checked(secret_service_store_sync, nullptr, nullptr, identity.get(), SECRET_COLLECTION_DEFAULT,
                label.constData(), secret.get()))
            throw Error("The keyring is locked.");
    });
}

Task<> SecretServiceStore::remove(QString account)
{
    return m_worker.run([account] {
        for (const auto& item : itemsOf(account))
            checked(secret_item_delete_sync, item.get());
    });
}

Task<> SecretServiceStore::flush()
{
    return m_worker.run([] {});
}

} // namespace vocto
