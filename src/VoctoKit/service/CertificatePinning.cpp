#include "VoctoKit/service/CertificatePinning.h"

#include "VoctoKit/base/Log.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QWebSocket>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace vocto {

namespace {

const Logger logger("pinning");

template <typename T, void (*release)(T*)>
struct Releaser {
    void operator()(T* value) const { release(value); }
};
using Certificate = std::unique_ptr<X509, Releaser<X509, X509_free>>;
using Context = std::unique_ptr<X509_STORE_CTX, Releaser<X509_STORE_CTX, X509_STORE_CTX_free>>;

void freeCertificates(STACK_OF(X509) * stack)
{
    sk_X509_pop_free(stack, X509_free);
}
using Certificates = std::unique_ptr<STACK_OF(X509), Releaser<STACK_OF(X509), freeCertificates>>;

Certificate toOpenSsl(const QSslCertificate& certificate)
{
    const auto der = certificate.toDer();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return Certificate(d2i_X509(nullptr, &bytes, der.size()));
}

bool isPinnableKey(EVP_PKEY* key)
{
    const auto bits = EVP_PKEY_get_bits(key);
    if (EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA)
        return bits == 2048 || bits == 4096;
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_EC)
        return false;
    char group[64] = {};
    size_t length = 0;
    if (EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &length) != 1)
        return false;
    const std::string name(group, length);
    return name == "prime256v1" || name == "secp384r1";
}

std::optional<QString> digestOf(X509* certificate)
{
    auto* key = X509_get0_pubkey(certificate);
    if (key == nullptr || !isPinnableKey(key))
        return std::nullopt;
    unsigned char* der = nullptr;
    const auto length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der);
    if (length <= 0)
        return std::nullopt;
    const QByteArray info(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(QCryptographicHash::hash(info, QCryptographicHash::Sha256).toBase64());
}

void expectName(X509_STORE_CTX* context, const QString& host)
{
    auto* parameters = X509_STORE_CTX_get0_param(context);
    const auto name = host.toUtf8();
    if (QHostAddress(host).isNull())
        X509_VERIFY_PARAM_set1_host(parameters, name.constData(), name.size());
    else
        X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData());
}

} // namespace

CertificatePinning::CertificatePinning(QString host, QStringList pins, QList<QSslCertificate> anchors)
    : m_host(std::move(host))
    , m_pins(std::move(pins))
{
    std::shared_ptr<X509_STORE> store(X509_STORE_new(), X509_STORE_free);
    for (const auto& anchor : anchors) {
        if (const auto converted = toOpenSsl(anchor))
            X509_STORE_add_cert(store.get(), converted.get());
    }
    m_store = store;
}

std::optional<QString> CertificatePinning::keyDigest(const QSslCertificate& certificate)
{
    const auto converted = toOpenSsl(certificate);
    return converted ? digestOf(converted.get()) : std::nullopt;
}

CertificatePinning::Verdict CertificatePinning::judge(const QList<QSslCertificate>& presentedChain) const
{
    if (presentedChain.isEmpty())
        return Verdict::untrusted;
    auto* store = static_cast<X509_STORE*>(m_store.get());
    const auto leaf = toOpenSsl(presentedChain.front());
    const Certificates intermediates(sk_X509_new_null());
    for (const auto& certificate : presentedChain.mid(1)) {
        if (auto converted = toOpenSsl(certificate))
            sk_X509_push(intermediates.get(), converted.release());
    }
    const Context context(X509_STORE_CTX_new());
    if (!leaf || !context || X509_STORE_CTX_init(context.get(), store, leaf.get(), intermediates.get()) != 1)
        return Verdict::untrusted;
    X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER);
    expectName(context.get(), m_host);
    if (X509_verify_cert(context.get()) != 1) {
        logger.warning("The certificate of {} does not verify: {}", m_host,
            X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get())));
        return Verdict::untrusted;
    }
    // Only the chain that was verified counts: a pinned certificate that the server merely sent along proves nothing.
    auto* verified = X509_STORE_CTX_get0_chain(context.get());
    for (int index = 0; index < sk_X509_num(verified); ++index) {
        if (const auto digest = digestOf(sk_X509_value(verified, index)); digest && m_pins.contains(*digest))
            return Verdict::accepted;
    }
    logger.warning("The certificate chain of {} carries no pinned key", m_host);
    return Verdict::unpinned;
}

namespace {

QSslConfiguration withoutAnchors(QSslConfiguration configuration)
{
    configuration.setCaCertificates({});
    return configuration;
}

} // namespace

void CertificatePinning::prepare(QNetworkRequest& request) const
{
    request.setSslConfiguration(withoutAnchors(request.sslConfiguration()));
}

void CertificatePinning::guard(QNetworkReply& reply) const
{
    QObject::connect(&reply, &QNetworkReply::sslErrors, &reply, [pinning = *this, &reply](const QList<QSslError>&) {
        if (pinning.judge(reply.sslConfiguration().peerCertificateChain()) == Verdict::accepted)
            reply.ignoreSslErrors();
    });
}

void CertificatePinning::guard(QWebSocket& socket) const
{
    socket.setSslConfiguration(withoutAnchors(socket.sslConfiguration()));
    QObject::connect(&socket, &QWebSocket::sslErrors, &socket, [pinning = *this, &socket](const QList<QSslError>&) {
        // The web socket shows only the configuration it was given; the chain is on its TLS socket.
        const auto* transport = socket.findChild<QSslSocket*>();
        if (transport != nullptr && pinning.judge(transport->peerCertificateChain()) == Verdict::accepted)
            socket.ignoreSslErrors();
    });
}

} // namespace vocto
