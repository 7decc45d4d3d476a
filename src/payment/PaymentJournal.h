#pragma once

#include "data/Money.h"
#include "sources/Source.h"

#include "payment/OrderState.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// A record of every payment conversation, kept in the program folder: one
// line per event, appended and never rewritten, so that a request the
// gateway accepted is not forgotten when its order could not be marked.
// An accepted request stays pending until a later line says it was recorded
// or settled.
//
// Beside the journal lies its checkpoint: the place up to which the journal
// was looked through, with the acceptances before it that are still open.
// Finding what is pending reads the journal from there on only, so its cost
// does not grow with the years, nor with an acceptance that stays open; a
// checkpoint that is missing or does not fit the journal is rebuilt from the
// whole journal.
class PaymentJournal {
public:
    enum class Outcome {
        Sent,            // the payment request was posted to the gateway
        Authorised,      // the gateway accepted the request
        Unauthorised,    // the gateway refused it
        NoServer,        // neither gateway server answered
        TimedOut,        // the first server gave no sign in time
        ScriptFailure,   // the payment page's script did not run
        PageNotWritten,  // the payment page could not be made; nothing was sent
        GatewayError,    // the gateway answered with an error page
        Abandoned,       // the window was closed before the gateway answered
        Recorded,        // an accepted request was marked in its order
        RecordingFailed, // marking it failed; it stays pending
        Settled,         // the order was changed by hand since; not marked, not pending
        // A payment link: asked of the gateway, made (the order is marked
        // as sent to payment), handed to the customer, and ended without a
        // payment. A paid link is an acceptance like any other.
        LinkRequested,
        LinkCreated,
        LinkSent,
        LinkExpired,
        LinkCancelled
    };

    // The payment link a conversation made, when it made one.
    struct Link {
        QString id;
        QString url;
        QDateTime expires;

        bool isEmpty() const { return id.isEmpty(); }
        friend bool operator==(const Link&, const Link&) = default;
    };

    // What the payment request asked for. Lines written before the journal
    // kept it carry none of it.
    struct Request {
        QString customer;
        QString email;
        std::optional<Money> amount;
        QString currencyIso;
        QString merchant; // the merchant account, masked
    };

    struct Entry {
        QString id; // of the conversation
        QDateTime time;
        Context context = Context::BillPreparation;
        QString reference;
        QString provider;
        int node = 0;
        Outcome outcome = Outcome::Authorised;
        QString databasePath;
        QString detail; // a failure's description
        // For an acceptance: the order before the payment, and as marked.
        OrderState before;
        OrderState after;
        Request request;
        bool sent = false; // the request had gone to the gateway
        Link link;
    };

    struct Contents {
        QList<Entry> entries;
        QList<int> unreadableLines; // numbered from 1
    };

    // The accepted requests no later line closes, the payment links still
    // open, and the lines that cannot be read.
    struct Pending {
        QList<Entry> entries;
        QList<Entry> openLinks;     // their lines that made them
        QList<int> unreadableLines; // numbered from 1
        // Why recording an acceptance failed the last time, by conversation.
        QHash<QString, QString> lastFailures;
    };

    explicit PaymentJournal(QString path);

    virtual ~PaymentJournal() = default;
    PaymentJournal(const PaymentJournal&) = default;
    PaymentJournal& operator=(const PaymentJournal&) = default;

    QString path() const { return m_path; }
    QString checkpointPath() const;

    static QString newId();
    // Appends one line, always starting on a line of its own; the reason when
    // it could not.
    virtual std::optional<QString> append(const Entry& entry) const;
    // The whole journal, for tests and tools; the program reads it through
    // scanPending() and the history's reader.
    Contents read() const;
    QList<Entry> entries() const { return read().entries; }

    // Reads from the checkpoint on, or the whole journal when the checkpoint
    // is missing or wrong, and moves the checkpoint on to the first line still
    // needed. Takes long on a large journal without a checkpoint: for a worker
    // thread. nullopt when stopped.
    std::optional<Pending> scanPending(std::stop_token stop = {}) const;
    // The same, for a caller on the window's thread: only when what lies past
    // the checkpoint (the whole journal, without a checkpoint that fits it)
    // is small enough to read at once; nullopt otherwise.
    std::optional<Pending> pendingIfQuick() const;
    // Accepted requests with no later line saying they were recorded or settled.
    QList<Entry> pending() const;

    // One line of the journal, with its line break.
    static QByteArray lineOf(const Entry& entry);
    // One line of the journal; nullopt when it cannot be read.
    static std::optional<Entry> parseLine(QByteArrayView line);
    static QString outcomeName(Outcome outcome);

private:
    std::optional<Pending> scan(qint64 longestRead, std::stop_token stop) const;

    QString m_path;
};
