#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace vocto {

/// The metadata and tensor table at the start of a GGUF language model, read without the engine. The engine trusts
/// the figures it finds there: it divides by the attention heads and sizes its buffers by the layers, the vocabulary
/// and the tensors' shapes before it reads a weight. A model whose figures do not fit together, or whose tensors lie
/// beyond its end, is refused here instead.
namespace GGUFHeader {

/// What is wrong with the model in `file`, as one sentence without a full stop; none when it can be loaded.
std::optional<QString> fault(QIODevice& file);

} // namespace GGUFHeader

} // namespace vocto
