#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Where a look for pending acceptances may begin in the payment journal:
// every acceptance before the offset is closed. Kept in a small file beside
// the journal, replaced whole, and trusted only while the bytes before the
// offset are still those it was made on.
struct JournalCheckpoint {
    qint64 offset = 0;          // the start of a line
    int line = 1;               // that line's number, from 1
    QList<int> unreadableLines; // the unreadable lines before it
    QByteArray fingerprint;     // of the bytes just before the offset

    // The checkpoint at path, when it fits the journal at journalPath.
    static std::optional<JournalCheckpoint> read(const QString& path, const QString& journalPath);
    // The fingerprint of the bytes before offset in the journal.
    static QByteArray fingerprintBefore(const QString& journalPath, qint64 offset);
    // Replaces the file at path whole; the reason when it could not.
    std::optional<QString> write(const QString& path) const;

    friend bool operator==(const JournalCheckpoint&, const JournalCheckpoint&) = default;
};
