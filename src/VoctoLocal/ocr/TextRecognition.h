#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace vocto {

/// The lines of text in the image, top to bottom, joined by line breaks and trimmed; none when there is no text.
/// Throws Error when the recogniser cannot start. Slow: call it off the main thread.
std::optional<QString> recognizeText(const QImage& image);

/// Tesseract parallelises with OpenMP, and is several times faster on one thread than on many that contend. The
/// limit holds only for the parallel work that the calling thread starts. (The speech and language models run on
/// their engine's own thread pool, which this leaves alone.)
void limitRecognitionToOneThread();

} // namespace vocto
