#include "VoctoKit/data/Preferences.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Constants.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vocto {

namespace {

const Logger logger{"preferences"};

// JSON has no type for bytes: they are stored as {"data": "<base64>"}. An unsigned number is stored by its bits.
template <typename T>
QJsonValue toStored(const T& value)
{
    if constexpr (std::is_same_v<T, QByteArray>)
        return QJsonObject{{"data", QString::fromLatin1(value.toBase64())}};
    else if constexpr (std::is_same_v<T, quint64>)
        return static_cast<qint64>(value);
    else
        return json::toValue(value);
}

template <typename T>
T fromStored(const QJsonValue& value)
{
    if constexpr (std::is_same_v<T, QByteArray>)
        return QByteArray::fromBase64(json::required<QString>(value.toObject(), "data").toLatin1());
    else if constexpr (std::is_same_v<T, quint64>)
        return static_cast<quint64>(json::fromValue<qint64>(value));
    else
        return json::fromValue<T>(value);
}

/// Differs after every write, because each one makes a new file.
std::array<qint64, 3> versionOf(const QString& path)
{
    struct stat status{};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {static_cast<qint64>(status.st_ino), status.st_size,
        status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

/// Keeps other processes from writing between our read and our write.
auto lockDirectory(const QString& directory)
{
    files::createDirectory(directory);
    const int descriptor = open(QFile::encodeName(directory).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw FileError("open", directory, qt_error_string(errno));
    flock(descriptor, LOCK_EX);
    return qScopeGuard([descriptor] { close(descriptor); });
}

} // namespace

Preferences::Preferences(QString path)
    : m_path(std::move(path))
{
}

QString Preferences::suitePath(const QString& name)
{
    return files::configHome() + "/Vocto/" + name + ".json";
}

QString Preferences::standardPath()
{
    return suitePath(VoctoConstants::bundleID);
}

template <typename T>
std::optional<T> Preferences::value(const QString& key) const
{
    const auto found = stored(key);
    if (found.isNull())
        return std::nullopt;
    try {
        return fromStored<T>(found);
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

bool Preferences::contains(const QString& key) const
{
    return !stored(key).isNull();
}

qint64 Preferences::integer(const QString& key, qint64 whenAbsent) const
{
    return contains(key) ? value<qint64>(key).value_or(0) : whenAbsent;
}

template <typename T>
void Preferences::set(const QString& key, const T& value)
{
    store(key, toStored(value));
}

void Preferences::remove(const QString& key)
{
    store(key, QJsonValue::Null);
}

bool Preferences::synchronize()
{
    try {
        if (!m_unsaved.isEmpty())
            save();
    } catch (const FileError& error) {
        logger.error("{}", error);
    }
    return m_unsaved.isEmpty();
}

QJsonValue Preferences::stored(const QString& key) const
{
    reloadIfChanged();
    const auto found = m_unsaved.contains(key) ? m_unsaved.value(key) : m_saved.value(key);
    return found.isUndefined() ? QJsonValue::Null : found;
}

void Preferences::store(const QString& key, const QJsonValue& value)
{
    if (stored(key) == value)
        return;
    m_unsaved.insert(key, value);
    synchronize();
    Q_EMIT changed(key);
}

void Preferences::reloadIfChanged() const
{
    const auto version = versionOf(m_path);
    if (m_savedVersion == version)
        return;
    const auto values = json::tryDecode<QJsonObject>(files::read(m_path).value_or(QByteArray()));
    m_isDamaged = !values && QFileInfo(m_path).isFile();
    if (m_isDamaged)
        logger.error("{} cannot be read; its settings have their defaults", m_path);
    m_saved = values.value_or(QJsonObject());
    m_savedVersion = version;
}

void Preferences::save()
{
    const auto lock = lockDirectory(QFileInfo(m_path).absolutePath());
    m_savedVersion.reset();
    reloadIfChanged();
    if (m_isDamaged)
        files::move(m_path, m_path + ".damaged");

    auto values = m_saved;
    for (auto change = m_unsaved.constBegin(); change != m_unsaved.constEnd(); ++change)
        values.insert(change.key(), change.value().isNull() ? QJsonValue::Undefined : QJsonValue(change.value()));
    files::writeAtomically(m_path, QJsonDocument(values).toJson());
    m_saved = values;
    m_savedVersion = versionOf(m_path);
    m_unsaved = {};
}

#define VOCTO_PREFERENCE_TYPE(Type)                                                                                    \
    template std::optional<Type> Preferences::value(const QString&) const;                                             \
    template void Preferences::set(const QString&, const Type&);
VOCTO_PREFERENCE_TYPE(bool)
VOCTO_PREFERENCE_TYPE(qint64)
VOCTO_PREFERENCE_TYPE(quint64)
VOCTO_PREFERENCE_TYPE(double)
VOCTO_PREFERENCE_TYPE(QString)
VOCTO_PREFERENCE_TYPE(QStringList)
VOCTO_PREFERENCE_TYPE(QByteArray)

} // namespace vocto
