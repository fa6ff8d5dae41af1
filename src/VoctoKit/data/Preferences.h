#pragma once

#include <QJsonObject>
#include <QObject>

#include <optional>

namespace vocto {

/// One file of typed values, for the main thread. Reads are live, so another process's writes show at once. A value
/// that is missing, damaged or of another type reads as none. A write that fails is logged, and its value is kept in
/// memory until a later write succeeds.
///
/// The types are bool, qint64, quint64, double, QString, QStringList and QByteArray.
class Preferences final : public QObject {
    Q_OBJECT

public:
    explicit Preferences(QString path);

    /// The file of a named suite, and the one for queues, cursors, caches and model choices.
    static QString suitePath(const QString& name);
    static QString standardPath();

    template <typename T>
    std::optional<T> value(const QString& key) const;
    bool contains(const QString& key) const;
    /// The stored whole number; `whenAbsent` when the key is missing, and 0 when it holds anything else.
    qint64 integer(const QString& key, qint64 whenAbsent) const;

    template <typename T>
    void set(const QString& key, const T& value);
    /// None removes the key.
    template <typename T>
    void set(const QString& key, const std::optional<T>& value)
    {
        value ? set<T>(key, *value) : remove(key);
    }
    void remove(const QString& key);

    /// Writes what an earlier failure left unsaved; true when the file holds everything.
    bool synchronize();

Q_SIGNALS:
    /// This process gave the key another value.
    void changed(const QString& key);

private:
    QJsonValue stored(const QString& key) const;
    void store(const QString& key, const QJsonValue& value);
    void reloadIfChanged() const;
    void save();

    QString m_path;
    QJsonObject m_unsaved; ///< null for a removed key
    mutable QJsonObject m_saved;
    mutable std::optional<std::array<qint64, 3>> m_savedVersion;
    mutable bool m_isDamaged = false;
};

} // namespace vocto
