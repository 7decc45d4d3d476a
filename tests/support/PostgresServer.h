#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// A real PostgreSQL server for one test program: a cluster made with initdb
// in a temporary folder, listening on a free loopback port, trusting only
// connections from this computer, and stopped by its process id when the
// object goes. Run as an unprivileged user when the tests run as root, as the
// server refuses root.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Why the server could not be started; empty when it runs.
    QString failure() const { return m_failure; }
    int port() const { return m_port; }

    // A new, empty database on the server; its libpq connection string, or
    // nullopt (see failure()).
    std::optional<QString> createDatabase(const QString& name);
    // The location by which the program opens that database.
    static QString locationOf(const QString& connection);

    // The server stopped, as when the network to it is down, and started
    // again on the same port with the same databases.
    bool stop();
    bool start();

private:
    bool run(const QString& program, const QStringList& arguments);

    QString m_folder;
    QString m_binaries;
    QString m_failure;
    int m_port = 0;
    pid_t m_pid = 0;
    bool m_asPostgres = false;
};
