#include "support/Models.h"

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

} // namespace vocto
