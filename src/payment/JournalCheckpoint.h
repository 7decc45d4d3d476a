#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Where a look for pending acceptances may begin in the payment journal,
// and the acceptances before that place that are still open: the few that
// wait to be recorded travel with the checkpoint, so that one that cannot be
// recorded for months does not hold every look at its line. Kept in a small
// file beside the journal, replaced whole, and trusted only while the bytes
// before the offset are still those it was made on.
struct JournalCheckpoint {
    // An acceptance before the offset that no line closes yet.
    struct OpenAcceptance {
        QString id;          // of its conversation
        QByteArray line;     // its line in the journal, without the line break
        QString lastFailure; // why recording it failed the last time; empty: not tried since

        friend bool operator==(const OpenAcceptance&, const OpenAcceptance&) = default;
    };

    qint64 offset = 0;          // the start of a line
    int line = 1;               // that line's number, from 1
    QList<int> unreadableLines; // the unreadable lines before it
    QByteArray fingerprint;     // of the bytes just before the offset
    QList<OpenAcceptance> open;

    // The checkpoint at path, when it fits the journal at journalPath.
    static std::optional<JournalCheckpoint> read(const QString& path, const QString& journalPath);
    // The fingerprint of the bytes before offset in the journal.
    static QByteArray fingerprintBefore(const QString& journalPath, qint64 offset);
    // Replaces the file at path whole; the reason when it could not.
    std::optional<QString> write(const QString& path) const;

    friend bool operator==(const JournalCheckpoint&, const JournalCheckpoint&) = default;
};
