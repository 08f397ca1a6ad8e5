#include "app/data/PasswordDigest.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/TextConversion.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>
#include <cstdint>

namespace {

constexpr char kPrefix[] = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored digest asking for more rounds than this is taken as damaged rather than run: the login
// would otherwise hold the window for many seconds.
constexpr int kMaxIterations = 1000000;

// PBKDF2 reads the password as UTF-8, so that every character counts (code page 1251 would turn
// the characters it lacks into one and the same "?").
QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations, int keyBytes) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              keyBytes);
}

// Equal texts, compared without stopping at the first difference so the time does not tell where
// the texts differ.
bool SameBytes(const QByteArray& left, const QByteArray& right) {
    if (left.size() != right.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype at = 0; at < left.size(); ++at)
        difference |= static_cast<unsigned char>(left.at(at) ^ right.at(at));
    return difference == 0;
}

// The MD5 digest of the code page 1251 text, as lower-case hex digits.
QByteArray Md5Form(const QString& password) {
    return QCryptographicHash::hash(ToAnsi(password), QCryptographicHash::Md5).toHex();
}

// The numeric form: two sums of squares of the UTF-16 code units, written one after the other.
// The arithmetic is 32-bit and wraps around, as the stored digests were computed.
QByteArray NumericForm(const QString& password) {
    if (password.isEmpty())
        return {};
    const auto square = [](QChar c) { return std::uint32_t(c.unicode()) * c.unicode(); };
    const std::uint32_t ends = 5u * square(password.front()) + 5u * square(password.back());
    std::uint32_t all = 0;
    for (const QChar c : password)
        all += 11u * square(c);
    return QByteArray::number(static_cast<std::int32_t>(ends)) +
           QByteArray::number(static_cast<std::int32_t>(all));
}

bool IsSaltedForm(const QByteArray& stored) {
    return stored.startsWith(QByteArray(kPrefix) + '$');
}

bool MatchesSaltedForm(const QString& password, const QByteArray& stored) {
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4)
        return false;
    bool numeric = false;
    const int iterations = parts.at(1).toInt(&numeric);
    const auto strict = QByteArray::AbortOnBase64DecodingErrors;
    const QByteArray::FromBase64Result salt = QByteArray::fromBase64Encoding(parts.at(2), strict);
    const QByteArray::FromBase64Result key = QByteArray::fromBase64Encoding(parts.at(3), strict);
    if (!numeric || iterations < 1 || iterations > kMaxIterations || !salt || !key ||
        salt.decoded.isEmpty() || key.decoded.size() < 16 || key.decoded.size() > 64)
        return false;
    return SameBytes(DeriveKey(password, salt.decoded, iterations, int(key.decoded.size())), key.decoded);
}

} // namespace

QByteArray PasswordDigest::Make(const QString& password) {
    std::array<quint32, kSaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    const QByteArray key = DeriveKey(password, salt, kIterations, kKeyBytes);
    return QByteArray(kPrefix) + '$' + QByteArray::number(kIterations) + '$' + salt.toBase64() + '$' +
           key.toBase64();
}

PasswordDigest::Match PasswordDigest::Verify(const QString& password, const QByteArray& stored) {
    if (IsSaltedForm(stored))
        return MatchesSaltedForm(password, stored) ? Match::Current : Match::None;
    // Both older forms are computed, so the time does not tell which one the row holds.
    const bool md5 = SameBytes(Md5Form(password), stored);
    const bool numeric = SameBytes(NumericForm(password), stored);
    // The older forms were made of code page 1251 text, where every character the code page lacks
    // is the same "?": such a password would match another's digest and then replace it.
    const bool storable = FindUnstorableChar(password) < 0;
    return (md5 || numeric) && storable ? Match::Legacy : Match::None;
}

QByteArray PasswordDigest::EncodeLegacy(const QString& password, int scheme) {
    return scheme == 2 ? Md5Form(password) : NumericForm(password);
}

QByteArray EncodeUserPassword(const QString& password, int scheme) {
    return PasswordDigest::EncodeLegacy(password, scheme);
}
