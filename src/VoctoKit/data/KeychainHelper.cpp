#include "VoctoKit/data/KeychainHelper.h"

#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger{"keychain"};

} // namespace

KeychainHelper::KeychainHelper(SecretStore& store)
    : m_store(store)
{
}

Task<> KeychainHelper::load(QStringList keys)
{
    try {
        for (const auto& key : keys) {
            const int edits = m_editCounts.value(key);
            const auto item = co_await m_lifetime.guard(m_store.read(key));
            if (edits != m_editCounts.value(key))
                continue; // what was saved meanwhile is newer
            if (item)
                m_items.insert(key, *item);
            else
                m_items.remove(key);
        }
        setProblem(std::nullopt);
    } catch (const std::exception& error) {
        setProblem(messageOf(error));
    }
}

std::optional<QString> KeychainHelper::read(const QString& key) const
{
    const auto item = m_items.constFind(key);
    return item == m_items.constEnd() ? std::nullopt : std::optional(item->value);
}

void KeychainHelper::save(const QString& key, const QString& value)
{
    ++m_editCounts[key];
    m_items.insert(key, {value});
    detach(writeThrough(m_store.write(key, value)));
}

void KeychainHelper::remove(const QString& key)
{
    ++m_editCounts[key];
    m_items.remove(key);
    detach(writeThrough(m_store.remove(key)));
}

KeychainHelper::Status KeychainHelper::status(const QString& key) const
{
    if (m_items.contains(key) && !m_items.value(key).isLegacy)
        return Status::found;
    return m_problem ? Status::notAvailable : Status::itemNotFound;
}

Task<> KeychainHelper::writeThrough(Task<> operation)
{
    try {
        co_await m_lifetime.guard(std::move(operation));
        setProblem(std::nullopt);
    } catch (const std::exception& error) {
        setProblem(messageOf(error));
    }
}

void KeychainHelper::setProblem(std::optional<QString> problem)
{
    if (problem == m_problem)
        return;
    if (problem)
        logger.warning("The keyring is not available: {}", *problem);
    m_problem = std::move(problem);
    Q_EMIT problemChanged();
}

} // namespace vocto
