#pragma once

#include <QByteArray>
#include <QString>

// The stored forms of user passwords. A password is stored as a salted PBKDF2 digest, in the text
// "pbkdf2-sha256$<iterations>$<salt in base64>$<key in base64>". Rows written by earlier versions
// hold one of two older forms, which are only verified, never written: the MD5 form (32 lower-case
// hex digits of the code page 1251 text) and the oldest numeric form. A password or a digest is
// never logged or shown.
class PasswordDigest {
public:
    // How a password relates to a stored digest.
    enum class Match {
        None,    // it does not match
        Current, // it matches a digest in the salted form
        Legacy,  // it matches a digest in one of the older forms: store it again in the salted form
    };

    // The PBKDF2 rounds of a new digest.
    static constexpr int kIterations = 120000;

    // A new digest of the password, with a fresh random salt, in the stored text form.
    static QByteArray Make(const QString& password);
    // Whether the password matches the stored digest, and in which form. Digests are compared in
    // constant time; a malformed salted digest, or one asking for more than 1,000,000 rounds,
    // matches nothing; an older form matches only a password that code page 1251 can hold.
    static Match Verify(const QString& password, const QByteArray& stored);
    // The older forms: scheme 2 the MD5 form, any other scheme the numeric form (empty for an
    // empty password).
    static QByteArray EncodeLegacy(const QString& password, int scheme);
};
