#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/data/StorageLocation.h"
#include "support/Testing.h"

#include <QSet>

#include <random>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vocto {
namespace {

/// A child process that runs `write` with a pipe to report on, until it is killed.
class Writer {
public:
    explicit Writer(const std::function<void(int report)>& write)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(ends[0]);
            try {
                write(ends[1]);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        close(ends[1]);
        m_report = ends[0];
    }
    ~Writer()
    {
        if (m_pid > 0)
            kill();
        close(m_report);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// The next reported line; none once the child is gone.
    std::optional<QByteArray> nextLine()
    {
        while (!m_buffer.contains('\n')) {
            char bytes[4096];
            const auto count = read(m_report, bytes, sizeof bytes);
            if (count <= 0)
                return std::nullopt;
            m_buffer.append(bytes, count);
        }
        const auto end = m_buffer.indexOf('\n');
        auto line = m_buffer.first(end);
        m_buffer.remove(0, end + 1);
        return line;
    }

    /// Kills the child without warning; gives whether it was still writing then.
    bool kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(std::exchange(m_pid, 0), &status, 0);
        return WIFSIGNALED(status);
    }

    static void report(int pipe, const QByteArray& line)
    {
        const auto text = line + '\n';
        if (write(pipe, text.constData(), text.size()) != text.size())
            _exit(3);
    }

private:
    pid_t m_pid = 0;
    int m_report = -1;
    QByteArray m_buffer;
};

/// Kills a writer after a random number of reports, then a random short spin more, so that it dies anywhere.
class KilledWriter : public testing::Test {
protected:
    void SetUp() override { SCOPED_TRACE(seed); }

    QStringList killAtRandom(int mostSaves, const std::function<void(int report)>& write)
    {
        Writer writer(write);
        QStringList reported;
        const auto saves = std::uniform_int_distribution(0, mostSaves)(random);
        while (reported.size() < saves) {
            const auto line = writer.nextLine();
            if (!line)
                throw std::runtime_error("the writer failed");
            reported.append(QString::fromUtf8(*line));
        }
        for (auto spin = std::uniform_int_distribution(0, 200'000)(random); spin > 0; --spin)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        EXPECT_TRUE(writer.kill()) << "the writer ended before it was killed";
        while (const auto line = writer.nextLine())
            reported.append(QString::fromUtf8(*line));
        return reported;
    }

    const unsigned seed = std::random_device()();
    std::mt19937 random{seed};
    QTemporaryDir base;
};

TEST_F(KilledWriter, LeavesAnIntactStoreWithEverySaveThatReturned)
{
    QSet<QString> saved;
    for (int round = 0; round < 25; ++round) {
        const auto reported = killAtRandom(60, [&](int report) {
            auto container = ModelContainer::open(base.path());
            DictionaryStore dictionary(container.mainContext());
            for (int save = 0;; ++save) {
                // Some saves are one entry, some a batch that must arrive whole.
                std::vector<DictionaryEntry> entries(save % 3 == 0 ? 3 : 1);
                for (auto& entry : entries)
                    entry.text = QString("round %1 save %2 ").arg(round).arg(save) + QString(save % 50, 'x');
                dictionary.transaction([&] {
                    for (const auto& entry : entries)
                        dictionary.insert(entry);
                });
                QByteArray ids;
                for (const auto& entry : entries)
                    ids += uuidString(entry.id).toUtf8() + ' ';
                Writer::report(report, ids.trimmed());
            }
        });
        for (const auto& line : reported) {
            for (const auto& id : line.split(' '))
                saved.insert(id);
        }
        // Killed before its first save returned, the writer may have left no store or one without its tables yet;
        // the next round's writer opens what it left, as the next start would.
        if (saved.isEmpty())
            continue;

        const Database store(StorageLocation::storeURL(base.path()), Database::Access::readOnly);
        const auto check = store.select([](const Statement& row) { return row.text(0); }, "PRAGMA integrity_check");
        ASSERT_EQ(check, std::vector<QString>{"ok"}) << "round " << round;
        const auto stored =
            store.select([](const Statement& row) { return row.text(0); }, "SELECT ZID FROM ZDICTIONARYENTRY");
        const QSet<QString> present(stored.begin(), stored.end());
        ASSERT_TRUE(present.contains(saved)) << "round " << round << ": " << (saved - present).size() << " saves lost";
    }
    EXPECT_GT(saved.size(), 25);
}

TEST_F(KilledWriter, LeavesPreferencesThatHoldTheLastValueThatWasSet)
{
    const auto path = base.filePath("suite.json");
    for (int round = 0; round < 25; ++round) {
        // Each write waits for the disk, so fewer of them.
        const auto reported = killAtRandom(8, [&](int report) {
            Preferences preferences(path);
            for (qint64 value = 1;; ++value) {
                preferences.set("counter", value);
                preferences.set("padding", QString(value % 97 * 50, 'p'));
                Writer::report(report, QByteArray::number(value));
            }
        });
        if (reported.isEmpty() && !QFile::exists(path))
            continue; // killed before its first write
        const Preferences preferences(path);
        const auto counter = preferences.value<qint64>("counter");
        ASSERT_TRUE(counter.has_value()) << "round " << round << ": the file cannot be read";
        if (!reported.isEmpty()) {
            const auto last = reported.last().toLongLong();
            EXPECT_TRUE(*counter == last || *counter == last + 1) << "round " << round << ": " << *counter;
        }
    }
}

} // namespace
} // namespace vocto
