#pragma once

#include "VoctoKit/base/Error.h"

namespace vocto {

/// The model store's own failures. Failures of the network and the disk keep their own types.
class ModelManagerError : public Error {
public:
    enum class Case { verificationFailed, modelNotDownloaded };

    /// "Model verification failed: " and what was wrong with the download.
    static ModelManagerError verificationFailed(const QString& message);
    static ModelManagerError modelNotDownloaded();

    Case kind() const { return m_kind; }

private:
    ModelManagerError(Case kind, const QString& message)
        : Error(message)
        , m_kind(kind)
    {
    }

    Case m_kind;
};

} // namespace vocto
