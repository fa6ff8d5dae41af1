#pragma once

#include <QList>
#include <QSslCertificate>
#include <QStringList>

#include <memory>

class QNetworkReply;
class QNetworkRequest;
class QWebSocket;

namespace vocto {

/// Decides whether a connection to the service's host may carry a request. The chain must verify against the trusted
/// anchors for the host's name, and a key of the chain that was verified (anchor included, extra certificates the
/// server sent left out) must be pinned. Other hosts are left to the usual checks.
///
/// Qt's own verification is switched off for the pinned host (no anchors at all), so every handshake stops for the
/// decision before a byte of the request is written; nothing goes on unless the decision is to accept.
class CertificatePinning {
public:
    enum class Verdict { accepted, untrusted, unpinned };

    CertificatePinning(QString host, QStringList pins, QList<QSslCertificate> anchors);

    /// Whether connections to this host are decided here: an exact, case-sensitive match.
    bool covers(const QString& host) const { return !m_host.isEmpty() && host == m_host; }
    Verdict judge(const QList<QSslCertificate>& presentedChain) const;

    /// Takes Qt's own verification away from a request to the pinned host, so that its handshake stops for `judge`.
    void prepare(QNetworkRequest& request) const;
    /// Makes the reply's handshake go on only when `judge` accepts.
    void guard(QNetworkReply& reply) const;
    /// Makes the socket's handshake wait for `judge`; call before it opens.
    void guard(QWebSocket& socket) const;

    /// The base64 SHA-256 digest of the certificate's DER SubjectPublicKeyInfo, for RSA 2048 and 4096 and EC P-256
    /// and P-384 keys; none for any other key, which can never be pinned.
    static std::optional<QString> keyDigest(const QSslCertificate& certificate);

private:
    QString m_host;
    QStringList m_pins;
    /// The anchors as the library holds them, made once: converting the system's few hundred takes tens of
    /// milliseconds, too long for every handshake.
    std::shared_ptr<void> m_store;
};

} // namespace vocto
