#pragma once

#include "sources/Source.h"

#include "payment/OrderState.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A record of every payment conversation, kept in the program folder: one
// line per event, appended and never rewritten, so that a request the
// gateway accepted is not forgotten when its order could not be marked.
// An accepted request stays pending until a later line says it was recorded
// or settled.
class PaymentJournal {
public:
    enum class Outcome {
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
        Settled          // the order was changed by hand since; not marked, not pending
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
    };

    struct Contents {
        QList<Entry> entries;
        QList<int> unreadableLines; // numbered from 1
    };

    explicit PaymentJournal(QString path);

    virtual ~PaymentJournal() = default;
    PaymentJournal(const PaymentJournal&) = default;
    PaymentJournal& operator=(const PaymentJournal&) = default;

    static QString newId();
    // Appends one line, always starting on a line of its own; the reason when
    // it could not.
    virtual std::optional<QString> append(const Entry& entry) const;
    Contents read() const;
    QList<Entry> entries() const { return read().entries; }
    // Accepted requests with no later line saying they were recorded or settled.
    QList<Entry> pending() const;

    static QString outcomeName(Outcome outcome);

private:
    QString m_path;
};
