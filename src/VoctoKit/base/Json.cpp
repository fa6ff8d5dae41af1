#include "VoctoKit/base/Json.h"

#include "VoctoKit/base/Identifiers.h"

#include <QJsonDocument>

#include <utility>

namespace vocto::json {

namespace {

void expect(bool holds, const QJsonValue& value, const char* kind)
{
    if (!holds)
        throw DecodingError(value.isUndefined() ? "is missing" : QString("is not ") + kind);
}

qint64 readInteger(const QJsonValue& value)
{
    // toInteger answers with its default for a fraction or a number out of range.
    expect(value.toInteger(0) == value.toInteger(1), value, "a whole number");
    return value.toInteger();
}

} // namespace

DecodingError::DecodingError(const QString& problem, const QString& path)
    : Error(QString("The data couldn't be read: %1 %2.").arg(path.isEmpty() ? "it" : '"' + path + '"', problem))
    , m_problem(problem)
    , m_path(path)
{
}

DecodingError DecodingError::under(const QString& key) const
{
    return DecodingError(m_problem, m_path.isEmpty() ? key : key + '.' + m_path);
}

QJsonValue parse(const QByteArray& bytes)
{
    QJsonParseError failure;
    const auto document = QJsonDocument::fromJson(bytes, &failure);
    if (document.isNull())
        throw DecodingError(QString("is not JSON (%1)").arg(failure.errorString()));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QByteArray serialize(const QJsonValue& document)
{
    return (document.isArray() ? QJsonDocument(document.toArray()) : QJsonDocument(document.toObject()))
        .toJson(QJsonDocument::Compact);
}

template <typename T>
T PlainCodec<T>::read(const QJsonValue& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        expect(value.isBool(), value, "true or false");
        return value.toBool();
    } else if constexpr (std::is_integral_v<T>) {
        const auto number = readInteger(value);
        expect(std::in_range<T>(number), value, "in range");
        return static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        expect(value.isDouble(), value, "a number");
        expect(std::abs(value.toDouble()) <= std::numeric_limits<T>::max(), value, "in range");
        return static_cast<T>(value.toDouble());
    } else if constexpr (std::is_same_v<T, QString>) {
        expect(value.isString(), value, "a string");
        return value.toString();
    } else if constexpr (std::is_same_v<T, QUuid>) {
        const auto id = parseUuid(value.toString());
        expect(id.has_value(), value, "a UUID");
        return *id;
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        const auto date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        expect(date.isValid() && date.timeSpec() != Qt::LocalTime, value, "an ISO 8601 date");
        return date;
    } else if constexpr (std::is_same_v<T, QUrl>) {
        const QUrl url(value.toString(), QUrl::StrictMode);
        expect(value.isString() && url.isValid() && !url.isRelative(), value, "an absolute URL");
        return url;
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        expect(value.isObject(), value, "an object");
        return value.toObject();
    } else {
        expect(value.isArray(), value, "an array");
        return value.toArray();
    }
}

template <typename T>
QJsonValue PlainCodec<T>::write(const T& value)
{
    if constexpr (std::is_same_v<T, QUuid>)
        return uuidString(value);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toUTC().toString(Qt::ISODate);
    else if constexpr (std::is_same_v<T, QUrl>)
        return value.toString(QUrl::FullyEncoded);
    else
        return value;
}

template struct PlainCodec<bool>;
template struct PlainCodec<int>;
template struct PlainCodec<qint64>;
template struct PlainCodec<float>;
template struct PlainCodec<double>;
template struct PlainCodec<QString>;
template struct PlainCodec<QUuid>;
template struct PlainCodec<QDateTime>;
template struct PlainCodec<QUrl>;
template struct PlainCodec<QJsonObject>;
template struct PlainCodec<QJsonArray>;

} // namespace vocto::json
