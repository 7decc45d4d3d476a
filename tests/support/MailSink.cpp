/*
 * Starts a Python mail server script as a child process for one test, with a temporary folder
 * where it stores each message. The constructor waits for a line giving the port. received and raw
 * read back the files, numbered from 0, in that folder.
 */
#include "MailSink.h"

#include <QFile>
#include <QJsonDocument>

#include <csignal>

const QString MailSink::kUser = QStringLiteral("butikk");
const QString MailSink::kPassword = QStringLiteral("hemmelig-æøå");
const QString MailSink::kRefused = QStringLiteral("finnes.ikke@example.no");

MailSink::MailSink(Login login)
{
    // The script's error output goes to the test's own, while its standard output stays readable
    // for the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The system's own Python, which has the mail server package.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(VAZPAY_SMTP_SINK), m_folder.path(), kUser, kPassword, kRefused,
                     login == Login::Required ? QStringLiteral("login") : QStringLiteral("open")});
    m_process.waitForStarted();
    // Waits up to 10 seconds for each read; if no port line comes, port() stays 0.
    while (m_port == 0 && m_process.waitForReadyRead(10000)) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromLatin1(m_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("port=")))
                m_port = line.section(u'=', 1).toInt();
        }
    }
}

MailSink::~MailSink()
{
    // processId is 0 when the process never started or has ended, so no signal is sent then.
    if (m_process.processId() > 0)
        ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished(5000);
}

QList<QJsonObject> MailSink::received() const
{
    QList<QJsonObject> messages;
    // Reads 0.json, 1.json and so on until the first number without a file, so a gap ends the
    // list.
    for (int number = 0;; ++number) {
        QFile parsed(m_folder.filePath(QStringLiteral("%1.json").arg(number)));
        if (!parsed.open(QIODevice::ReadOnly))
            return messages;
        messages.append(QJsonDocument::fromJson(parsed.readAll()).object());
    }
}

QByteArray MailSink::raw(int number) const
{
    QFile file(m_folder.filePath(QStringLiteral("%1.eml").arg(number)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
