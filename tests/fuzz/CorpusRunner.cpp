#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

QStringList inputsOf(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList inputs;
    const QDir folder(path);
    for (const auto& name : folder.entryList(QDir::Files, QDir::Name))
        inputs.append(folder.filePath(name));
    return inputs;
}

} // namespace

/// Without libFuzzer a target runs the files and folders that it is given once each, as a test of the kept inputs.
int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int index = 1; index < argc; ++index) {
        for (const auto& path : inputsOf(QString::fromLocal8Bit(argv[index]))) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const auto bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no inputs were given\n");
        return 1;
    }
    std::printf("%d inputs ran\n", count);
    return 0;
}
