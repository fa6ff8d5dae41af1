#pragma once

#include "VoctoKit/base/Error.h"

namespace vocto {

/// Why a speech model could not be used.
class SpeechModelError : public Error {
public:
    using Error::Error;

    static SpeechModelError missing(const QString& path);
    static SpeechModelError notAModel(const QString& path);
    static SpeechModelError damaged(const QString& path);
    static SpeechModelError loadFailed(const QString& path);
};

/// The one ggml file of a speech model.
namespace SpeechModelFile {

/// Whether the file begins like a speech model. Cheap enough for a folder scan.
bool hasModelMagic(const QString& path);

/// Reads the file's table of tensors without loading them, so that a file that stops early, even in its last
/// tensor, is refused instead of running with garbage weights. Throws `SpeechModelError`.
void verify(const QString& path);

} // namespace SpeechModelFile

} // namespace vocto
