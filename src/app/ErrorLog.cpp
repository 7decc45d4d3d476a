/*
 * Writes one line per shown warning or error to a file, masking the texts the secrets callback
 * gives and moving the file aside to a single ".1" copy before a line would push it past its
 * limit. append masks the text, turns its line breaks into " | ", prefixes the clock's time and
 * the window name, rotates, then appends. While a ServerWordsInLog lives, Qt messages of the
 * database server's category go to its log through a mutex-guarded pointer. All other messages go
 * on to the handler installed before it.
 */
#include "app/ErrorLog.h"

#include "core/Clock.h"
#include "core/Secrets.h"
#include "data/Database.h"
#include "platform/FilePermissions.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

// Shorter texts would mask ordinary words and numbers.
constexpr int kShortestSecret = 3;

// The log the server's words go to, and the handler they went to before.
std::mutex serverWordsMutex;
const ErrorLog* serverWordsLog = nullptr;
QtMessageHandler handlerBefore = nullptr;

// Only a message of the server category takes the lock. If no log is registered, for example after
// ServerWordsInLog's destructor, it falls through to the earlier handler like any other message.
void routeServerWords(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && qstrcmp(context.category, Database::kServerLogCategory) == 0) {
        const std::lock_guard lock(serverWordsMutex);
        if (serverWordsLog) {
            serverWordsLog->append(QStringLiteral("register's server"), text);
            return;
        }
    }
    if (handlerBefore)
        handlerBefore(type, context, text);
}

} // namespace

ErrorLog::ErrorLog(QString path, const Clock& clock, std::function<QStringList()> secrets)
    : m_path(std::move(path))
    , m_clock(clock)
    , m_secrets(std::move(secrets))
{}

QString ErrorLog::masked(QString text) const
{
    // Read on every call, so a password changed since the last line is masked too; an unset
    // callback masks nothing.
    QStringList secrets = m_secrets ? m_secrets() : QStringList();
    // The longest first, so that a secret holding another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& one, const QString& other) { return one.size() > other.size(); });
    for (const QString& secret : secrets) {
        if (secret.size() >= kShortestSecret)
            text.replace(secret, kSecretMask);
    }
    return text;
}

void ErrorLog::rotateFor(qint64 lineBytes) const
{
    const QFileInfo log(m_path);
    // Rotation happens only when the file exists and the line would push it past kLimitBytes:
    // 1,048,500 bytes plus a 100-byte line gives 1,048,600, above 1,048,576, so it rotates. A line
    // that lands exactly on the limit is kept.
    if (!log.exists() || log.size() + lineBytes <= kLimitBytes)
        return;
    const QString previous = m_path + QStringLiteral(".1");
    // QFile::rename does not overwrite an existing file, so the older copy is removed first.
    QFile::remove(previous);
    QFile::rename(m_path, previous);
}

void ErrorLog::append(const QString& window, const QString& text) const
{
    QString line = masked(text);
    // CRLF is replaced before the single characters, so it becomes one separator rather than two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    line.replace(u'\n', QStringLiteral(" | "));
    line.replace(u'\r', QStringLiteral(" | "));
    const QByteArray bytes = (m_clock.now().toString(Qt::ISODate) + QStringLiteral(" [") + window +
                              QStringLiteral("] ") + line + u'\n')
                                 .toUtf8();
    rotateFor(bytes.size());
    QFile file(m_path);
    // Checked before open, because opening in append mode creates the file.
    const bool created = !file.exists();
    // A log that cannot be written must not stop the program.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (created)
        FilePermissions::makeOwnerOnlyFile(m_path);
    file.write(bytes);
}

// The pointer is set before the handler is installed, so the first routed message already finds
// the log.
ServerWordsInLog::ServerWordsInLog(const ErrorLog& log)
{
    const std::lock_guard lock(serverWordsMutex);
    serverWordsLog = &log;
    handlerBefore = qInstallMessageHandler(routeServerWords);
}

ServerWordsInLog::~ServerWordsInLog()
{
    // The earlier handler is restored before the pointer is cleared. A server message arriving in
    // between finds a null pointer under the lock and goes to that handler.
    qInstallMessageHandler(handlerBefore);
    const std::lock_guard lock(serverWordsMutex);
    serverWordsLog = nullptr;
}
