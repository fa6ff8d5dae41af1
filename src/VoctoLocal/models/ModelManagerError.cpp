#include "VoctoLocal/models/ModelManagerError.h"

namespace vocto {

ModelManagerError ModelManagerError::verificationFailed(const QString& message)
{
    return {Case::verificationFailed, "Model verification failed: " + message};
}

ModelManagerError ModelManagerError::modelNotDownloaded()
{
    return {Case::modelNotDownloaded, "Model not downloaded"};
}

} // namespace vocto
