#pragma once

#include <QString>

namespace vocto {

/// Cheap structural checks of what a download brought, before it takes the place of a model. A failed check throws
/// `ModelManagerError::verificationFailed` saying what was wrong; a file that cannot be read throws `FileError`.
/// `name` is the file's name as the user knows it: the checks run on the download while it still has a name of its
/// own.
namespace ModelVerification {

/// The folder holds a speech model file.
void verifySpeechModelFolder(const QString& folder);
/// A whole ggml speech model: its magic, and a table of tensors that ends where the file ends.
void verifySpeechModelFile(const QString& path, const QString& name);
/// At least nine tenths of the expected size, and the GGUF magic.
void verifyGGUFFile(const QString& path, const QString& name, qint64 expectedSize);

enum class SpellFile { affix, wordList };
/// Begins like a hunspell file: an affix file with its "SET " line, a word list with its word count.
void verifySpellDictionaryFile(const QString& path, const QString& name, SpellFile kind);

} // namespace ModelVerification

} // namespace vocto
