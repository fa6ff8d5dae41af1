#include "support/Models.h"

#include <QtEndian>

#include "support/Programs.h"

#include <gtest/gtest.h>

#include <map>

namespace vocto {

namespace {

constexpr int hubUnreachable = 2;

struct Fetched {
    QString path;
    int status = 0;
    QString errors;
};

Fetched fetch(const QString& repository)
{
    static std::map<QString, Fetched> fetched; // one download a test program, whatever its tests ask
    if (const auto found = fetched.find(repository); found != fetched.end())
        return found->second;
    const auto run = runProgram(VOCTO_SOURCE_DIR "/scripts/fetch-model", {repository});
    Fetched result{QString::fromUtf8(run.output).trimmed(), run.exitCode, QString::fromUtf8(run.errors).right(2000)};
    fetched.emplace(repository, result);
    return result;
}

} // namespace

QString requireModel(const QString& repository)
{
    const auto fetched = fetch(repository);
    if (fetched.status == 0 && !fetched.path.isEmpty())
        return fetched.path;
    const auto inCi = qgetenv("CI") == "true";
    if (fetched.status == hubUnreachable && !(inCi && repository == speechModel)) {
        [&] {
            GTEST_SKIP() << testing::UnitTest::GetInstance()->current_test_info()->name() << " needs "
                         << repository.toStdString() << ", and the model hub cannot be reached";
        }();
        return {};
    }
    ADD_FAILURE() << "scripts/fetch-model " << repository.toStdString() << " failed with status " << fetched.status
                  << ":\n"
                  << fetched.errors.toStdString();
    return {};
}

QByteArray tinyLanguageModelHead()
{
    QByteArray bytes("GGUF");
    const auto number = [&]<typename Value>(Value value) {
        const auto little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    const auto text = [&](const QByteArray& value) {
        number(quint64(value.size()));
        bytes.append(value);
    };
    constexpr quint32 u32 = 4, string = 8, array = 9, f32 = 0;
    number(quint32(3));
    number(quint64(1));
    number(quint64(8));
    text("general.architecture");
    number(string);
    text("llama");
    for (const auto& [key, value] :
        {std::pair{"llama.block_count", 1}, {"llama.embedding_length", 4}, {"llama.attention.head_count", 2},
            {"llama.attention.head_count_kv", 1}, {"llama.context_length", 16}, {"tokenizer.ggml.bos_token_id", 1}}) {
        text(key);
        number(u32);
        number(quint32(value));
    }
    text("tokenizer.ggml.tokens");
    number(array);
    number(string);
    number(quint64(2));
    text("a");
    text("b");
    text("token_embd.weight");
    number(quint32(2));
    number(qint64(4));
    number(qint64(2));
    number(f32);
    number(quint64(0));
    bytes.append((32 - bytes.size() % 32) % 32, '\0');
    return bytes;
}

} // namespace vocto
