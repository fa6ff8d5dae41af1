#include "TestCertificates.h"

#include <QCryptographicHash>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace vocto {

namespace {

std::shared_ptr<EVP_PKEY> makeKey(TestAuthority::KeyType type)
{
    EVP_PKEY* key = nullptr;
    switch (type) {
    case TestAuthority::KeyType::rsa2048:
        key = EVP_RSA_gen(2048);
        break;
    case TestAuthority::KeyType::rsa3072:
        key = EVP_RSA_gen(3072);
        break;
    case TestAuthority::KeyType::ecP256:
        key = EVP_EC_gen("P-256");
        break;
    case TestAuthority::KeyType::ecP384:
        key = EVP_EC_gen("P-384");
        break;
    case TestAuthority::KeyType::ecP521:
        key = EVP_EC_gen("P-521");
        break;
    }
    if (key == nullptr)
        throw std::runtime_error("no test key");
    return {key, EVP_PKEY_free};
}

QByteArray pem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const auto length = BIO_get_mem_data(bio, &data);
    QByteArray bytes(data, length);
    BIO_free(bio);
    return bytes;
}

QSslCertificate toQt(X509* certificate)
{
    unsigned char* der = nullptr;
    const auto length = i2d_X509(certificate, &der);
    const QSslCertificate converted(QByteArray(reinterpret_cast<const char*>(der), length), QSsl::Der);
    OPENSSL_free(der);
    return converted;
}

std::unique_ptr<X509, void (*)(X509*)> fromQt(const QSslCertificate& certificate)
{
    const auto der = certificate.toDer();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return {d2i_X509(nullptr, &bytes, der.size()), X509_free};
}

void extend(X509* certificate, X509* issuer, int nid, const QByteArray& value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData());
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

TestAuthority::Issued make(
    const TestAuthority::Issued* issuer, const QString& name, const TestAuthority::Options& options)
{
    const auto key = makeKey(options.keyType);
    std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    X509_set_version(certificate.get(), 2);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), ++serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), std::chrono::seconds(options.from).count());
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), std::chrono::seconds(options.until).count());
    X509_set_pubkey(certificate.get(), key.get());
    auto* subject = X509_get_subject_name(certificate.get());
    const auto common = name.toUtf8();
    X509_NAME_add_entry_by_txt(
        subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(common.constData()), -1, -1, 0);

    const auto issuerCertificate =
        issuer ? fromQt(issuer->certificate) : std::unique_ptr<X509, void (*)(X509*)>(nullptr, X509_free);
    auto* signer = issuerCertificate ? issuerCertificate.get() : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    extend(certificate.get(), signer, NID_basic_constraints, options.authority ? "critical,CA:TRUE" : "CA:FALSE");
    extend(certificate.get(), signer, NID_subject_key_identifier, "hash");
    if (options.authority) {
        extend(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        extend(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        QStringList alternatives;
        for (const auto& alternative : options.names)
            alternatives.append("DNS:" + alternative);
        extend(certificate.get(), signer, NID_subject_alt_name, alternatives.join(',').toUtf8());
    }
    auto* signingKey = issuer ? static_cast<EVP_PKEY*>(issuer->privateKey.get()) : key.get();
    X509_sign(certificate.get(), signingKey, EVP_sha256());

    const auto algorithm = EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA ? QSsl::Rsa : QSsl::Ec;
    return {toQt(certificate.get()), QSslKey(pem(key.get()), algorithm), key};
}

} // namespace

TestAuthority::Issued TestAuthority::anchor(const QString& name, KeyType keyType)
{
    return make(
        nullptr, name, Options{.keyType = keyType, .names = {}, .authority = true, .until = std::chrono::hours(48)});
}

TestAuthority::Issued TestAuthority::issue(const Issued& issuer, const QString& name, const Options& options)
{
    return make(&issuer, name, options);
}

QString TestAuthority::pinOf(const QSslCertificate& certificate)
{
    const auto converted = fromQt(certificate);
    unsigned char* der = nullptr;
    const auto length = i2d_PUBKEY(X509_get0_pubkey(converted.get()), &der);
    const QByteArray info(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(QCryptographicHash::hash(info, QCryptographicHash::Sha256).toBase64());
}

} // namespace vocto
