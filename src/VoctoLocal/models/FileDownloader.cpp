#include "VoctoLocal/models/FileDownloader.h"

#include "VoctoKit/data/ResourceBundle.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace vocto {

namespace {

/// The most of a body that waits in memory: the network stops reading while the disk catches up.
constexpr qint64 bufferBytes = 1024 * 1024;
constexpr qint64 chunkBytes = 256 * 1024;
/// Progress reports per download at most, so that a large model does not flood the main thread.
constexpr qint64 reportSteps = 1000;

QString nameOf(const QUrl& url)
{
    const auto name = url.fileName();
    return name.isEmpty() ? url.toString() : name;
}

std::exception_ptr failure(DownloadError::Reason reason, const QString& message)
{
    return std::make_exception_ptr(DownloadError(reason, message));
}

/// What the server's refusal of a download means, in the user's words.
std::exception_ptr refusal(int status, const QString& name)
{
    QString message;
    if (status == 401 || status == 403)
        message = ResourceBundle::localized("The server does not let this computer download %1 (HTTP %2).");
    else if (status == 404 || status == 410)
        message = ResourceBundle::localized("%1 is not on the server (HTTP %2).");
    else if (status == 429 || status >= 500)
        message = ResourceBundle::localized("The server cannot hand out %1 just now (HTTP %2). Try again later.");
    else
        message = ResourceBundle::localized("The server refused the download of %1 (HTTP %2).");
    return failure(DownloadError::Reason::refused, message.arg(name).arg(status));
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

/// Lives on the downloader's thread, with the network manager and every transfer.
class FileDownloader::Worker final : public QObject {
    Q_OBJECT

public:
    using Report = std::function<void(double)>;
    using Finish = std::function<void(std::exception_ptr)>;
    using Command = std::function<void(Worker&)>;

    explicit Worker(std::chrono::milliseconds idleLimit)
        : m_idleLimit(idleLimit)
    {
    }

    /// Any thread. Commands travel under a lock of the standard library, which the thread checker sees, and the
    /// wake-up carries nothing of ours.
    void submit(Command command)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_commands.push_back(std::move(command));
        }
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
    }

    Q_INVOKABLE void drain()
    {
        std::deque<Command> commands;
        {
            const std::lock_guard lock(m_mutex);
            commands.swap(m_commands);
        }
        for (auto& command : commands)
            command(*this);
    }

    void start(const QString& key, const QUrl& url, const QString& path, qint64 largest, Report report, Finish finish)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->key = key;
        transfer->largest = largest;
        transfer->name = nameOf(url);
        transfer->file.setFileName(path);
        transfer->report = std::move(report);
        transfer->finish = std::move(finish);
        // Unbuffered: the chunks are large already, and a failed write then still knows its reason.
        if (!transfer->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
            || !transfer->file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            transfer->failure = failure(DownloadError::Reason::diskFailed,
                QString("Could not save %1: %2").arg(transfer->name, transfer->file.errorString()));
            complete(std::move(transfer));
            return;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(static_cast<int>(m_idleLimit.count()));
        // One file per request gains nothing from HTTP/2, and the read buffer's limit, which keeps memory flat
        // however fast the network, was measured over HTTP/1.1.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // The body as it is sent, so that its length can be checked against what the server announced.
        request.setRawHeader("Accept-Encoding", "identity");
        auto* reply = network().get(request);
        reply->setReadBufferSize(bufferBytes);
        transfer->reply = reply;
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { receive(*m_transfers.at(reply)); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            auto transfer = std::move(m_transfers.extract(reply).mapped());
            complete(std::move(transfer));
        });
        m_transfers.emplace(reply, std::move(transfer));
    }

    void cancel(const QString& key)
    {
        for (auto& [reply, transfer] : m_transfers) {
            if (transfer->key == key && !transfer->failure) {
                transfer->failure = failure(
                    DownloadError::Reason::cancelled, QString("The download of %1 was cancelled").arg(transfer->name));
                abortLater(*reply);
                return;
            }
        }
    }

    void stop()
    {
        while (!m_transfers.empty()) {
            auto node = m_transfers.extract(m_transfers.begin());
            auto& transfer = *node.mapped();
            node.key()->disconnect(this);
            node.key()->abort();
            transfer.failure = failure(
                DownloadError::Reason::cancelled, QString("The download of %1 was cancelled").arg(transfer.name));
            complete(std::move(node.mapped()));
        }
        m_network.reset();
    }

private:
    struct Transfer {
        QString key;
        QString name;
        QFile file;
        QNetworkReply* reply = nullptr;
        qint64 received = 0;
        qint64 expected = -1;
        qint64 largest = 0;
        qint64 reportedStep = -1;
        bool isRefused = false;
        qint64 discarded = 0;
        Report report;
        Finish finish;
        std::exception_ptr failure;
    };

    QNetworkAccessManager& network()
    {
        if (!m_network)
            m_network = std::make_unique<QNetworkAccessManager>();
        return *m_network;
    }

    static int status(const QNetworkReply& reply)
    {
        return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    /// The body of a refusal is read and dropped: aborting a reply that is failing already confuses the network
    /// stack. Only a refusal with a large body is cut short.
    static void refuse(Transfer& transfer, int status)
    {
        transfer.failure = refusal(status, transfer.name);
        transfer.isRefused = true;
        discard(transfer);
    }

    static void discard(Transfer& transfer)
    {
        transfer.discarded += transfer.reply->readAll().size();
        if (transfer.discarded > bufferBytes)
            abortLater(*transfer.reply);
    }

    /// Aborting finishes the reply at once, which would end the transfer under the feet of whoever aborts.
    static void abortLater(QNetworkReply& reply)
    {
        QMetaObject::invokeMethod(
            &reply,
            [reply = &reply] {
                // A reply that failed already ends by itself.
                if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
                    reply->abort();
            },
            Qt::QueuedConnection);
    }

    static void receive(Transfer& transfer)
    {
        auto& reply = *transfer.reply;
        if (transfer.isRefused)
            discard(transfer);
        if (transfer.failure)
            return;
        const auto code = status(reply);
        if (code >= 300 && code <= 399) {
            // The body of a redirect that the network follows: not the file.
            reply.readAll();
            return;
        }
        if (code != 0 && !isSuccess(code)) {
            refuse(transfer, code);
            return;
        }
        if (transfer.expected < 0) {
            const auto length = reply.header(QNetworkRequest::ContentLengthHeader);
            transfer.expected = length.isValid() ? length.toLongLong() : 0;
        }
        while (reply.bytesAvailable() > 0) {
            const auto chunk = reply.read(chunkBytes);
            if (std::max(transfer.expected, transfer.received + chunk.size()) > transfer.largest) {
                transfer.failure = failure(DownloadError::Reason::tooLarge,
                    QString("The download of %1 was stopped: it is larger than the %2 bytes expected")
                        .arg(transfer.name)
                        .arg(transfer.largest));
                abortLater(reply);
                return;
            }
            if (transfer.file.write(chunk) != chunk.size()) {
                transfer.failure = failure(DownloadError::Reason::diskFailed,
                    QString("Could not save %1: %2").arg(transfer.name, qt_error_string(errno)));
                abortLater(reply);
                return;
            }
            transfer.received += chunk.size();
        }
        report(transfer);
    }

    static void report(Transfer& transfer)
    {
        if (!transfer.report || transfer.expected <= 0)
            return;
        const auto step = std::min(transfer.received, transfer.expected) * reportSteps / transfer.expected;
        if (step == transfer.reportedStep)
            return;
        transfer.reportedStep = step;
        transfer.report(static_cast<double>(step) / static_cast<double>(reportSteps));
    }

    /// What went wrong with a transfer that the network ended, if anything.
    std::exception_ptr outcome(Transfer& transfer) const
    {
        auto& reply = *transfer.reply;
        const auto code = status(reply);
        const auto error = reply.error();
        const bool isRedirect = code >= 300 && code <= 399;
        if (code != 0 && !isSuccess(code) && (!isRedirect || error == QNetworkReply::NoError))
            return refusal(code, transfer.name);
        if (error == QNetworkReply::OperationCanceledError)
            return failure(DownloadError::Reason::connectionFailed,
                QString("The download of %1 stopped: nothing arrived for %2 seconds")
                    .arg(transfer.name)
                    .arg(std::chrono::duration<double>(m_idleLimit).count()));
        if (error != QNetworkReply::NoError && transfer.received > 0)
            return failure(DownloadError::Reason::cutOff,
                QString("The download of %1 stopped after %2 bytes: %3")
                    .arg(transfer.name)
                    .arg(transfer.received)
                    .arg(reply.errorString()));
        if (error != QNetworkReply::NoError)
            return failure(DownloadError::Reason::connectionFailed,
                QString("The download of %1 failed: %2").arg(transfer.name, reply.errorString()));
        if (transfer.expected > 0 && transfer.received != transfer.expected)
            return failure(DownloadError::Reason::cutOff,
                QString("The download of %1 stopped after %2 of %3 bytes")
                    .arg(transfer.name)
                    .arg(transfer.received)
                    .arg(transfer.expected));
        return {};
    }

    /// Ends a transfer: the file is on the disk, or it is gone.
    void complete(std::unique_ptr<Transfer> transfer)
    {
        if (transfer->reply) {
            if (!transfer->failure)
                receive(*transfer);
            if (!transfer->failure)
                transfer->failure = outcome(*transfer);
            transfer->reply->deleteLater();
        }
        if (!transfer->failure
            && (!transfer->file.flush() || fsync(transfer->file.handle()) != 0 || (transfer->file.close(), false)
                || transfer->file.error() != QFile::NoError))
            transfer->failure = failure(DownloadError::Reason::diskFailed,
                QString("Could not save %1: %2").arg(transfer->name, transfer->file.errorString()));
        transfer->file.close();
        if (transfer->failure)
            transfer->file.remove();
        // The failure moves on, so that the main thread holds its last reference and frees it there.
        transfer->finish(std::move(transfer->failure));
    }

    const std::chrono::milliseconds m_idleLimit;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::map<QNetworkReply*, std::unique_ptr<Transfer>> m_transfers;
    std::mutex m_mutex;
    std::deque<Command> m_commands;
};

FileDownloader::FileDownloader(std::chrono::milliseconds idleLimit)
    : m_worker(new Worker(idleLimit))
{
    m_thread.setObjectName("downloads");
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

FileDownloader::~FileDownloader()
{
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    m_worker->submit([&](Worker& worker) {
        worker.stop();
        const std::lock_guard lock(mutex);
        stopped = true;
        wake.notify_one();
    });
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return stopped; });
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

Task<void> FileDownloader::download(QString key, QUrl url, QString path, qint64 largest, Progress progress)
{
    // The listener stays on the main thread; the worker's reports reach it only while this download is awaited.
    auto listener = std::make_shared<Progress>(std::move(progress));
    Worker::Report report;
    if (*listener)
        report = [weakListener = std::weak_ptr(listener)](double fraction) {
            post([weakListener, fraction] {
                if (const auto listener = weakListener.lock())
                    (*listener)(fraction);
            });
        };
    Promise<void> promise;
    auto done = promise.task();
    Worker::Finish finish = [promise = std::move(promise)](std::exception_ptr failure) mutable {
        post([promise = std::move(promise), failure = std::move(failure)] {
            failure ? promise.reject(failure) : promise.resolve();
        });
    };
    m_worker->submit(
        [key, url, path, largest, report = std::move(report), finish = std::move(finish)](
            Worker& worker) mutable { worker.start(key, url, path, largest, std::move(report), std::move(finish)); });
    co_await done;
}

void FileDownloader::cancel(const QString& key)
{
    m_worker->submit([key](Worker& worker) { worker.cancel(key); });
}

} // namespace vocto

#include "FileDownloader.moc"
