/*
 * Runs a throwaway PostgreSQL server for tests. The constructor finds the newest installed server
 * programs, makes a temporary folder, creates a cluster with initdb and starts it on a free
 * loopback port. createDatabase adds databases on that server, and the destructor stops it and
 * deletes the folder. Each step that fails records its reason in m_failure, and the later steps
 * are skipped. When the tests run as root, the server programs run as the user postgres through
 * runuser, in a folder owned by that user.
 */
#include "PostgresServer.h"

#include "data/Database.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr auto kUser = "vazpay";
constexpr int kStartSeconds = 60;

// The newest server's programs of Debian's packages.
QString binariesFolder()
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Numeric collation puts 9 before 16, where plain string order would put 16 first; the newest
    // is then tried first, and a folder without initdb is passed over.
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const QString folder = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*version);
        if (QFile::exists(folder + QStringLiteral("/initdb")))
            return folder;
    }
    return {};
}

int freeLoopbackPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose; the probe's socket closes on return, leaving the port for the
    // server.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

PostgresServer::PostgresServer()
{
    m_binaries = binariesFolder();
    if (m_binaries.isEmpty()) {
        m_failure = QStringLiteral("no PostgreSQL server is installed (Debian's package postgresql)");
        return;
    }
    // PostgreSQL's server programs will not run as root, hence the switch to the postgres user.
    m_asPostgres = ::geteuid() == 0;
    const passwd* owner = m_asPostgres ? ::getpwnam("postgres") : nullptr;
    if (m_asPostgres && !owner) {
        m_failure = QStringLiteral("the tests run as root, and there is no user postgres to run the server");
        return;
    }
    // mkdtemp replaces the Xs in place, so pattern then holds the folder's name.
    char pattern[] = "/tmp/vazpay-postgres-XXXXXX";
    if (!::mkdtemp(pattern)) {
        m_failure = QStringLiteral("no temporary folder for the server");
        return;
    }
    m_folder = QString::fromLocal8Bit(pattern);
    if (owner && ::chown(pattern, owner->pw_uid, owner->pw_gid) != 0) {
        m_failure = QStringLiteral("the server's folder could not be handed to postgres");
        return;
    }
    const QString data = m_folder + QStringLiteral("/data");
    // Trust authentication lets the fixed user connect without a password; --no-sync skips
    // flushing the new cluster to disk.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kUser),
              QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"),
              QStringLiteral("--no-sync")}))
        return;
    m_port = freeLoopbackPort();
    start();
}

PostgresServer::~PostgresServer()
{
    stop();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

bool PostgresServer::start()
{
    const QString data = m_folder + QStringLiteral("/data");
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                .arg(m_port)
                                .arg(m_folder);
    // -w makes pg_ctl wait up to kStartSeconds, until the server accepts connections.
    if (!run(QStringLiteral("pg_ctl"), {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-t"),
                                        QString::number(kStartSeconds), QStringLiteral("-D"), data,
                                        QStringLiteral("-o"), options, QStringLiteral("-l"),
                                        m_folder + QStringLiteral("/server.log")}))
        return false;
    // The first line of postmaster.pid is the server's process id, which stop signals.
    QFile pidFile(data + QStringLiteral("/postmaster.pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        m_pid = pid_t(pidFile.readLine().trimmed().toLongLong());
    if (m_pid <= 0)
        m_failure = QStringLiteral("the server started, but left no process id");
    return m_pid > 0;
}

bool PostgresServer::stop()
{
    if (m_pid <= 0)
        return false;
    // A fast shutdown: the sessions are ended, the server stops at once.
    ::kill(m_pid, SIGINT);
    // Polls every 50 ms for up to 200 turns, 10 seconds; kill with signal 0 only checks that the
    // process still exists.
    for (int wait = 0; wait < 200 && ::kill(m_pid, 0) == 0; ++wait)
        QThread::msleep(50);
    const bool stopped = ::kill(m_pid, 0) != 0;
    // Cleared even when the server did not stop, so a second stop returns false at once.
    m_pid = 0;
    return stopped;
}

bool PostgresServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(QDir::tempPath());
    const QString path = m_binaries + u'/' + program;
    if (m_asPostgres)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), path} + arguments);
    else
        process.start(path, arguments);
    // On a timeout or a nonzero exit, the program's error and standard output are kept in
    // m_failure.
    if (!process.waitForFinished(kStartSeconds * 1000) || process.exitCode() != 0) {
        m_failure = QStringLiteral("%1 failed: %2%3")
                        .arg(program, QString::fromLocal8Bit(process.readAllStandardError()),
                             QString::fromLocal8Bit(process.readAllStandardOutput()));
        return false;
    }
    return true;
}

std::optional<QString> PostgresServer::createDatabase(const QString& name)
{
    // After any earlier failure, no database is made.
    if (!m_failure.isEmpty())
        return std::nullopt;
    const QString server = QStringLiteral("host=127.0.0.1 port=%1 user=%2").arg(m_port).arg(QLatin1String(kUser));
    {
        // The administration connection closes at the end of this block, before the new database's
        // connection string is returned.
        const auto administration = Database::open(locationOf(server + QStringLiteral(" dbname=postgres")));
        if (!administration) {
            m_failure = administration.error();
            return std::nullopt;
        }
        // A database is made outside a transaction, by a name of letters only.
        if (const auto made = administration->executeScript(
                QStringLiteral("CREATE DATABASE %1").arg(Database::quoteIdentifier(name)));
            !made) {
            m_failure = made.error();
            return std::nullopt;
        }
    }
    return server + QStringLiteral(" dbname=") + name;
}

QString PostgresServer::locationOf(const QString& connection)
{
    return QLatin1String(Database::kServerPrefix) + connection;
}
