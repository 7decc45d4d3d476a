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
    {PaymentJournal::Outcome::PageNotWritten, "page not written"},
    {PaymentJournal::Outcome::GatewayError, "gateway error"},
    {PaymentJournal::Outcome::Abandoned, "abandoned"},
    {PaymentJournal::Outcome::Recorded, "recorded"},
    {PaymentJournal::Outcome::RecordingFailed, "recording failed"},
    {PaymentJournal::Outcome::Settled, "settled"},
};

QJsonObject stateObject(const OrderState& state)
{
    return {{"status", state.status}, {"note", state.noteDigest}};
}

OrderState stateFrom(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    return {object.value(QStringLiteral("status")).toString(),
            object.value(QStringLiteral("note")).toString()};
}

// Whether the file ends inside a line (one cut short by a crash).
bool endsInsideALine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    file.seek(file.size() - 1);
    char last = '\n';
    return file.getChar(&last) && last != '\n';
}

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
    QJsonObject line{{"id", entry.id},
                     {"time", entry.time.toString(Qt::ISODate)},
                     {"context", numberOf(entry.context)},
                     {"reference", entry.reference},
                     {"provider", entry.provider},
                     {"node", entry.node},
                     {"outcome", outcomeName(entry.outcome)},
                     {"database", entry.databasePath},
                     {"detail", entry.detail}};
    if (entry.before.isKnown())
        line.insert(QStringLiteral("before"), stateObject(entry.before));
    if (entry.after.isKnown())
        line.insert(QStringLiteral("after"), stateObject(entry.after));
    QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    if (endsInsideALine(m_path))
        bytes.prepend('\n');

    const bool created = !QFileInfo::exists(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();
    if (created)
        FilePermissions::makeOwnerOnlyFile(m_path);
    if (file.write(bytes) != bytes.size())
        return QStringLiteral("the journal could not be written; the disk may be full");
    return std::nullopt;
}

PaymentJournal::Contents PaymentJournal::read() const
{
    Contents contents;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray text = file.readLine();
        if (text.trimmed().isEmpty())
            continue; // the line break that closed a line cut short
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        const auto outcome = outcomeNamed(line.value(QStringLiteral("outcome")).toString());
        const auto context = contextNumbered(line.value(QStringLiteral("context")).toInt(-1));
        if (line.isEmpty() || !outcome || !context) {
            contents.unreadableLines.append(number);
            continue;
        }
        contents.entries.append(
            {line.value(QStringLiteral("id")).toString(),
             QDateTime::fromString(line.value(QStringLiteral("time")).toString(), Qt::ISODate), *context,
             line.value(QStringLiteral("reference")).toString(),
             line.value(QStringLiteral("provider")).toString(), line.value(QStringLiteral("node")).toInt(),
             *outcome, line.value(QStringLiteral("database")).toString(),
             line.value(QStringLiteral("detail")).toString(), stateFrom(line.value(QStringLiteral("before"))),
             stateFrom(line.value(QStringLiteral("after")))});
    }
    return contents;
}

QList<PaymentJournal::Entry> PaymentJournal::pending() const
{
    QList<Entry> result;
    for (const Entry& entry : entries()) {
        if (entry.outcome == Outcome::Authorised)
            result.append(entry);
        else if (entry.outcome == Outcome::Recorded || entry.outcome == Outcome::Settled)
            result.removeIf([&entry](const Entry& accepted) { return accepted.id == entry.id; });
    }
    return result;
}
