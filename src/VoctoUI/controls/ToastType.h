#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace vocto::ui {

/// A transient notice: a success or an error, with the text to show. A default one is no notice.
class ToastType {
    Q_GADGET
    QML_VALUE_TYPE(toast)

    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(bool isError READ isError)

public:
    enum class Kind { success, error };
    Q_ENUM(Kind)

    static ToastType success(QString message) { return {true, Kind::success, std::move(message)}; }
    static ToastType error(QString message) { return {true, Kind::error, std::move(message)}; }

    bool isError() const { return kind == Kind::error; }
    bool operator==(const ToastType&) const = default;

    bool present = false;
    Kind kind = Kind::success;
    QString message;
};

} // namespace vocto::ui
