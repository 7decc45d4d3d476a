/*
 * Writes and reads the payment journal, one compact JSON object per line, and finds what is still
 * open in it. append() serialises an entry with lineOf() and adds it through DurableAppend, first
 * ending any line that a crash cut short. read() parses every line. scan() parses only from the
 * checkpoint on, carrying the open acceptances and links forward, and writes the next checkpoint
 * through JournalCheckpoint. The outcome names in the table below are the text on disk in both
 * directions.
 */
#include "payment/PaymentJournal.h"

#include "payment/JournalCheckpoint.h"
#include "platform/DurableAppend.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <limits>

namespace {

// Each of the seventeen outcomes has one name here, and every line carries it. Renaming one makes
// the lines already written with it unreadable, because parseLine() rejects any outcome it cannot
// name.
constexpr std::pair<PaymentJournal::Outcome, const char*> kOutcomeNames[] = {
    {PaymentJournal::Outcome::Sent, "sent"},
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
    {PaymentJournal::Outcome::LinkRequested, "link requested"},
    {PaymentJournal::Outcome::LinkCreated, "link created"},
    {PaymentJournal::Outcome::LinkSent, "link sent"},
    {PaymentJournal::Outcome::LinkExpired, "link expired"},
    {PaymentJournal::Outcome::LinkCancelled, "link cancelled"},
};

// Empty strings are left out of the line. parseLine() reads an absent key back as an empty string,
// so the request comes back the same.
void insertIfGiven(QJsonObject& line, const char* key, const QString& value)
{
    if (!value.isEmpty())
        line.insert(QLatin1String(key), value);
}

// Whether the file ends inside a line (one cut short by a crash).
bool endsInsideALine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    file.seek(file.size() - 1);
    char last = '\n';
    // A last byte that cannot be read counts as the end of a whole line.
    return file.getChar(&last) && last != '\n';
}

std::optional<PaymentJournal::Outcome> outcomeNamed(const QString& name)
{
    // An unknown or missing name gives none, and parseLine() then rejects the whole line.
    for (const auto& [outcome, text] : kOutcomeNames) {
        if (name == QLatin1String(text))
            return outcome;
    }
    return std::nullopt;
}

// This much of the journal is read in a few milliseconds: the window's
// thread reads no more past the checkpoint, nor a journal this small without
// one.
constexpr qint64 kQuickReadBytes = 1024 * 1024;

// Lines that end what is open of their conversation: an acceptance waiting
// to be recorded, or a link waiting to be paid. A paid link's acceptance
// takes the link's place.
bool closes(PaymentJournal::Outcome outcome)
{
    using Outcome = PaymentJournal::Outcome;
    // Authorised both closes and opens. scan() applies closes() before opens(), so an acceptance
    // whose conversation has an open link removes that link and takes its place. An acceptance
    // repeated for one id is moved to the end rather than listed twice.
    return outcome == Outcome::Recorded || outcome == Outcome::Settled || outcome == Outcome::Authorised ||
           outcome == Outcome::LinkExpired || outcome == Outcome::LinkCancelled;
}

bool opens(PaymentJournal::Outcome outcome)
{
    return outcome == PaymentJournal::Outcome::Authorised || outcome == PaymentJournal::Outcome::LinkCreated;
}

} // namespace

PaymentJournal::PaymentJournal(QString path)
    : m_path(std::move(path))
{}

QString PaymentJournal::checkpointPath() const
{
    return m_path + QStringLiteral(".checkpoint");
}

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

QByteArray PaymentJournal::lineOf(const Entry& entry)
{
    // These keys are written for every entry, with times as ISO 8601 text and the context as its
    // number, which parseLine() turns back with contextNumbered().
    QJsonObject line{{"id", entry.id},
                     {"time", entry.time.toString(Qt::ISODate)},
                     {"context", numberOf(entry.context)},
                     {"reference", entry.reference},
                     {"provider", entry.provider},
                     {"node", entry.node},
                     {"outcome", outcomeName(entry.outcome)},
                     {"database", entry.databasePath},
                     {"detail", entry.detail}};
    // Order states, the request's fields, the sent flag and the link appear only when they hold
    // something, so shorter conversations keep short lines.
    if (entry.before.isKnown())
        line.insert(QStringLiteral("before"), entry.before.toJson());
    if (entry.after.isKnown())
        line.insert(QStringLiteral("after"), entry.after.toJson());
    insertIfGiven(line, "customer", entry.request.customer);
    insertIfGiven(line, "email", entry.request.email);
    if (entry.request.amount)
        line.insert(QStringLiteral("amount"), entry.request.amount->toDecimalText());
    insertIfGiven(line, "currency", entry.request.currencyIso);
    insertIfGiven(line, "merchant", entry.request.merchant);
    if (entry.sent)
        line.insert(QStringLiteral("sent"), true);
    if (!entry.link.isEmpty())
        line.insert(QStringLiteral("link"),
                    QJsonObject{{"id", entry.link.id},
                                {"url", entry.link.url},
                                {"expires", entry.link.expires.toString(Qt::ISODate)}});
    // Compact JSON holds no line break of its own, so the one appended here is the only one, and
    // each entry is exactly one line.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QString> PaymentJournal::append(const Entry& entry) const
{
    QByteArray bytes = lineOf(entry);
    // After a crash mid-write, the file ends in a fragment. The added line break leaves that
    // fragment as a separate unreadable line instead of joining the new entry onto it.
    if (endsInsideALine(m_path))
        bytes.prepend('\n');
    // On the disk before the program goes on: a power cut right after an
    // acceptance must not take its only trace with it.
    return DurableAppend::append(m_path, bytes);
}

std::optional<PaymentJournal::Entry> PaymentJournal::parseLine(QByteArrayView text)
{
    // Text that is no JSON object gives an empty object, and a missing context is passed on as -1.
    // Such a line, or one whose outcome or context cannot be named, is rejected.
    const QJsonObject line = QJsonDocument::fromJson(text.toByteArray()).object();
    const auto outcome = outcomeNamed(line.value(QStringLiteral("outcome")).toString());
    const auto context = contextNumbered(line.value(QStringLiteral("context")).toInt(-1));
    if (line.isEmpty() || !outcome || !context)
        return std::nullopt;
    const Request request{
        line.value(QStringLiteral("customer")).toString(), line.value(QStringLiteral("email")).toString(),
        Money::fromDecimalText(line.value(QStringLiteral("amount")).toString()),
        line.value(QStringLiteral("currency")).toString(), line.value(QStringLiteral("merchant")).toString()};
    const QJsonObject link = line.value(QStringLiteral("link")).toObject();
    return Entry{line.value(QStringLiteral("id")).toString(),
                 QDateTime::fromString(line.value(QStringLiteral("time")).toString(), Qt::ISODate),
                 *context,
                 line.value(QStringLiteral("reference")).toString(),
                 line.value(QStringLiteral("provider")).toString(),
                 line.value(QStringLiteral("node")).toInt(),
                 *outcome,
                 line.value(QStringLiteral("database")).toString(),
                 line.value(QStringLiteral("detail")).toString(),
                 OrderState::fromJson(line.value(QStringLiteral("before"))),
                 OrderState::fromJson(line.value(QStringLiteral("after"))),
                 request,
                 line.value(QStringLiteral("sent")).toBool(),
                 {link.value(QStringLiteral("id")).toString(), link.value(QStringLiteral("url")).toString(),
                  QDateTime::fromString(link.value(QStringLiteral("expires")).toString(), Qt::ISODate)}};
}

PaymentJournal::Contents PaymentJournal::read() const
{
    Contents contents;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    // number counts every line, blank ones too, so the numbers in unreadableLines are the file's
    // own line numbers from 1.
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray text = file.readLine();
        if (text.trimmed().isEmpty())
            continue; // the line break that closed a line cut short
        if (auto entry = parseLine(text))
            contents.entries.append(std::move(*entry));
        else
            contents.unreadableLines.append(number);
    }
    return contents;
}

std::optional<PaymentJournal::Pending> PaymentJournal::scan(qint64 longestRead, std::stop_token stop) const
{
    QFile file(m_path);
    // A journal that does not exist or cannot be opened has nothing pending.
    if (!file.open(QIODevice::ReadOnly))
        return Pending{};
    // The journal's path is passed in so that the checkpoint can be checked against the journal.
    // When no checkpoint comes back, scanning starts from a default one.
    const auto checkpoint = JournalCheckpoint::read(checkpointPath(), m_path);
    const JournalCheckpoint from = checkpoint.value_or(JournalCheckpoint{});
    // This decides whether the call reads at all. With the 1 MiB limit, 0.5 MiB left past the
    // checkpoint is read, while 2 MiB left gives nullopt without reading.
    if (file.size() - from.offset > longestRead)
        return std::nullopt;

    // The acceptances still open, in the order of the journal.
    QList<JournalCheckpoint::OpenAcceptance> open = from.open;
    const auto openOf = [&open](const QString& id) {
        return std::find_if(
            open.begin(), open.end(),
            [&id](const JournalCheckpoint::OpenAcceptance& acceptance) { return acceptance.id == id; });
    };
    QList<int> unreadableLines;
    std::optional<std::pair<qint64, int>> cutShort;
    // If the checkpoint's offset cannot be reached, nothing is pending and no checkpoint is
    // written.
    if (!file.seek(from.offset))
        return Pending{};
    int number = from.line;
    for (; !file.atEnd(); ++number) {
        // This is checked before each line, so a stopped worker returns at once and the checkpoint
        // stays as it was, since it is only written at the end.
        if (stop.stop_requested())
            return std::nullopt;
        const qint64 start = file.pos();
        const QByteArray text = file.readLine();
        // Only the last line read can lack its line break. It is still parsed now, but the
        // checkpoint stops before it so that the next look reads it again.
        if (!text.endsWith('\n') && !cutShort)
            cutShort = std::pair(start, number);
        if (text.trimmed().isEmpty())
            continue;
        auto entry = parseLine(text);
        if (!entry) {
            unreadableLines.append(number);
            continue;
        }
        // A failed recording keeps its acceptance open. Its reason overwrites any earlier one, so
        // Pending shows the latest.
        if (entry->outcome == Outcome::RecordingFailed) {
            if (const auto accepted = openOf(entry->id); accepted != open.end())
                accepted->lastFailure = entry->detail;
        }
        if (closes(entry->outcome)) {
            if (const auto ended = openOf(entry->id); ended != open.end())
                open.erase(ended);
        }
        if (opens(entry->outcome))
            open.append({entry->id, text.trimmed(), {}});
    }
    // The next look begins after the last whole line; what is still open
    // travels with the checkpoint.
    qint64 nextOffset = file.pos();
    int nextLine = number;
    if (cutShort)
        std::tie(nextOffset, nextLine) = *cutShort;

    Pending pending;
    // Unreadable lines from before the checkpoint are kept in it, so each look reports all of
    // them, not only the new ones.
    pending.unreadableLines = from.unreadableLines + unreadableLines;
    for (const JournalCheckpoint::OpenAcceptance& accepted : std::as_const(open)) {
        auto entry = parseLine(accepted.line);
        if (!entry)
            continue;
        if (entry->outcome == Outcome::LinkCreated) {
            pending.openLinks.append(std::move(*entry));
            continue;
        }
        if (!accepted.lastFailure.isEmpty())
            pending.lastFailures.insert(entry->id, accepted.lastFailure);
        pending.entries.append(std::move(*entry));
    }

    JournalCheckpoint next{nextOffset, nextLine, from.unreadableLines, {}, open};
    // An unreadable line that was cut short lies at or after nextLine and is left out, because the
    // next look reads and counts it again.
    for (const int line : std::as_const(unreadableLines)) {
        if (line < nextLine)
            next.unreadableLines.append(line);
    }
    // The bytes before an unmoved offset were fingerprinted as it was read.
    next.fingerprint = checkpoint && checkpoint->offset == nextOffset
                           ? checkpoint->fingerprint
                           : JournalCheckpoint::fingerprintBefore(m_path, nextOffset);
    // The checkpoint is written only when it changed, so a look that finds nothing new costs no
    // write.
    if (!checkpoint || next != *checkpoint) {
        // A checkpoint that cannot be written costs the next look more time,
        // nothing else.
        next.write(checkpointPath());
    }
    return pending;
}

std::optional<PaymentJournal::Pending> PaymentJournal::scanPending(std::stop_token stop) const
{
    return scan(std::numeric_limits<qint64>::max(), std::move(stop));
}

std::optional<PaymentJournal::Pending> PaymentJournal::pendingIfQuick() const
{
    return scan(kQuickReadBytes, {});
}

QList<PaymentJournal::Entry> PaymentJournal::pending() const
{
    // With no byte limit and a default stop token, which never asks to stop, scan() always gives a
    // value here.
    return scanPending()->entries;
}
