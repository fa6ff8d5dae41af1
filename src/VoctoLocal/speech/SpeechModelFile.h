#pragma once

#include "VoctoKit/base/Error.h"

#include <optional>

class QIODevice;

namespace vocto {

/// Why a speech model could not be used.
class SpeechModelError : public Error {
public:
    using Error::Error;

    /// Whether the file is whole but its figures are such that no engine can use it, so that keeping it would only
    /// fail again. A file cut short stays for the user to delete, as its message says.
    bool isUnusableFile() const { return m_isUnusableFile; }

    static SpeechModelError missing(const QString& path);
    static SpeechModelError notAModel(const QString& path);
    static SpeechModelError damaged(const QString& path);
    static SpeechModelError implausible(const QString& path, const QString& fault);
    static SpeechModelError loadFailed(const QString& path);

private:
    static SpeechModelError unusable(const QString& message);

    bool m_isUnusableFile = false;
};

/// The one ggml file of a speech model.
namespace SpeechModelFile {

/// Whether the file begins like a speech model. Cheap enough for a folder scan.
bool hasModelMagic(const QString& path);

/// Reads the file's header and table of tensors without loading them, so that a file that stops early, even in its
/// last tensor, is refused instead of running with garbage weights, and one whose figures the engine would divide by
/// or size its buffers from is refused unless they fit the tensors that the file holds. Throws `SpeechModelError`.
void verify(const QString& path);

/// What is wrong with a speech model: a file cut short or garbled has no detail; one whose figures do not fit
/// together says which.
struct Fault {
    QString detail;
};
/// The same reading, of any device: none when the model can be loaded.
std::optional<Fault> fault(QIODevice& file);

} // namespace SpeechModelFile

} // namespace vocto
