#pragma once

#include "data/DbResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Where the own register's server is: the connection string a desk names it
// by in vazpay.ini, read as libpq reads it ("host=… port=… dbname=… user=…",
// or a postgresql:// address). It never carries a password, however it is
// spelt: libpq's password file or the server's own authentication supplies
// one. Messages and the log name the server by host, port and database only.
class ServerAddress {
public:
    struct Option {
        QByteArray keyword;
        QByteArray value;
    };

    // The address of connection, or why it is refused. A refusal never
    // repeats what was written, so that a password written by mistake is not
    // shown.
    static DbResult<ServerAddress> read(const QString& connection);

    // "kontor.local:5432, database vazpay".
    const QString& name() const { return m_name; }

    // The keywords and values libpq connects by: the ones written, with the
    // desk's own limits added where none is written (a dead network noticed
    // within seconds, texts in UTF-8, a lock waited for briefly).
    QList<Option> connectOptions() const;

private:
    explicit ServerAddress(QList<Option> options);
    QByteArray valueOf(const QByteArray& keyword) const;

    QList<Option> m_options;
    QString m_name;
};
