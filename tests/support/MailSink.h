#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real mail server on a free loopback port (smtp_sink.py, Debian's
// aiosmtpd), started for one test and killed by its process id. It asks
// for the login kSinkUser / kSinkPassword, unless it is an open relay on
// this computer, and refuses kSinkRefused.
class MailSink {
public:
    static const QString kUser;
    static const QString kPassword;
    static const QString kRefused;

    enum class Login { Required, None };
    explicit MailSink(Login login = Login::Required);
    ~MailSink();
    MailSink(const MailSink&) = delete;
    MailSink& operator=(const MailSink&) = delete;

    int port() const { return m_port; }
    // The messages taken so far, as the mail server's own parser read them.
    QList<QJsonObject> received() const;
    // A message as it arrived.
    QByteArray raw(int number) const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
