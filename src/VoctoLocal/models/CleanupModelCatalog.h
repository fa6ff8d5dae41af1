#pragma once

#include "VoctoLocal/models/ModelRecords.h"

#include <vector>

namespace vocto {

/// The language models that can be downloaded for cleaning up and rewriting dictations on this machine, each one
/// 4-bit GGUF file. The list is built in.
namespace CleanupModelCatalog {

/// In the order of the models page, each address on the model hub at `hub`.
std::vector<CleanupModelInfo> models(const QUrl& hub);

} // namespace CleanupModelCatalog

} // namespace vocto
