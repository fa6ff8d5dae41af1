#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>
#include <optional>

namespace vocto::local {

/// The head of one request: its request line and header fields, the body not yet read.
struct RequestHead {
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 contentLength = 0;
    bool upgrades = false;

    /// The first header of that name, compared without regard to case.
    std::optional<QByteArray> header(const QByteArray& name) const;
    /// The target without its query.
    QByteArray path() const { return target.left(target.indexOf('?')); }
};

/// The head at the start of `bytes`, which end with the empty line; the status that refuses it otherwise.
struct ParsedHead {
    std::optional<RequestHead> head;
    int refusal = 0;
};
ParsedHead parseRequestHead(const QByteArray& bytes);

/// Follows the requests of one connection as its bytes arrive, ahead of the HTTP server, so that each head is
/// judged before a byte of its body is taken: a request that is refused, say for its size or its token, is answered
/// from its head alone and its body never held in memory.
class RequestStream {
public:
    /// The longest head that is read, request line and header fields together.
    static constexpr qsizetype longestHead = 64 * 1024;

    /// The answer that refuses a head, or none to let it through.
    using Judge = std::function<std::optional<QByteArray>(const RequestHead&)>;

    struct Outcome {
        enum class Kind { passOn, refuse, stopWatching } kind = Kind::passOn;
        /// For a refusal, the answer to send before the connection closes.
        QByteArray answer;
        /// For a refusal, the length of the body that the peer announced and is likely still sending.
        qint64 unreadBody = 0;
    };

    explicit RequestStream(Judge judge);

    /// Takes the connection's next bytes. Until an outcome other than `passOn`, the server may read them.
    Outcome take(const QByteArray& bytes);

    /// Whether the connection is between requests or in a head, rather than inside a body.
    bool isBetweenBodies() const { return m_bodyLeft == 0; }

private:
    Judge m_judge;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
};

} // namespace vocto::local
