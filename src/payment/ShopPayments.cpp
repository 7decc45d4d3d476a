/*
 * Keeps a table of payment conversations on the register's server in step with this desk's payment
 * journal, and reads that table back for the desks. Each call opens its own connection through
 * openServer, and several public methods return at once when the location names no server. claim
 * and takeLinkEnd first call startFollowing, which writes a mark (journal offset plus fingerprint)
 * beside the journal if none exists. catchUp then reads journal lines from that mark, maps each
 * through stateOf, applies them with moveOn inside one transaction, and advances the mark. Every
 * UPDATE moves a row only out of 'sent' or 'authorised', so a line applied twice changes nothing
 * the second time.
 */
#include "payment/ShopPayments.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "data/Database.h"
#include "data/WholeText.h"
#include "payment/AcceptedPayments.h"
#include "payment/JournalCheckpoint.h"
#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>

#include <array>
#include <utility>

namespace {

// The translators' context of the messages.
constexpr auto kContext = "ShopPayments";

// The most of the journal one catch-up reads: a few milliseconds' work.
constexpr qint64 kLongestCatchUp = 1024 * 1024;

// The text kept in the State column for each State; stateName and stateNamed both search this
// table, so changing an entry's text changes how existing rows read back.
constexpr std::array kStateNames{
    std::pair{ShopPayments::State::Sent, "sent"},
    std::pair{ShopPayments::State::Authorised, "authorised"},
    std::pair{ShopPayments::State::Recorded, "recorded"},
    std::pair{ShopPayments::State::Declined, "declined"},
    std::pair{ShopPayments::State::Abandoned, "abandoned"},
    std::pair{ShopPayments::State::GatewayError, "gateway error"},
    std::pair{ShopPayments::State::Settled, "settled"},
    std::pair{ShopPayments::State::PaidTwice, "paid twice"},
    std::pair{ShopPayments::State::LinkExpired, "link expired"},
    std::pair{ShopPayments::State::LinkCancelled, "link cancelled"},
};

ShopPayments::State stateNamed(const QString& name)
{
    // Linear search: an unknown or empty name falls through to Sent, so such a row counts as open
    // through isOpen.
    for (const auto& [state, text] : kStateNames) {
        if (name == QLatin1String(text))
            return state;
    }
    return ShopPayments::State::Sent;
}

// A row's columns, in the order conversationOf() reads them.
const QString kColumns = QStringLiteral(
    "ConversationID, Source, SourceDatabase, OrderKey, Desk, Amount::text AS Amount, CurrencyISO, Customer, "
    "Email, Provider, State, SentAt, AuthorisedAt, EndedAt, EndedBy, Detail, Link");

// The link of a journal's "link created" line, as the shared record keeps it.
QString linkText(const PaymentJournal::Entry& line)
{
    // The Link column's JSON: id, url, ISO expiry, and the order's state before and after marking;
    // readLink reads the same keys, with "marked" going to linkMarked.
    const QJsonObject link{{"id", line.link.id},
                           {"url", line.link.url},
                           {"expires", line.link.expires.toString(Qt::ISODate)},
                           {"before", line.before.toJson()},
                           {"marked", line.after.toJson()}};
    return QString::fromUtf8(QJsonDocument(link).toJson(QJsonDocument::Compact));
}

// Reads the Link column into the conversation's link and order states.
void readLink(const QString& text, ShopPayments::Conversation& conversation)
{
    // A NULL Link column reads as empty text: the conversation keeps its default link and states.
    // Unparseable text gives an empty object, hence empty strings and an invalid expiry.
    if (text.isEmpty())
        return;
    const QJsonObject link = QJsonDocument::fromJson(text.toUtf8()).object();
    conversation.link = {
        link.value(QStringLiteral("id")).toString(), link.value(QStringLiteral("url")).toString(),
        QDateTime::fromString(link.value(QStringLiteral("expires")).toString(), Qt::ISODate)};
    conversation.linkBefore = OrderState::fromJson(link.value(QStringLiteral("before")));
    conversation.linkMarked = OrderState::fromJson(link.value(QStringLiteral("marked")));
}

// A row's values in the order of kColumns.
ShopPayments::Conversation conversationOf(const std::function<QVariant(int)>& value)
{
    // value(i) is column i of kColumns, from 0 (ConversationID) to 16 (Link); a change to kColumns
    // must keep these indexes in step.
    ShopPayments::Conversation conversation;
    conversation.id = value(0).toString();
    // A Source number with no known source falls back to OwnRegister.
    conversation.order = {sourceNumbered(value(1).toInt()).value_or(Source::OwnRegister), value(2).toString(),
                          value(3).toString()};
    conversation.desk = value(4).toString();
    // The request is built from customer (7), e-mail (8), amount (5), currency (6) and an empty
    // last member. The amount is selected as text (Amount::text), so Money parses the decimal from
    // its text.
    conversation.request = {value(7).toString(),
                            value(8).toString(),
                            Money::fromDecimalText(value(5).toString()),
                            value(6).toString(),
                            {}};
    conversation.provider = value(9).toString();
    conversation.state = stateNamed(value(10).toString());
    conversation.sentAt = value(11).toDateTime();
    conversation.authorisedAt = value(12).toDateTime();
    conversation.endedAt = value(13).toDateTime();
    conversation.endedBy = value(14).toString();
    conversation.detail = value(15).toString();
    readLink(value(16).toString(), conversation);
    return conversation;
}

ShopPayments::Conversation conversationAt(const RowSet& row)
{
    // Adapts a RowSet at its current row to conversationOf.
    return conversationOf([&row](int column) { return row.value(column); });
}

// "10:02" today, with the date before it on another day.
QString momentText(const QDateTime& moment, const QDate& today)
{
    const QLocale locale;
    // Converted to local time before comparing dates, so the "today" test uses the desk's own
    // date. For example, a moment at 10:02 today gives only the short time; the same moment
    // yesterday gives the short date, a space, then the time.
    const QDateTime local = moment.toLocalTime();
    const QString time = locale.toString(local.time(), QLocale::ShortFormat);
    if (local.date() == today)
        return time;
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' + time;
}

// The state a line of the journal moves its conversation to; none for a
// line that moves none (the request, a recording that failed).
std::optional<ShopPayments::State> stateOf(const PaymentJournal::Entry& line)
{
    using Outcome = PaymentJournal::Outcome;
    using State = ShopPayments::State;
    // Each outcome is listed, so the final return is reached only for a value outside the enum.
    // Outcomes that start something, or record a failure, give none and become no step in catchUp.
    switch (line.outcome) {
    case Outcome::Sent:
    case Outcome::RecordingFailed:
    case Outcome::LinkRequested:
    case Outcome::LinkSent:
        return std::nullopt;
    case Outcome::LinkCreated:
        // Sent here only makes the line a step; moveOn handles LinkCreated by writing the Link
        // column and leaves the State column unchanged.
        return State::Sent; // the row gains its link
    case Outcome::LinkExpired:
        return State::LinkExpired;
    case Outcome::LinkCancelled:
        return State::LinkCancelled;
    case Outcome::Authorised:
        return State::Authorised;
    case Outcome::Unauthorised:
        return State::Declined;
    // Outcomes from no server, a timeout, a script failure or an unwritten page all end the
    // conversation as Abandoned.
    case Outcome::NoServer:
    case Outcome::TimedOut:
    case Outcome::ScriptFailure:
    case Outcome::PageNotWritten:
    case Outcome::Abandoned:
        return State::Abandoned;
    case Outcome::GatewayError:
        return State::GatewayError;
    case Outcome::Recorded:
        return State::Recorded;
    case Outcome::Settled:
        // The detail's prefix decides: kEndedAtAnotherDesk moves no row, kPaidTwice gives
        // PaidTwice, anything else Settled.
        if (line.detail.startsWith(QLatin1String(ShopPayments::kEndedAtAnotherDesk)))
            return std::nullopt;
        return line.detail.startsWith(QLatin1String(AcceptedPayments::kPaidTwice)) ? State::PaidTwice
                                                                                   : State::Settled;
    }
    return std::nullopt;
}

// Moves a conversation on, never back: an acceptance does not reopen one
// settled meanwhile, and a line written twice changes nothing the second time.
// Only a double payment found later replaces a settlement by hand: the
// accountant must see it.
DbStatus moveOn(const Database& server, const QString& desk, const PaymentJournal::Entry& line,
                ShopPayments::State state)
{
    // The link is written only while the row is still 'sent', so a line replayed after the link
    // ended does not bring the link back.
    if (line.outcome == PaymentJournal::Outcome::LinkCreated)
        return server.execute(
            QStringLiteral("UPDATE tblPaymentConversation SET Link = ? WHERE ConversationID "
                           "= ? AND State = 'sent'"),
            {linkText(line), line.id});
    // Authorised only from 'sent', with the line's time; a row already authorised or ended keeps
    // its state.
    if (state == ShopPayments::State::Authorised)
        return server.execute(QStringLiteral("UPDATE tblPaymentConversation SET State = 'authorised', "
                                             "AuthorisedAt = ? WHERE ConversationID = ? AND State = 'sent'"),
                              {line.time, line.id});
    // Every other state ends the row. EndedBy is this desk only for Settled and PaidTwice, and
    // empty otherwise. AuthorisedAt is filled with the line's time only for PaidTwice, and only
    // where it was still NULL; for other states, COALESCE with a NULL parameter leaves it
    // unchanged.
    const bool paidTwice = state == ShopPayments::State::PaidTwice;
    const bool byThisDesk = state == ShopPayments::State::Settled || paidTwice;
    // For PaidTwice the IN list also admits 'settled'. For example, a row settled by hand then
    // becomes 'paid twice' with this desk as EndedBy.
    return server.execute(
        QStringLiteral(
            "UPDATE tblPaymentConversation SET State = ?, EndedAt = ?, EndedBy = ?, Detail = ?, "
            "AuthorisedAt = COALESCE(AuthorisedAt, ?) WHERE ConversationID = ? AND State IN ('sent', "
            "'authorised'%1)")
            .arg(paidTwice ? QStringLiteral(", 'settled'") : QString()),
        {ShopPayments::stateName(state), line.time, byThisDesk ? desk : QString(), line.detail,
         paidTwice ? QVariant(line.time) : QVariant(), line.id});
}

// How far the journal has been written to the server: a byte offset and the journal's fingerprint
// before it.
struct Mark {
    qint64 offset = 0;
    QByteArray fingerprint;
};

// No mark file gives none, meaning the journal is not followed yet.
std::optional<Mark> readMark(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first 4096 bytes are read. Content that does not parse still gives a mark, with
    // offset 0 and an empty fingerprint.
    const QJsonObject mark = QJsonDocument::fromJson(file.read(4096)).object();
    return Mark{mark.value(QStringLiteral("offset")).toInteger(),
                QByteArray::fromHex(mark.value(QStringLiteral("fingerprint")).toString().toLatin1())};
}

// Returns the failure text, or none once the file is written through AtomicFile.
std::optional<QString> writeMark(const QString& path, const QString& journalPath, qint64 offset)
{
    const QJsonObject mark{
        {QStringLiteral("offset"), offset},
        {QStringLiteral("fingerprint"),
         QString::fromLatin1(JournalCheckpoint::fingerprintBefore(journalPath, offset).toHex())}};
    return AtomicFile::write(path, QJsonDocument(mark).toJson(QJsonDocument::Compact));
}

using Found = DbResult<std::optional<ShopPayments::Conversation>>;

// The first conversation a statement finds, when it finds one.
Found firstFound(const DbResult<RowSet>& rows)
{
    // A failed query is passed on, an empty result gives none, and otherwise the first row is
    // used. The RowSet is copied so its cursor can be moved.
    if (!rows)
        return Found::failureOf(rows);
    if (rows->isEmpty())
        return std::optional<ShopPayments::Conversation>();
    RowSet row = *rows;
    row.first();
    return std::optional(conversationAt(row));
}

// The order's open conversation, matched on all three parts of the Order.
Found openOn(const Database& server, const ShopPayments::Order& order)
{
    return firstFound(server.query(
        QStringLiteral("SELECT %1 FROM tblPaymentConversation WHERE Source = ? AND SourceDatabase = ? AND "
                       "OrderKey = ? AND State IN ('sent', 'authorised')")
            .arg(kColumns),
        {numberOf(order.source), order.database, order.key}));
}

Found conversationOn(const Database& server, const QString& conversationId)
{
    return firstFound(server.query(
        QStringLiteral("SELECT %1 FROM tblPaymentConversation WHERE ConversationID = ?").arg(kColumns),
        {conversationId}));
}

// Why an order with the open conversation found may not be sent.
std::optional<Message> refusalOf(const Found& open, const QString& referenceText, const QDate& today)
{
    // A failed read refuses too, with the error in the message, so an order is never sent
    // unchecked.
    if (!open)
        return Message(kContext, QT_TRANSLATE_NOOP("ShopPayments",
                                                   "Order %1 is not sent to payment: the shop's payment "
                                                   "record on the register's server could not be read (%2)."))
            .arg(referenceText, open.error());
    // No open conversation: the order may be sent.
    if (!*open)
        return std::nullopt;
    const ShopPayments::Conversation& other = **open;
    // The message is chosen by the open conversation's kind: a still-open link, an acceptance not
    // yet marked, or a request still waiting for its answer.
    if (!other.link.isEmpty() && other.state == ShopPayments::State::Sent)
        return Message(kContext, QT_TRANSLATE_NOOP("ShopPayments",
                                                   "Order %1 is not sent to payment: a payment link for it "
                                                   "was made at %2 at %3, and it is still open."))
                   .arg(referenceText, other.desk)
                   .arg(momentText(other.sentAt, today)) +
               kLineBreak +
               Message(kContext, QT_TRANSLATE_NOOP("ShopPayments",
                                                   "Wait until the customer pays it or it expires, or cancel "
                                                   "it in the Payments window."));
    if (other.state == ShopPayments::State::Authorised)
        return Message(kContext,
                       QT_TRANSLATE_NOOP("ShopPayments",
                                         "Order %1 is not sent to payment: the gateway accepted its payment "
                                         "sent from %2 at %3, and it waits to be marked in the order."))
            .arg(referenceText, other.desk)
            .arg(momentText(other.sentAt, today));
    return Message(kContext, QT_TRANSLATE_NOOP("ShopPayments",
                                               "Order %1 is not sent to payment: it was sent from %2 at %3, "
                                               "waiting for its answer."))
               .arg(referenceText, other.desk)
               .arg(momentText(other.sentAt, today)) +
           kLineBreak +
           Message(kContext,
                   QT_TRANSLATE_NOOP("ShopPayments",
                                     "If that desk's payment window is gone for good, check the payment in "
                                     "the gateway's own record, then settle it by hand in the Payments "
                                     "window."));
}

} // namespace

ShopPayments::Order ShopPayments::orderOf(Context context, const QString& databasePath, const QString& key)
{
    // Orders of the register itself are named "register", whatever the path.
    const Source source = sourceOf(context);
    if (source == Source::OwnRegister)
        return {source, QStringLiteral("register"), key};
    const QFileInfo file(databasePath);
    // canonicalFilePath is empty for a file that does not exist; the absolute path is used then.
    // Desks reaching the same file by different paths agree only through the canonical form.
    const QString canonical = file.canonicalFilePath();
    return {source, canonical.isEmpty() ? file.absoluteFilePath() : canonical, key};
}

QString ShopPayments::stateName(State state)
{
    // A state missing from kStateNames gives an empty string.
    for (const auto& [known, text] : kStateNames) {
        if (known == state)
            return QString::fromLatin1(text);
    }
    return {};
}

ShopPayments::ShopPayments(QString registerLocation, QString desk, QString journalPath)
    : m_location(std::move(registerLocation))
    , m_desk(std::move(desk))
    , m_journalPath(std::move(journalPath))
{}

ShopPayments ShopPayments::of(const AppContext& context)
{
    // Location, desk name and journal path all come from the application context.
    return ShopPayments(context.ownRegister(), context.settings.deskName(), context.folder.paymentJournal());
}

ShopPayments ShopPayments::inBackground(std::shared_ptr<Cancellation> cancellation) const
{
    // Everything else is copied as it is, so the background copy shares the same mark file and
    // desk.
    ShopPayments background = *this;
    background.m_cancellation = std::move(cancellation);
    return background;
}

DbResult<Database> ShopPayments::openServer() const
{
    // Each method opens its own connection here, and m_cancellation goes with each one.
    return Database::open(m_location, {}, Database::Access::ReadWrite, m_cancellation);
}

bool ShopPayments::isShared() const
{
    return Database::namesServer(m_location);
}

QString ShopPayments::markPath() const
{
    // The mark sits beside the journal under its name plus ".shared"; two objects with one journal
    // path share one mark.
    return m_journalPath + QStringLiteral(".shared");
}

std::optional<Message> ShopPayments::refusal(const Order& order, const QString& referenceText,
                                             const QDate& today) const
{
    if (!isShared())
        return std::nullopt;
    // A server that cannot be opened becomes a failed Found, so refusalOf gives its "could not be
    // read" message.
    const auto server = openServer();
    return refusalOf(server ? openOn(*server, order) : Found::failureOf(server), referenceText, today);
}

std::optional<Message> ShopPayments::claim(const QString& conversationId,
                                           const OutcomeRecording::PaidOrder& paid,
                                           const QDateTime& now) const
{
    if (!isShared())
        return std::nullopt;
    const QString& referenceText = paid.reference;
    const Order order = orderOf(paid.context, paid.databasePath, paid.reference);
    const PaymentJournal::Request& request = paid.request;
    const auto notWritten = [&referenceText](const QString& why) {
        return Message(kContext, QT_TRANSLATE_NOOP("ShopPayments",
                                                   "Order %1 was not sent to payment: the shop's payment "
                                                   "record on the register's server could not be written "
                                                   "(%2)."))
            .arg(referenceText, why);
    };
    // Following starts before the row is written. Its mark is the journal's size now, so the
    // request's line already written is skipped, while later lines about this conversation reach
    // the server through catchUp.
    if (const auto unfollowed = startFollowing())
        return notWritten(*unfollowed);
    const auto server = openServer();
    if (!server)
        return notWritten(server.error());
    // The server's rule refuses a second open conversation for the order;
    // a row already there under this id (a claim whose answer was lost) is
    // kept as it is. Either way, the row read back tells whose the order is.
    const auto written = server->execute(
        QStringLiteral(
            "INSERT INTO tblPaymentConversation (ConversationID, Source, SourceDatabase, OrderKey, "
            "Desk, Amount, CurrencyISO, Customer, Email, Provider, State, SentAt) VALUES (?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, 'sent', ?) ON CONFLICT DO NOTHING"),
        {conversationId, numberOf(order.source), order.database, order.key, m_desk,
         request.amount ? request.amount->toDecimalText() : QString(), request.currencyIso, request.customer,
         request.email, paid.providerName, now});
    // An Unconfirmed error means the insert may have happened; the read-back below decides.
    if (!written && written.errorKind() != DbError::Unconfirmed)
        return notWritten(written.error());
    const auto mine = conversationOn(*server, conversationId);
    if (!mine)
        return notWritten(mine.error());
    // The claim holds only when the row under this id is 'sent' and names this desk. A row under
    // this id in any other state falls through to a refusal.
    if (*mine && (*mine)->state == State::Sent && (*mine)->desk == m_desk)
        return std::nullopt;
    // When another conversation is open, its refusal names it; otherwise, for example when the
    // order's conversation ended meanwhile, the generic message below applies.
    if (const auto refused = refusalOf(openOn(*server, order), referenceText, now.date()))
        return refused;
    return notWritten(QStringLiteral("another desk changed it meanwhile"));
}

DbResult<std::optional<ShopPayments::Conversation>>
ShopPayments::conversation(const QString& conversationId) const
{
    // Does not check isShared: the location is opened as it is.
    const auto server = openServer();
    return server ? conversationOn(*server, conversationId) : Found::failureOf(server);
}

DbResult<QList<ShopPayments::Conversation>> ShopPayments::openLinks() const
{
    using Links = DbResult<QList<Conversation>>;
    if (!isShared())
        return QList<Conversation>();
    const auto server = openServer();
    if (!server)
        return Links::failureOf(server);
    // Only link conversations still 'sent' are listed.
    const auto rows = server->query(
        QStringLiteral("SELECT %1 FROM tblPaymentConversation WHERE State = 'sent' AND Link IS NOT NULL")
            .arg(kColumns));
    if (!rows)
        return Links::failureOf(rows);
    QList<Conversation> links;
    for (RowSet row = *rows; !row.atEnd(); row.next())
        links.append(conversationAt(row));
    return links;
}

DbResult<bool> ShopPayments::takeLinkEnd(const QString& conversationId, State end, const QDateTime& at) const
{
    if (!isShared())
        return true;
    // The lines this desk writes of the end follow into the record, also
    // at a desk that never sent a payment itself.
    if (const auto unfollowed = startFollowing())
        return DbResult<bool>::failure(*unfollowed);
    const auto server = openServer();
    if (!server)
        return DbResult<bool>::failureOf(server);
    // A paid link sets AuthorisedAt and leaves EndedAt empty; expired or cancelled sets EndedAt.
    // Both require 'sent' with a link, so when desks race, only one update changes the row.
    const bool paid = end == State::Authorised;
    const auto taken = server->change(
        paid ? QStringLiteral("UPDATE tblPaymentConversation SET State = ?, AuthorisedAt = ?, EndedBy = ? "
                              "WHERE ConversationID = ? AND State = 'sent' AND Link IS NOT NULL")
             : QStringLiteral("UPDATE tblPaymentConversation SET State = ?, EndedAt = ?, EndedBy = ? "
                              "WHERE ConversationID = ? AND State = 'sent' AND Link IS NOT NULL"),
        {stateName(end), at, m_desk, conversationId});
    // Exactly one changed row means this desk took the end.
    if (taken && *taken == 1)
        return true;
    // The answer may have been lost on the way, or this desk took the end
    // before and stopped short of its journal line: the end is this desk's
    // as long as the row says so.
    const auto row = conversationOn(*server, conversationId);
    // A failed read is reported before the update's own failure. Without either failure, another
    // desk took the end or the link had ended: false.
    if (!row)
        return DbResult<bool>::failureOf(row);
    if (*row && (*row)->state == end && (*row)->endedBy == m_desk)
        return true;
    if (!taken)
        return DbResult<bool>::failureOf(taken);
    return false;
}

std::optional<QString> ShopPayments::startFollowing() const
{
    // An existing mark is kept as it is, even one whose content did not parse.
    if (readMark(markPath()))
        return std::nullopt;
    // The lines before the first claim moved no row: the server needs none.
    return writeMark(markPath(), m_journalPath, QFileInfo(m_journalPath).size());
}

// Applies journal lines from the mark to the server, then advances the mark past them.
DbStatus ShopPayments::catchUp() const
{
    if (!isShared())
        return Done{};
    const auto mark = readMark(markPath());
    if (!mark)
        return Done{};
    // A journal the mark does not fit (put back from a copy, say) is gone
    // through again from its start: every step is written once only.
    qint64 offset = mark->offset;
    // An offset past the journal's end, or a fingerprint that differs, starts again at 0. Replay
    // is harmless because moveOn only moves rows forward.
    if (offset > QFileInfo(m_journalPath).size() ||
        JournalCheckpoint::fingerprintBefore(m_journalPath, offset) != mark->fingerprint)
        offset = 0;
    QFile journal(m_journalPath);
    // A desk that only looked at other desks' links has no journal yet.
    if (!journal.exists())
        return Done{};
    if (!journal.open(QIODevice::ReadOnly) || !journal.seek(offset))
        return DbStatus::failure(journal.errorString());
    // No more than a moment's reading for the window's thread: a journal far
    // behind is caught up a piece at each try.
    const QByteArray unread = journal.read(kLongestCatchUp);
    // A line still being written, or cut by the piece's end, waits.
    const qint64 complete = unread.lastIndexOf('\n') + 1;
    if (complete == 0)
        return Done{};
    QList<std::pair<PaymentJournal::Entry, State>> steps;
    // Lines that do not parse, and lines with no state, are skipped, yet the mark still moves past
    // them.
    for (const QByteArray& line : unread.first(complete).split('\n')) {
        const auto entry = PaymentJournal::parseLine(line);
        if (!entry)
            continue;
        if (const auto state = stateOf(*entry))
            steps.append({*entry, *state});
    }
    // The server is opened only when some line moves a row.
    if (!steps.isEmpty()) {
        const auto server = openServer();
        if (!server)
            return DbStatus::failureOf(server);
        Database::Transaction transaction(*server);
        if (!transaction.begun())
            return transaction.begun();
        // Only an open conversation moves on (a double payment found may
        // replace a settlement): the few open ones are read first, so that a
        // long stretch of the journal costs no statement per line.
        const auto open = server->query(QStringLiteral(
            "SELECT ConversationID FROM tblPaymentConversation WHERE State IN ('sent', 'authorised')"));
        if (!open)
            return DbStatus::failureOf(open);
        // openIds is read once inside the transaction. A row closed by an earlier step of this
        // piece stays in the set, but its later UPDATEs then match nothing.
        QSet<QString> openIds;
        for (RowSet row = *open; !row.atEnd(); row.next())
            openIds.insert(row.text(QStringLiteral("ConversationID")));
        // Steps run in journal order. Ids not open are skipped, except PaidTwice, which may
        // replace a settlement.
        for (const auto& [line, state] : steps) {
            if (!openIds.contains(line.id) && state != State::PaidTwice)
                continue;
            // The first failure returns before the commit and before the mark moves, so the whole
            // piece is tried again later.
            if (const auto moved = moveOn(*server, m_desk, line, state); !moved)
                return moved;
        }
        // A commit whose answer was lost is written again at the next try.
        if (const auto committed = transaction.commit(); !committed)
            return committed;
    }
    // The mark moves only after the commit, to offset + complete, with the fingerprint taken at
    // that offset. If this write fails, the piece is applied again next time, which changes
    // nothing.
    if (const auto unmarked = writeMark(markPath(), m_journalPath, offset + complete))
        return DbStatus::failure(*unmarked);
    return Done{};
}

void ShopPayments::catchUpOrLog() const
{
    // A failure is only logged; the mark stays where it was for the next try.
    if (const auto behind = catchUp(); !behind)
        qWarning("The shop's payment record is behind the journal: %s", qPrintable(behind.error()));
}

DbStatus ShopPayments::settleByHand(const QString& conversationId, const QString& reason,
                                    const QDateTime& now) const
{
    const auto server = openServer();
    if (!server)
        return DbStatus::failureOf(server);
    // Only an open row may be settled by hand. Detail is the kSettledByHand prefix followed by the
    // reason with its whitespace collapsed.
    const auto settled = server->change(
        QStringLiteral("UPDATE tblPaymentConversation SET State = 'settled', EndedAt = ?, "
                       "EndedBy = ?, Detail = ? WHERE ConversationID = ? AND State IN ('sent', "
                       "'authorised')"),
        {now, m_desk, QLatin1String(AcceptedPayments::kSettledByHand) + reason.simplified(), conversationId});
    if (!settled)
        return DbStatus::failureOf(settled);
    // No changed row means the conversation already ended, for example at its own desk.
    if (*settled == 0)
        return DbStatus::failure(
            QCoreApplication::translate("ShopPayments", "It has ended already: the list is read again."));
    return Done{};
}

DbResult<std::optional<ShopPayments::Conversation>>
ShopPayments::recordedByAnother(const Order& order, const QString& conversationId,
                                const QDateTime& since) const
{
    if (!isShared())
        return std::optional<Conversation>();
    const auto server = openServer();
    if (!server)
        return Found::failureOf(server);
    // Counts from conversationId's own SentAt when its row exists, otherwise from since; ORDER BY
    // EndedAt LIMIT 1 gives the earliest such recording.
    return firstFound(server->query(
        QStringLiteral("SELECT %1 FROM tblPaymentConversation WHERE Source = ? AND SourceDatabase = ? AND "
                       "OrderKey = ? AND State = 'recorded' AND ConversationID <> ? AND EndedAt >= "
                       "COALESCE((SELECT SentAt FROM tblPaymentConversation WHERE ConversationID = ?), ?) "
                       "ORDER BY EndedAt LIMIT 1")
            .arg(kColumns),
        {numberOf(order.source), order.database, order.key, conversationId, conversationId, since}));
}

DbStatus ShopPayments::read(const QString& registerLocation, const Filter& filter, qsizetype firstBatch,
                            const Take& take, std::shared_ptr<Cancellation> cancellation)
{
    const auto server =
        Database::open(registerLocation, {}, Database::Access::ReadWrite, std::move(cancellation));
    if (!server)
        return DbStatus::failureOf(server);
    // The period is half-open: from is included, to is not.
    QStringList conditions{QStringLiteral("SentAt >= ?"), QStringLiteral("SentAt < ?")};
    QVariantList values{filter.from, filter.to};
    if (filter.source) {
        conditions.append(QStringLiteral("Source = ?"));
        values.append(numberOf(*filter.source));
    }
    if (!filter.desk.isEmpty()) {
        conditions.append(QStringLiteral("Desk = ?"));
        values.append(filter.desk);
    }
    // strpos on lowercased text finds the search as plain, case-blind text, so % and _ match only
    // themselves. The same value is bound three times, once per column.
    if (const QString search = filter.search.trimmed(); !search.isEmpty()) {
        // Looked for as plain text: no sign of it is a pattern.
        conditions.append(QStringLiteral("(strpos(lower(OrderKey), lower(?)) > 0 OR strpos(lower(Customer), "
                                         "lower(?)) > 0 OR strpos(lower(Email), lower(?)) > 0)"));
        values.append({search, search, search});
    }
    // Ordering ties on SentAt by ConversationID keeps the order stable between batches.
    return server->readInBatches(
        QStringLiteral("SELECT %1 FROM tblPaymentConversation WHERE %2 ORDER BY SentAt DESC, ConversationID")
            .arg(kColumns, conditions.join(QStringLiteral(" AND "))),
        values, firstBatch, [&take](const QStringList& columns, Database::Batch&& rows) {
            const qsizetype width = columns.size();
            QList<Conversation> batch;
            // Each batch is a flat list of values, width values per row. For example, 17 columns
            // and 51 values give conversations at starts 0, 17 and 34. A partial trailing row is
            // dropped, and zero columns give an empty batch.
            for (qsizetype start = 0; width > 0 && start + width <= rows.size(); start += width)
                batch.append(conversationOf([&rows, start](int column) { return rows.at(start + column); }));
            return take(std::move(batch));
        });
}

DbResult<QStringList> ShopPayments::desks(const QString& registerLocation)
{
    // Opened with Database::open's default arguments, unlike read.
    const auto server = Database::open(registerLocation);
    if (!server)
        return DbResult<QStringList>::failureOf(server);
    // One step through the desks' index per desk, however many rows each has.
    const auto rows = server->query(QStringLiteral(
        "WITH RECURSIVE Desks (Desk) AS (SELECT min(Desk) FROM tblPaymentConversation UNION ALL SELECT "
        "(SELECT min(Desk) FROM tblPaymentConversation WHERE Desk > Desks.Desk) FROM Desks WHERE Desk IS NOT "
        "NULL) SELECT Desk FROM Desks WHERE Desk IS NOT NULL"));
    if (!rows)
        return DbResult<QStringList>::failureOf(rows);
    QStringList names;
    for (RowSet row = *rows; !row.atEnd(); row.next())
        names.append(row.text(QStringLiteral("Desk")));
    return names;
}
