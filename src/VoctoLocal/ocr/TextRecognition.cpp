#include "VoctoLocal/ocr/TextRecognition.h"

#include "VoctoKit/base/Error.h"

#include <QStringList>

#include <tesseract/baseapi.h>

#include <dlfcn.h>

#include <memory>

namespace vocto {
namespace {

/// The languages that the user dictates and reads in.
constexpr auto languages = "eng+ukr";

/// What screens draw at; the recogniser would otherwise guess it from each picture.
constexpr auto screenResolution = "96";

QString lineText(tesseract::ResultIterator& line)
{
    const std::unique_ptr<char[]> text(line.GetUTF8Text(tesseract::RIL_TEXTLINE));
    return text ? QString::fromUtf8(text.get()).trimmed() : QString();
}

} // namespace

std::optional<QString> recognizeText(const QImage& image)
{
    tesseract::TessBaseAPI recogniser;
    if (recogniser.Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) != 0)
        throw Error("The text recogniser could not load its language data.");
    recogniser.SetPageSegMode(tesseract::PSM_AUTO);
    recogniser.SetVariable("user_defined_dpi", screenResolution);
    // Its remarks on the layout go to the standard error otherwise.
    recogniser.SetVariable("debug_file", "/dev/null");
    const auto gray = image.convertToFormat(QImage::Format_Grayscale8);
    recogniser.SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
    if (recogniser.Recognize(nullptr) != 0)
        throw Error("The text recogniser could not read the image.");

    QStringList lines;
    const std::unique_ptr<tesseract::ResultIterator> line(recogniser.GetIterator());
    if (line) {
        do {
            if (auto text = lineText(*line); !text.isEmpty())
                lines << std::move(text);
        } while (line->Next(tesseract::RIL_TEXTLINE));
    }
    auto text = lines.join('\n').trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

void limitRecognitionToOneThread()
{
    // Tesseract asks for its threads by number in each parallel region, which the thread count setting does not
    // override; with no parallel level allowed every region of this thread runs on it alone. Looked up rather than
    // linked: a recogniser built without OpenMP has nothing to limit.
    using SetMaxActiveLevels = void (*)(int);
    if (auto* const setLevels = reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        setLevels(0);
}

} // namespace vocto
