#include "payment/JournalCheckpoint.h"

#include "platform/FilePermissions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A line holds an id of its own and a time: a line or two tell one journal
// from another.
constexpr qint64 kFingerprintBytes = 512;

} // namespace

QByteArray JournalCheckpoint::fingerprintBefore(const QString& journalPath, qint64 offset)
{
    // A few hundred bytes are read: no read-ahead.
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // The journal's beginning tells it from another one, the bytes just
    // before the offset from itself cut and written on. The hash only tells
    // contents apart and guards nothing (whoever can write the checkpoint can
    // write the journal), so the quickest one does.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(journal.read(std::min(offset, kFingerprintBytes)));
    const qint64 start = std::max<qint64>(0, offset - kFingerprintBytes);
    if (!journal.seek(start))
        return {};
    const QByteArray before = journal.read(offset - start);
    // The offset stands at the start of a line.
    if (!before.isEmpty() && !before.endsWith('\n'))
        return {};
    hash.addData(before);
    return hash.result().toHex();
}

std::optional<JournalCheckpoint> JournalCheckpoint::read(const QString& path, const QString& journalPath)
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
    for (const QJsonValue value : stored.value(QStringLiteral("open")).toArray()) {
        const QJsonObject acceptance = value.toObject();
        const QString id = acceptance.value(QStringLiteral("id")).toString();
        const QByteArray line = acceptance.value(QStringLiteral("line")).toString().toUtf8();
        if (id.isEmpty() || line.isEmpty())
            return std::nullopt;
        checkpoint.open.append({id, line, acceptance.value(QStringLiteral("failure")).toString()});
    }
    if (checkpoint.offset < 0 || checkpoint.line < 1 || checkpoint.offset > QFileInfo(journalPath).size())
        return std::nullopt;
    const QByteArray fingerprint = fingerprintBefore(journalPath, checkpoint.offset);
    if (fingerprint.isEmpty() || fingerprint != checkpoint.fingerprint)
        return std::nullopt;
    return checkpoint;
}

std::optional<QString> JournalCheckpoint::write(const QString& path) const
{
    QJsonArray unreadable;
    for (const int number : unreadableLines)
        unreadable.append(number);
    QJsonArray openAcceptances;
    for (const OpenAcceptance& acceptance : open)
        openAcceptances.append(QJsonObject{{"id", acceptance.id},
                                           {"line", QString::fromUtf8(acceptance.line)},
                                           {"failure", acceptance.lastFailure}});
    const QJsonObject stored{{"offset", offset},
                             {"line", line},
                             {"fingerprint", QString::fromLatin1(fingerprint)},
                             {"unreadable", unreadable},
                             {"open", openAcceptances}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(QJsonDocument(stored).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return file.errorString();
    FilePermissions::makeOwnerOnlyFile(path);
    return std::nullopt;
}
