/*
 * Runs the gateway simulator as a child process for one test, reads its two ports from its output,
 * points a program folder's settings at them, and reads back the requests it logged. The
 * constructor has read the ports before startFor writes them into the settings. The destructor
 * ends the process.
 */
#include "GatewayProcess.h"

#include "core/ProgramFolder.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>

GatewayProcess::GatewayProcess(const QString& program, const QString& logPath, const QStringList& modes)
    : m_logPath(logPath)
{
    // Port 0 for both lets the simulator pick free ports; each line it prints is taken as a port,
    // the number after the first '='.
    m_process.start(program, QStringList{"--port1", "0", "--port2", "0", "--log", logPath} + modes);
    m_process.waitForStarted();
    // Stops after two ports, or when no output comes for 5 seconds; port() then gives 0 for any
    // missing node.
    while (m_ports.size() < 2 && m_process.waitForReadyRead(5000)) {
        while (m_process.canReadLine()) {
            const QString line = QString::fromLatin1(m_process.readLine()).trimmed();
            m_ports.append(line.section(u'=', 1).toInt());
        }
    }
}

GatewayProcess::~GatewayProcess()
{
    m_process.terminate();
    m_process.waitForFinished(10000);
}

std::unique_ptr<GatewayProcess> GatewayProcess::startFor(const ProgramFolder& folder, const QString& program,
                                                         const QStringList& modes)
{
    auto gateway =
        std::make_unique<GatewayProcess>(program, folder.path(QStringLiteral("gateway.log")), modes);
    QSettings ini(folder.settingsFile(), QSettings::IniFormat);
    for (const int node : {1, 2})
        ini.setValue(QStringLiteral("gateway/server%1").arg(node),
                     QStringLiteral("http://127.0.0.1:%1").arg(gateway->port(node)));
    return gateway;
}

QList<QJsonObject> GatewayProcess::requests(const QString& path) const
{
    QList<QJsonObject> result;
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return result;
    // The log holds one JSON object per line; a line that does not parse becomes an empty object,
    // whose path is empty.
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QJsonObject request = QJsonDocument::fromJson(line).object();
        if (request.value("path").toString() == path)
            result.append(request);
    }
    return result;
}
