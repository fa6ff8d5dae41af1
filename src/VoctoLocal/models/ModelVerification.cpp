#include "VoctoLocal/models/ModelVerification.h"

#include "VoctoKit/base/Files.h"
#include "VoctoLocal/cleanup/GGUFHeader.h"
#include "VoctoLocal/models/ModelManagerError.h"
#include "VoctoLocal/models/ModelScan.h"
#include "VoctoLocal/speech/SpeechModelFile.h"
#include "VoctoLocal/spelling/SpellDictionaryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vocto::ModelVerification {

namespace {

constexpr qint64 spellCheckWindow = 256;
constexpr int quotedCharacters = 60;

/// The first bytes of the file; throws when it cannot be opened or read.
QByteArray leadingBytes(const QString& path, qint64 count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("read", path, file.errorString());
    auto bytes = file.read(count);
    if (file.error() != QFile::NoError)
        throw FileError("read", path, file.errorString());
    return bytes;
}

/// The first line, without the spaces and tabs around it. A character cut off by the window is dropped.
QString firstLine(const QByteArray& bytes)
{
    const auto lineEnd = bytes.indexOf('\n');
    const auto line = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    // A byte order mark stays in the text: hunspell would not read the line it precedes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(line);
    if (decoder.hasError())
        text = QString::fromUtf8(line).remove(QChar::ReplacementCharacter);
    const auto isBlank = [](QChar character) {
        return character == '\t' || character.category() == QChar::Separator_Space;
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isWordCount(const QString& line)
{
    static const QRegularExpression number("^[+-]?[0-9]+$");
    if (!number.match(line).hasMatch())
        return false;
    bool fits = false;
    line.toLongLong(&fits);
    return fits;
}

} // namespace

void verifySpeechModelFolder(const QString& folder)
{
    if (!speechModelFile(folder))
        throw ModelManagerError::verificationFailed("Missing the model file in " + QFileInfo(folder).fileName());
}

void verifySpeechModelFile(const QString& path, const QString& name)
{
    if (!SpeechModelFile::hasModelMagic(path)) {
        const auto magic = leadingBytes(path, 4).toHex();
        throw ModelManagerError::verificationFailed(
            QString("Invalid speech model magic bytes: %1 in %2 (expected a ggml model)").arg(magic, name));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("read", path, file.errorString());
    if (const auto fault = SpeechModelFile::fault(file))
        throw ModelManagerError::verificationFailed(fault->detail.isEmpty()
                ? name + " is incomplete or damaged (likely a cut-off download)"
                : QString("%1 cannot be used as a speech model: %2").arg(name, fault->detail));
}

void verifyGGUFFile(const QString& path, const QString& name, qint64 expectedSize)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw FileError("read", name, "No such file or directory");
    const qint64 size = file.size();
    const qint64 minimum = expectedSize - static_cast<qint64>(static_cast<double>(expectedSize) / 10.0);
    if (size < minimum)
        throw ModelManagerError::verificationFailed(
            QString("File size %1 bytes is much smaller than expected %2 (likely a download error or redirect)")
                .arg(size)
                .arg(expectedSize));
    const auto magic = leadingBytes(path, 4);
    if (magic != "GGUF")
        throw ModelManagerError::verificationFailed(
            QString("Invalid GGUF magic bytes: %1 (expected 'GGUF')").arg(QString::fromLatin1(magic.toHex())));
    QFile model(path);
    if (!model.open(QIODevice::ReadOnly))
        throw FileError("read", name, model.errorString());
    if (const auto fault = GGUFHeader::fault(model))
        throw ModelManagerError::verificationFailed(
            QString("%1 cannot be used as a language model: %2").arg(name, *fault));
}

void verifySpellDictionaryFile(const QString& path, const QString& name, SpellFile kind)
{
    QFile file(path);
    const auto bytes = file.open(QIODevice::ReadOnly) ? file.read(spellCheckWindow) : QByteArray();
    if (bytes.isEmpty())
        throw ModelManagerError::verificationFailed("Empty download: " + name);
    const auto line = firstLine(bytes);
    const bool plausible = kind == SpellFile::wordList ? isWordCount(line) : line.startsWith("SET ");
    if (!plausible)
        throw ModelManagerError::verificationFailed(QString("%1 does not look like a Hunspell %2 file (first line: %3)")
                .arg(name, kind == SpellFile::wordList ? ".dic" : ".aff", line.left(quotedCharacters)));
    file.seek(0);
    if (const auto fault = SpellDictionaryFile::fault(
            file, kind == SpellFile::wordList ? SpellDictionaryFile::Kind::wordList : SpellDictionaryFile::Kind::affix))
        throw ModelManagerError::verificationFailed(QString("%1 cannot be used: %2").arg(name, *fault));
}

} // namespace vocto::ModelVerification
