#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

/// The entry point that libFuzzer calls, and that the corpus runner calls for each file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace vocto::fuzz {

/// A fuzzer's bytes as the pieces that a target reads from them, the same way every time for the same bytes.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_bytes(reinterpret_cast<const char*>(data), qsizetype(size))
    {
    }

    const QByteArray& bytes() const { return m_bytes; }
    /// The first byte, which picks what the target does with the rest; 0 for no bytes.
    std::uint8_t choice() const { return m_bytes.isEmpty() ? 0 : std::uint8_t(m_bytes.front()); }
    /// Everything after the first byte.
    QByteArray rest() const { return m_bytes.mid(1); }
    /// The bytes as lines, so that a corpus file reads as what it holds.
    QList<QByteArray> lines() const { return m_bytes.split('\n'); }

    /// UTF-8, with bad sequences replaced; after a leading 0xFE byte, raw UTF-16 code units in little-endian order,
    /// which is the only way to reach lone surrogates.
    static QString text(const QByteArray& bytes)
    {
        if (!bytes.startsWith('\xFE'))
            return QString::fromUtf8(bytes);
        const auto units = bytes.mid(1);
        QString text;
        for (qsizetype index = 0; index + 1 < units.size(); index += 2)
            text.append(QChar(char16_t(std::uint8_t(units[index]) | std::uint8_t(units[index + 1]) << 8)));
        return text;
    }

private:
    QByteArray m_bytes;
};

/// Stops the run with a report when a property of the code under test fails: libFuzzer keeps the input.
void check(bool holds, const char* property);

} // namespace vocto::fuzz
