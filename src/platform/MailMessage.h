#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// One party of an e-mail: a name as people read it, and the mailbox.
struct MailAddress {
    QString name;
    QString address;
};

// An e-mail as a mail server takes it: UTF-8 throughout, encoded so that any
// server carries it unchanged (names and subject as encoded words, the text
// in base64), with CRLF line ends and no line over 76 characters.
struct MailMessage {
    MailAddress from;
    MailAddress to;
    QString subject;
    QString body;
    QDateTime date;

    // Why the message cannot be written: a mailbox that is no plain address
    // (a line break or an angle bracket in it would add a header or a
    // recipient). None when it can.
    std::optional<QString> refusal() const;
    // The message, headers and text; empty when refusal() gives a reason.
    QByteArray encoded() const;

    // A mailbox as mail servers take it: "name@host" with nothing that
    // could end the command or header it goes into, the name in ASCII, and
    // the host as the name system writes it ("rørosmat.no" as
    // "xn--rrosmat-q1a.no"). nullopt when the address is no such mailbox.
    static std::optional<QByteArray> envelopeForm(const QString& address);
};
