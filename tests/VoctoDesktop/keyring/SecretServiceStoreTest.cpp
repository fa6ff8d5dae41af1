#include "VoctoDesktop/keyring/SecretServiceStore.h"
#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "support/Programs.h"
#include "support/Testing.h"

#include <libsecret/secret.h>

namespace vocto {
namespace {

/// Another program's use of the keyring, through the desktop's own tool.
QByteArray secretTool(const QStringList& arguments, const QByteArray& input = {})
{
    const auto tool = runProgram("secret-tool", arguments, input);
    if (tool.exitCode < 0)
        throw Error("secret-tool failed");
    return tool.output;
}

class SecretServiceStoreOnDesktop : public testing::Test {
protected:
    /// The keyring replaces any item whose attributes include the new one's: store the one with fewer first.
    /// Through the library rather than secret-tool, which refuses a secret that is not UTF-8 from libsecret 0.21 on.
    void storeForeign(const QStringList& attributes, const QByteArray& secret)
    {
        GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
        for (qsizetype index = 0; index + 1 < attributes.size(); index += 2)
            g_hash_table_insert(table, g_strdup(attributes[index].toUtf8().constData()),
                g_strdup(attributes[index + 1].toUtf8().constData()));
        SecretValue* value = secret_value_new(secret.constData(), secret.size(), "text/plain");
        GError* failure = nullptr;
        const bool stored = secret_service_store_sync(
            nullptr, nullptr, table, SECRET_COLLECTION_DEFAULT, "other", value, nullptr, &failure);
        secret_value_unref(value);
        g_hash_table_unref(table);
        const QString reason = failure != nullptr ? QString::fromUtf8(failure->message) : QString();
        g_clear_error(&failure);
        ASSERT_TRUE(stored) << reason.toStdString();
    }
    int itemCount() { return secretTool({"search", "--all", "account", account}).count("[/"); }

    SecretServiceStore store;
    QString account = "test-" + uuidString(QUuid::createUuid());
};

TEST_F(SecretServiceStoreOnDesktop, KeepsOneItemPerAccountUnderOurService)
{
    EXPECT_EQ(await(store.read(account)), std::nullopt);
    await(store.write(account, QString::fromUtf8("first")));
    await(store.write(account, QString::fromUtf8("токен")));
    const auto item = await(store.read(account));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->value, QString::fromUtf8("токен"));
    EXPECT_FALSE(item->isLegacy);
    EXPECT_EQ(itemCount(), 1);
    EXPECT_EQ(secretTool({"lookup", "service", "com.marden.vocto", "account", account}), "токен");

    await(store.remove(account));
    EXPECT_EQ(await(store.read(account)), std::nullopt);
    EXPECT_EQ(itemCount(), 0);
}

TEST_F(SecretServiceStoreOnDesktop, ReadsAnItemWithoutServiceButNeverAnotherServicesSecret)
{
    storeForeign({"service", "org.example.mail", "account", account}, "someone else's");
    EXPECT_EQ(await(store.read(account)), std::nullopt);
    await(store.remove(account));

    storeForeign({"account", account}, "legacy");
    storeForeign({"service", "org.example.mail", "account", account}, "someone else's");
    EXPECT_EQ(itemCount(), 2);
    const auto legacy = await(store.read(account));
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->value, "legacy");
    EXPECT_TRUE(legacy->isLegacy);

    await(store.write(account, "current"));
    EXPECT_EQ(await(store.read(account))->value, "current");
}

TEST_F(SecretServiceStoreOnDesktop, RemovingAnAccountRemovesItsLegacyItemsAndNothingElse)
{
    storeForeign({"account", account}, "legacy");
    storeForeign({"service", "org.example.mail", "account", account}, "someone else's");
    await(store.write(account, "current"));
    EXPECT_EQ(itemCount(), 3);
    await(store.remove(account));
    EXPECT_EQ(await(store.read(account)), std::nullopt); // a signed-out session stays signed out
    EXPECT_EQ(secretTool({"lookup", "service", "org.example.mail", "account", account}), "someone else's");
}

TEST_F(SecretServiceStoreOnDesktop, ASecretThatIsNotUtf8ReadsAsNone)
{
    storeForeign({"service", "com.marden.vocto", "account", account}, "caf\xc3");
    EXPECT_EQ(await(store.read(account)), std::nullopt);
    await(store.remove(account));
    storeForeign({"account", account}, "legacy");
    storeForeign({"service", "com.marden.vocto", "account", account}, "caf\xc3");
    EXPECT_EQ(itemCount(), 2);
    EXPECT_EQ(await(store.read(account))->value, "legacy");
}

TEST_F(SecretServiceStoreOnDesktop, TheKeychainLoadsAndWritesThrough)
{
    storeForeign({"account", account}, "legacy");
    KeychainHelper keychain(store);
    await(keychain.load({account}));
    EXPECT_EQ(keychain.read(account), "legacy");
    EXPECT_EQ(keychain.status(account), KeychainHelper::Status::itemNotFound);

    keychain.save(account, "session");
    await(store.flush());
    EXPECT_EQ(keychain.status(account), KeychainHelper::Status::found);
    KeychainHelper restarted(store);
    await(restarted.load({account}));
    EXPECT_EQ(restarted.read(account), "session");
    restarted.remove(account);
    await(store.flush());
    EXPECT_EQ(itemCount(), 0);
    EXPECT_EQ(restarted.problem(), std::nullopt);
}

TEST(SecretServiceStore, WithoutAKeyringSecretsLiveInMemoryAndTheProblemIsTold)
{
    if (qEnvironmentVariableIsSet("DESKTOP_DIR"))
        GTEST_SKIP() << "this run has a desktop, and with it a keyring";
    SecretServiceStore store;
    KeychainHelper keychain(store);
    const LogCapture log;
    await(keychain.load({"vocto_session_token"}));
    ASSERT_TRUE(keychain.problem());
    keychain.save("vocto_session_token", "secret-value");
    await(store.flush());
    EXPECT_EQ(keychain.read("vocto_session_token"), "secret-value");
    EXPECT_EQ(keychain.status("vocto_other"), KeychainHelper::Status::notAvailable);
    EXPECT_THROW(await(store.read("vocto_session_token")), Error);
    EXPECT_THAT(log.text(), testing::Not(HasText("secret-value")));
}

} // namespace
} // namespace vocto
