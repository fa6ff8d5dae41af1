#pragma once

#include <QString>

#include <optional>

namespace vocto {

/// The folder that the programs of one app group share. There may be none.
class SharedContainer {
public:
    SharedContainer() = default;
    /// Creates the folder and an empty result file in it where they are missing.
    explicit SharedContainer(const QString& groupID);

    const std::optional<QString>& url() const { return m_url; }
    std::optional<QString> resultFile() const;

    // Short texts for diagnosing a companion that sees no results.
    QString resultFileDiagnostics() const;
    QString listing() const;

private:
    std::optional<QString> m_url;
};

} // namespace vocto
