#pragma once

#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/RawValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <tuple>
#include <vector>

/// Strict JSON. A record names its members once, for both directions:
///
///     static constexpr auto jsonFields() { return std::tuple{json::Field{"raw_text", &Answer::rawText}, ...}; }
///
/// A std::optional member may be missing or null and is left out when absent. Any other member is required.
/// Unknown keys are ignored.
namespace vocto::json {

class DecodingError : public Error {
public:
    explicit DecodingError(const QString& problem, const QString& path = {});
    /// The same failure, seen from the object or array that holds the value.
    DecodingError under(const QString& key) const;

private:
    QString m_problem;
    QString m_path;
};

template <typename Record, typename Member>
struct Field {
    const char* key;
    Member Record::* member;
};
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

/// Specialise with `read` and `write` for a type that is not a plain record.
template <typename T>
struct Codec;

template <typename T>
T fromValue(const QJsonValue& value)
{
    return Codec<T>::read(value);
}

template <typename T>
QJsonValue toValue(const T& value)
{
    return Codec<T>::write(value);
}

/// Reads a value that was found under `key`, so that a failure names the key.
template <typename T>
T fromValue(const QJsonValue& value, const QString& key)
{
    try {
        return fromValue<T>(value);
    } catch (const DecodingError& error) {
        throw error.under(key);
    }
}

template <typename T>
T required(const QJsonObject& object, const QString& key)
{
    return fromValue<T>(object.value(key), key);
}

template <typename T>
std::optional<T> optional(const QJsonObject& object, const QString& key)
{
    return required<std::optional<T>>(object, key);
}

/// A document: an object or an array, in valid UTF-8.
QJsonValue parse(const QByteArray& bytes);
QByteArray serialize(const QJsonValue& document);

template <typename T>
T decode(const QByteArray& bytes)
{
    return fromValue<T>(parse(bytes));
}

template <typename T>
std::optional<T> tryDecode(const QByteArray& bytes)
{
    try {
        return decode<T>(bytes);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

template <typename T>
QByteArray encode(const T& value)
{
    return serialize(toValue(value));
}

template <typename T>
struct PlainCodec {
    static T read(const QJsonValue& value);
    static QJsonValue write(const T& value);
};

template <typename T, typename... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

/// Dates are ISO 8601 with a zone; identifiers are written in upper case; addresses must be absolute.
template <OneOf<bool, int, qint64, float, double, QString, QUuid, QDateTime, QUrl, QJsonObject, QJsonArray> T>
struct Codec<T> : PlainCodec<T> {};

template <HasRawValues Enum>
struct Codec<Enum> {
    static Enum read(const QJsonValue& value)
    {
        if (const auto result = fromRawValue<Enum>(fromValue<QString>(value)))
            return *result;
        throw DecodingError("is not one of the known names");
    }
    static QJsonValue write(Enum value) { return rawValue(value); }
};

template <typename T>
struct Codec<std::optional<T>> {
    static std::optional<T> read(const QJsonValue& value)
    {
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return fromValue<T>(value);
    }
    static QJsonValue write(const std::optional<T>& value)
    {
        return value ? toValue(*value) : QJsonValue(QJsonValue::Undefined);
    }
};

template <typename List>
struct ListCodec {
    static List read(const QJsonValue& value)
    {
        List list;
        for (const auto& element : fromValue<QJsonArray>(value))
            list.push_back(fromValue<typename List::value_type>(element, QString::number(list.size())));
        return list;
    }
    static QJsonValue write(const List& list)
    {
        QJsonArray array;
        for (const auto& element : list)
            array.append(toValue(element));
        return array;
    }
};

template <typename T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};

template <typename T>
struct Codec<QList<T>> : ListCodec<QList<T>> {};

template <typename T>
struct Codec<QMap<QString, T>> {
    static QMap<QString, T> read(const QJsonValue& value)
    {
        const auto object = fromValue<QJsonObject>(value);
        QMap<QString, T> map;
        for (auto member = object.begin(); member != object.end(); ++member)
            map.insert(member.key(), fromValue<T>(member.value(), member.key()));
        return map;
    }
    static QJsonValue write(const QMap<QString, T>& map)
    {
        QJsonObject object;
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            object.insert(entry.key(), toValue(entry.value()));
        return object;
    }
};

template <typename Record>
    requires requires { Record::jsonFields(); }
struct Codec<Record> {
    static Record read(const QJsonValue& value)
    {
        const auto object = fromValue<QJsonObject>(value);
        Record record{};
        const auto readField = [&]<typename Member>(const Field<Record, Member>& field) {
            record.*field.member = required<Member>(object, field.key);
        };
        std::apply([&](const auto&... fields) { (readField(fields), ...); }, Record::jsonFields());
        return record;
    }
    static QJsonValue write(const Record& record)
    {
        QJsonObject object;
        std::apply(
            [&](const auto&... fields) { (object.insert(QString(fields.key), toValue(record.*fields.member)), ...); },
            Record::jsonFields());
        return object;
    }
};

} // namespace vocto::json
