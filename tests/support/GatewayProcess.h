#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>

class ProgramFolder;

// The gateway simulator on two free loopback ports, for one test; the
// requests it got are read back from its log.
class GatewayProcess {
public:
    GatewayProcess(const QString& program, const QString& logPath, const QStringList& modes);
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    // Started, with the program folder's settings pointing at it.
    static std::unique_ptr<GatewayProcess> startFor(const ProgramFolder& folder, const QString& program,
                                                    const QStringList& modes);

    int port(int node) const { return m_ports.value(node - 1); }
    QList<QJsonObject> requests(const QString& path) const;

private:
    QString m_logPath;
    QProcess m_process;
    QList<int> m_ports;
};
