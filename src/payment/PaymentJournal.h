#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A record of every payment conversation, kept in the program folder: one
// line per event, appended and never rewritten, so that a request the
// gateway accepted is not forgotten when its order could not be marked.
// An accepted request stays pending until a later line says it was recorded.
class PaymentJournal {
public:
    enum class Outcome {
        Authorised,     // the gateway accepted the request
        Unauthorised,   // the gateway refused it
        NoServer,       // neither gateway server answered
        TimedOut,       // the first server gave no sign in time
        ScriptFailure,  // the payment page's script did not run
        Recorded,       // an accepted request was marked in its order
        RecordingFailed // marking it failed; it stays pending
    };

    struct Entry {
        QString id; // of the conversation
        QDateTime time;
        int context = 0;
        QString reference;
        QString provider;
        int node = 0;
        Outcome outcome = Outcome::Authorised;
        QString databasePath;
        QString detail; // a failure's description
    };

    explicit PaymentJournal(QString path);

    static QString newId();
    // Appends one line; the reason when it could not.
    std::optional<QString> append(const Entry& entry) const;
    QList<Entry> entries() const;
    // Accepted requests with no later line saying they were recorded.
    QList<Entry> pending() const;

    static QString outcomeName(Outcome outcome);

private:
    QString m_path;
};
