#pragma once

#include <QSslCertificate>
#include <QSslKey>

#include <chrono>
#include <memory>

namespace vocto {

/// Keys and certificates made at test time, for chains that a peer presents.
class TestAuthority {
public:
    enum class KeyType { rsa2048, rsa3072, ecP256, ecP384, ecP521 };

    struct Options {
        KeyType keyType = KeyType::ecP256;
        QStringList names = {"localhost"};
        bool authority = false;
        /// The validity, relative to now.
        std::chrono::hours from = std::chrono::hours(-1);
        std::chrono::hours until = std::chrono::hours(24);
    };

    struct Issued {
        QSslCertificate certificate;
        QSslKey key;
        std::shared_ptr<void> privateKey; // the key as the library holds it, to sign with
    };

    /// A self-signed anchor.
    static Issued anchor(const QString& name, KeyType keyType = KeyType::ecP256);
    /// A certificate that `issuer` signs.
    static Issued issue(const Issued& issuer, const QString& name, const Options& options);

    /// The pin of the certificate's key, computed here independently of the product's code.
    static QString pinOf(const QSslCertificate& certificate);
};

} // namespace vocto
