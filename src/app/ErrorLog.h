#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Clock;

// vazpay.log in the program folder: one line for every warning or error the
// program shows, with the time and the window, for the merchant to send when
// asking for help. Owner-only; when it would grow past its limit it becomes
// vazpay.log.1 (replacing the one before) and a new file begins. Passwords
// and merchant IDs never reach it: they are masked in every line.
class ErrorLog {
public:
    static constexpr qint64 kLimitBytes = 1024 * 1024;

    // secrets gives the texts to mask, read when a line is written.
    ErrorLog(QString path, const Clock& clock, std::function<QStringList()> secrets);

    QString path() const { return m_path; }
    void append(const QString& window, const QString& text) const;

private:
    QString masked(QString text) const;
    void rotateFor(qint64 lineBytes) const;

    QString m_path;
    const Clock& m_clock;
    std::function<QStringList()> m_secrets;
};

// While it lives, what the register's server itself said when it refused a
// step or could not be reached (Database::kServerLogCategory) goes to the log
// instead of the terminal: the merchant reads a few words in the window, and
// support reads the server's own text here. From any thread.
class ServerWordsInLog {
public:
    explicit ServerWordsInLog(const ErrorLog& log);
    ~ServerWordsInLog();
    ServerWordsInLog(const ServerWordsInLog&) = delete;
    ServerWordsInLog& operator=(const ServerWordsInLog&) = delete;
};
