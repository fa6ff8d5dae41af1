#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Error.h"

#include <QThread>
#include <QUrl>

#include <chrono>
#include <functional>

namespace vocto {

/// Why a download brought no file.
class DownloadError : public Error {
public:
    enum class Reason { cancelled, alreadyRunning, connectionFailed, cutOff, diskFailed, tooLarge, refused };

    DownloadError(Reason reason, const QString& message)
        : Error(message)
        , m_reason(reason)
    {
    }

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

/// Streams files from the model hub and the web host to disk on a thread of its own, so that neither the size of a
/// model nor a slow disk ever reaches the main thread: the body goes through a small buffer straight into the file.
/// The requests carry no credentials, since these hosts need none, and a redirect may lead to another host (the hub
/// serves its files from elsewhere) but never from HTTPS to plain HTTP.
class FileDownloader {
public:
    /// The completed fraction, on the main thread.
    using Progress = std::function<void(double)>;

    /// Gives up on a transfer that makes no progress for this long.
    static constexpr std::chrono::milliseconds defaultIdleLimit = std::chrono::seconds(60);

    explicit FileDownloader(std::chrono::milliseconds idleLimit = defaultIdleLimit);
    /// Cancels what still runs; its files are removed.
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    /// Writes the body of `url` to `path`, replacing what is there, and flushes it to the disk. `progress`, when
    /// given, hears the completed fraction while the size is known. A body that is announced or grows larger than
    /// `largest` bytes is stopped, so that a host that streams without end cannot fill the disk. Throws
    /// `ModelManagerError` for an HTTP status outside 2xx and `DownloadError` otherwise; after a failure nothing is
    /// left at `path`.
    Task<void> download(QString key, QUrl url, QString path, qint64 largest, Progress progress = {});

    /// Stops the running download of `key`, which then throws `DownloadError` with `Reason::cancelled`.
    void cancel(const QString& key);

private:
    class Worker;

    QThread m_thread;
    Worker* m_worker;
};

} // namespace vocto
