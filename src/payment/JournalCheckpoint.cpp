#include "payment/JournalCheckpoint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A line holds an id of its own and a time: a few lines tell one journal
// from another.
constexpr qint64 kFingerprintBytes = 4096;

} // namespace

QByteArray JournalCheckpoint::fingerprintBefore(QFile& journal, qint64 offset)
{
    // The journal's beginning tells it from another one, the bytes just
    // before the offset from itself cut and written on.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!journal.seek(0))
        return {};
    hash.addData(journal.read(std::min(offset, kFingerprintBytes)));
    const qint64 start = std::max<qint64>(0, offset - kFingerprintBytes);
    if (!journal.seek(start))
        return {};
    hash.addData(journal.read(offset - start));
    return hash.result().toHex();
}

std::optional<JournalCheckpoint> JournalCheckpoint::read(const QString& path, QFile& journal)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    JournalCheckpoint checkpoint;
    checkpoint.offset = stored.value(QStringLiteral("offset")).toInteger(-1);
    checkpoint.line = stored.value(QStringLiteral("line")).toInt(0);
    checkpoint.fingerprint = stored.value(QStringLiteral("fingerprint")).toString().toLatin1();
    for (const QJsonValue number : stored.value(QStringLiteral("unreadable")).toArray())
        checkpoint.unreadableLines.append(number.toInt());
    if (checkpoint.offset < 0 || checkpoint.line < 1 || checkpoint.offset > journal.size())
        return std::nullopt;
    if (checkpoint.offset > 0) {
        char before = 0;
        if (!journal.seek(checkpoint.offset - 1) || !journal.getChar(&before) || before != '\n')
            return std::nullopt;
    }
    if (fingerprintBefore(journal, checkpoint.offset) != checkpoint.fingerprint)
        return std::nullopt;
    return checkpoint;
}

std::optional<QString> JournalCheckpoint::write(const QString& path) const
{
    QJsonArray unreadable;
    for (const int number : unreadableLines)
        unreadable.append(number);
    const QJsonObject stored{{"offset", offset},
                             {"line", line},
                             {"fingerprint", QString::fromLatin1(fingerprint)},
                             {"unreadable", unreadable}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(QJsonDocument(stored).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
