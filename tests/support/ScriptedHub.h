#pragma once

#include <QByteArray>
#include <QMap>
#include <QThread>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace vocto {

/// A model hub on loopback that streams files of any size without holding them, on a thread of its own so that it
/// takes nothing from the main thread of the program under test. Each answer closes its connection.
///
///     ScriptedHub hub;
///     hub.serve("/org/model/resolve/main/model.gguf", ScriptedHub::File::generated("GGUF", 50'000'000));
///     hub.serve("/gone.bin", ScriptedHub::File::contents("no such file", 404));
class ScriptedHub {
public:
    struct File {
        /// How the body ends: whole, cut off with the connection closed, or left hanging.
        enum class End { complete, cut, stall };

        int status = 200;
        qint64 size = 0;
        /// The bytes from an offset, as many as asked.
        std::function<QByteArray(qint64 offset, qint64 length)> bytes;
        QByteArray contentType = "application/octet-stream";
        /// Another address that the answer redirects to, with 302.
        QUrl location;
        End end = End::complete;
        /// Where the body stops when it does not end complete.
        qint64 endAfter = 0;
        /// Whether the head gives the body's length; without it the body ends where the connection does.
        bool announcesLength = true;

        static File contents(const QByteArray& body, int status = 200);
        /// `head` followed by filler up to `size` bytes.
        static File generated(const QByteArray& head, qint64 size);
        /// A file on disk, read as it is sent.
        static File fromDisk(const QString& path);
        static File redirect(const QUrl& target);
        File cutAfter(qint64 bytes) const;
        File stallAfter(qint64 bytes) const;
        File withoutLength() const;
    };

    ScriptedHub();
    ~ScriptedHub();
    ScriptedHub(const ScriptedHub&) = delete;
    ScriptedHub& operator=(const ScriptedHub&) = delete;

    /// "http://127.0.0.1:PORT"
    QUrl origin() const { return m_origin; }
    QUrl url(const QString& path) const { return QUrl(m_origin.toString() + path); }

    /// Any thread may call these. A path that nothing serves gets 404.
    void serve(const QString& path, const File& file);
    int requestCount(const QString& path) const;

private:
    class Server;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    QMap<QString, File> m_files;
    QMap<QString, int> m_requests;
    QThread m_thread;
    Server* m_server = nullptr;
    QUrl m_origin;
};

} // namespace vocto
