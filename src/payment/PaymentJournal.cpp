#include "payment/PaymentJournal.h"

#include "platform/FilePermissions.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {

constexpr std::pair<PaymentJournal::Outcome, const char*> kOutcomeNames[] = {
    {PaymentJournal::Outcome::Authorised, "authorised"},
    {PaymentJournal::Outcome::Unauthorised, "unauthorised"},
    {PaymentJournal::Outcome::NoServer, "no server"},
    {PaymentJournal::Outcome::TimedOut, "time-out"},
    {PaymentJournal::Outcome::ScriptFailure, "script failure"},
    {PaymentJournal::Outcome::Recorded, "recorded"},
    {PaymentJournal::Outcome::RecordingFailed, "recording failed"},
};

std::optional<PaymentJournal::Outcome> outcomeNamed(const QString& name)
{
    for (const auto& [outcome, text] : kOutcomeNames) {
        if (name == QLatin1String(text))
            return outcome;
    }
    return std::nullopt;
}

} // namespace

PaymentJournal::PaymentJournal(QString path)
    : m_path(std::move(path))
{}

QString PaymentJournal::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString PaymentJournal::outcomeName(Outcome outcome)
{
    for (const auto& [known, text] : kOutcomeNames) {
        if (known == outcome)
            return QString::fromLatin1(text);
    }
    return {};
}

std::optional<QString> PaymentJournal::append(const Entry& entry) const
{
    const QJsonObject line{{"id", entry.id},
                           {"time", entry.time.toString(Qt::ISODate)},
                           {"context", entry.context},
                           {"reference", entry.reference},
                           {"provider", entry.provider},
                           {"node", entry.node},
                           {"outcome", outcomeName(entry.outcome)},
                           {"database", entry.databasePath},
                           {"detail", entry.detail}};
    const bool created = !QFileInfo::exists(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();
    if (created)
        FilePermissions::makeOwnerOnlyFile(m_path);
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    if (file.write(bytes) != bytes.size())
        return QStringLiteral("the journal could not be written; the disk may be full");
    return std::nullopt;
}

QList<PaymentJournal::Entry> PaymentJournal::entries() const
{
    QList<Entry> result;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        const auto outcome = outcomeNamed(line.value(QStringLiteral("outcome")).toString());
        if (line.isEmpty() || !outcome)
            continue; // a line cut short by a crash
        result.append({line.value(QStringLiteral("id")).toString(),
                       QDateTime::fromString(line.value(QStringLiteral("time")).toString(), Qt::ISODate),
                       line.value(QStringLiteral("context")).toInt(),
                       line.value(QStringLiteral("reference")).toString(),
                       line.value(QStringLiteral("provider")).toString(),
                       line.value(QStringLiteral("node")).toInt(), *outcome,
                       line.value(QStringLiteral("database")).toString(),
                       line.value(QStringLiteral("detail")).toString()});
    }
    return result;
}

QList<PaymentJournal::Entry> PaymentJournal::pending() const
{
    const QList<Entry> all = entries();
    QList<Entry> result;
    for (const Entry& entry : all) {
        if (entry.outcome == Outcome::Authorised)
            result.append(entry);
        else if (entry.outcome == Outcome::Recorded)
            result.removeIf([&entry](const Entry& accepted) { return accepted.id == entry.id; });
    }
    return result;
}
