#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// One entry of the service's tone list.
struct ToneDefinition {
    QString id;
    QString name;
    QString description;
    QMap<QString, QString> localizedNames;
    QMap<QString, QString> localizedDescriptions;

    /// The entry for the language of the default locale, else the plain one.
    QString localizedName() const;
    QString localizedDescription() const;

    bool operator==(const ToneDefinition&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"id", &ToneDefinition::id},
            json::Field{"name", &ToneDefinition::name},
            json::Field{"description", &ToneDefinition::description},
            json::Field{"localizedNames", &ToneDefinition::localizedNames},
            json::Field{"localizedDescriptions", &ToneDefinition::localizedDescriptions},
        };
    }
};

struct TonesResponse {
    std::vector<ToneDefinition> tones;

    static constexpr auto jsonFields() { return std::tuple{json::Field{"tones", &TonesResponse::tones}}; }
};

} // namespace vocto
