#pragma once

#include "data/DbResult.h"
#include "data/Money.h"
#include "payment/OutcomeRecording.h"
#include "payment/PaymentJournal.h"
#include "sources/Source.h"
#include "ui/Message.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Cancellation;
class Database;
struct AppContext;

// The shop's payment conversations, when several desks share the register on
// a server: one row for each request a desk sends, so that every desk sees
// every desk's payments. The row is also the claim that keeps two desks from
// charging one order: the server admits one open conversation per order, and
// a row outlives every connection, restart and crash until its conversation
// ends or is settled by hand.
//
// Each desk's payment journal stays its first record. The rows follow it line
// by line, in order, from a mark kept beside the journal; a line the server
// could not take at once is written when it is back, and writing one twice
// changes nothing. With the register in a file (one desk) there is no shared
// record: every step does nothing.
class ShopPayments {
public:
    // An order as every desk names it.
    struct Order {
        Source source = Source::OwnRegister;
        // "register" for the shared register itself; a source's file by its
        // canonical path, as the desks reach it.
        QString database;
        QString key;
    };
    static Order orderOf(Context context, const QString& databasePath, const QString& key);

    enum class State {
        Sent,
        Authorised,
        Recorded,
        Declined,
        Abandoned,
        GatewayError,
        Settled,
        PaidTwice,
        LinkExpired,
        LinkCancelled
    };
    static QString stateName(State state);

    struct Conversation {
        QString id;
        Order order;
        QString desk;
        PaymentJournal::Request request; // its merchant account is not shared
        QString provider;
        State state = State::Sent;
        QDateTime sentAt;
        QDateTime authorisedAt;
        QDateTime endedAt;
        QString endedBy; // the desk that settled it by hand or found it paid twice
        QString detail;
        // A payment link's conversation: the link, and the order's state
        // before and after it was marked as sent to payment. A link stays
        // "sent" until it is paid or ends.
        PaymentJournal::Link link;
        OrderState linkBefore;
        OrderState linkMarked;

        // Its request may still be answered, or its acceptance is not yet
        // recorded in the order.
        bool isOpen() const { return state == State::Sent || state == State::Authorised; }
    };

    // One desk's: no shared record.
    ShopPayments() = default;
    // The mark beside the journal at journalPath.
    ShopPayments(QString registerLocation, QString desk, QString journalPath);
    static ShopPayments of(const AppContext& context);
    // The same record, reached in the background: its waits on the server
    // are a background's, and the cancellation stops them from any thread.
    ShopPayments inBackground(std::shared_ptr<Cancellation> cancellation) const;

    bool isShared() const;
    const QString& desk() const { return m_desk; }

    // Why the order may not be sent now: another conversation is open for it
    // (named by its desk and time), or the record could not be read. None
    // when it may be sent, and always on one desk.
    // today: the desk's date, beside which a time of another day is dated.
    std::optional<Message> refusal(const Order& order, const QString& referenceText,
                                   const QDate& today) const;

    // Claims the order for the conversation: its row, written as sent, and
    // read back as this desk's. Refused when another conversation is open for
    // the order, or the row could not be written or confirmed: then nothing
    // may be posted. The journal keeps the request's line before this.
    std::optional<Message> claim(const QString& conversationId, const OutcomeRecording::PaidOrder& paid,
                                 const QDateTime& now) const;

    // The description of a journal line that closes this desk's link because
    // another desk took its end: it moves no row.
    static constexpr auto kEndedAtAnotherDesk = "ended at another desk: ";

    // Writes the journal's lines the server has not taken yet; the reason
    // when it could not (they are written at a later try).
    DbStatus catchUp() const;
    // The same, for a caller that goes on either way: a record left behind
    // is only logged, and caught up at the next try.
    void catchUpOrLog() const;

    // Ends an open conversation whose desk is gone, once the merchant checked
    // the gateway's own record: with this desk, the time and the reason.
    // Refused when it is no longer open.
    DbStatus settleByHand(const QString& conversationId, const QString& reason, const QDateTime& now) const;

    // A conversation other than conversationId that recorded the order since
    // conversationId was sent (or since the moment given, when the record
    // does not hold it); none when none did.
    DbResult<std::optional<Conversation>> recordedByAnother(const Order& order, const QString& conversationId,
                                                            const QDateTime& since) const;

    DbResult<std::optional<Conversation>> conversation(const QString& conversationId) const;

    // Every desk's payment links still open, for the desks that watch them.
    DbResult<QList<Conversation>> openLinks() const;
    // Takes an open link's end for this desk: paid (to Authorised, at the
    // moment given), expired or cancelled. True again for an end this desk
    // took before (an answer lost, or a stop before its journal line);
    // false when another desk took it first, or it is open no more: then
    // this desk records nothing of it. Always true on one desk.
    DbResult<bool> takeLinkEnd(const QString& conversationId, State end, const QDateTime& at) const;

    // Which conversations a list reads: sent in [from, to), of one source,
    // one desk, or whose order key, customer or e-mail holds search.
    struct Filter {
        QDateTime from;
        QDateTime to;
        std::optional<Source> source;
        QString desk;
        QString search;
    };
    using Take = std::function<bool(QList<Conversation>&&)>;
    // The conversations the filter admits, newest first, handed on in
    // batches (the first one small) as they are read; take returns false to
    // stop. A cancellation stops the reading from another thread.
    static DbStatus read(const QString& registerLocation, const Filter& filter, qsizetype firstBatch,
                         const Take& take, std::shared_ptr<Cancellation> cancellation = {});
    // The names of the desks that sent a conversation, in order.
    static DbResult<QStringList> desks(const QString& registerLocation);

    // The mark's file: how far the journal is written to the server.
    QString markPath() const;

private:
    std::optional<QString> startFollowing() const;
    DbResult<Database> openServer() const;

    QString m_location;
    QString m_desk;
    QString m_journalPath;
    std::shared_ptr<Cancellation> m_cancellation;
};
