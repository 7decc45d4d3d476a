#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// The merchant's own mail server, as vazpay.ini names it.
struct MailServer {
    enum class Security {
        StartTls, // port 587: the conversation turns encrypted before the login
        Tls,      // port 465: encrypted from the first byte
        None      // only to a server on this computer
    };
    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString user;
    // A certificate authority of the merchant's own, beside the system's.
    QString caFile;

    // What the user's password is kept under in the desktop's keyring.
    QString passwordKey() const { return QStringLiteral("mail/%1@%2").arg(user, host); }
};

// Why a mail did not go.
struct MailFailure {
    enum class Kind {
        Insecure,         // no encryption to a server elsewhere: nothing was tried
        Unreachable,      // no server answered at that address
        TimedOut,         // the server did not finish in time
        LoginRefused,     // the user name or password was refused
        RecipientRefused, // the server would not take the recipient
        Refused           // the server refused the mail otherwise
    };
    Kind kind = Kind::Refused;
    QString detail; // the mail library's or the server's own words
};

// Sends message (as MailMessage::encoded() writes it) from the sender to
// the recipient, envelope addresses as MailMessage::envelopeForm() gives
// them, through the merchant's server, with libcurl's SMTP. The password
// is used for this call only. Blocks until done or the deadline: for a
// worker thread.
std::optional<MailFailure> sendMail(const MailServer& server, const QString& password,
                                    const QByteArray& sender, const QByteArray& recipient,
                                    const QByteArray& message, std::chrono::seconds deadline);
