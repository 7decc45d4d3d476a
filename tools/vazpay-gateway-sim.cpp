// A stand-in for the payment gateway's two servers, for tests and rehearsal:
// the probe images, the form the payment page posts, a card page of its own,
// the answer pages "authorised" and "unauthorised", and the link service.
//
//   vazpay-gateway-sim --port1 N --port2 N --probe1 MODE --probe2 MODE
//                      --answer MODE --links MODE --link-lifetime SECONDS
//                      --log FILE
//
// Ports: 0 picks a free one; both are printed as "port1=N" and "port2=N".
// Probe modes: ok, down (nothing listens), hang (the probe never answers in
// time), garbage (the probe is not an image). Answer modes: interactive,
// approve, decline, error (the posted form gets an HTTP 500 page). Link
// modes: ok, slow (each call of the link service answers after 5 seconds),
// fail (it answers 503). The log gets one JSON line per request.

#include "GatewaySimulator.h"
#include "LinkService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Set by main once a stop signal arrives. The waiting loops in the hang probe and the slow link
// service check it every 100 ms, so their handlers finish and the servers can stop.
std::atomic<bool> g_stopping{false};

// Gateways take payment forms of realistic size: a long business name or
// message must not end the conversation on an error page. (The web server
// library refuses forms over 8 KB unless the handler reads the body itself.)
constexpr std::size_t kMaxFormBytes = 1024 * 1024;

// Index 0 is server 1 and index 1 is server 2. The defaults match the defaults parse gives its
// options.
struct Options {
    int ports[2] = {0, 0};
    QString probes[2] = {QStringLiteral("ok"), QStringLiteral("ok")};
    QString answer = QStringLiteral("interactive");
    QString links = QStringLiteral("ok");
    std::optional<int> linkLifetimeSeconds;
    QString log;
};

// Waited out in 100 ms steps, so 50 steps.
constexpr int kSlowLinkAnswerMs = 5000;

// Shared by both servers' handler threads, hence the mutex. With an empty path the file is never
// opened and write does nothing. Each line is flushed so the log can be read while the simulator
// runs.
class RequestLog {
public:
    explicit RequestLog(const QString& path)
        : m_file(path)
    {
        if (!path.isEmpty())
            m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    void write(const QJsonObject& line)
    {
        const std::lock_guard lock(m_mutex);
        if (m_file.isOpen()) {
            m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
            m_file.flush();
        }
    }

private:
    std::mutex m_mutex;
    QFile m_file;
};

// A port nothing listens on, for a server that is down.
int unusedPort()
{
    // The system picks a free local port. The listener closes when this function returns, so the
    // number it returns is a port nothing listens on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void serveGateway(httplib::Server& server, int node, const Options& options, RequestLog& log)
{
    // Server 1 and server 2 answer their probes on different paths.
    const std::string probePath = node == 1 ? "/cgi-bin/vaz-on.gif" : "/cgi-bin/vaz-onX.gif";
    const QString probeMode = options.probes[node - 1];
    server.Get(probePath,
               [node, probeMode, &log, probePath](const httplib::Request&, httplib::Response& response) {
                   log.write({{"time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                              {"server", node},
                              {"method", "GET"},
                              {"path", QString::fromStdString(probePath)}});
                   // Hang holds the probe for at most 600 × 100 ms = 60 s. It then falls through
                   // and sends the image after all, unless stopping.
                   if (probeMode == QLatin1String("hang")) {
                       for (int waited = 0; waited < 600 && !g_stopping; ++waited)
                           std::this_thread::sleep_for(std::chrono::milliseconds(100));
                   }
                   if (probeMode == QLatin1String("garbage")) {
                       response.set_content("this is no picture", "text/plain");
                       return;
                   }
                   const QByteArray image = GatewaySimulator::probeImage();
                   response.set_content(image.toStdString(), "image/gif");
               });

    // This raises the server library's own body limit. The POST handler below also stops reading
    // past the same size.
    server.set_payload_max_length(kMaxFormBytes);
    server.Post("/cgi-bin/prep_mimeVaz.pl", [node, &options, &log](const httplib::Request&,
                                                                   httplib::Response& response,
                                                                   const httplib::ContentReader& reader) {
        QByteArray body;
        // Returning false stops the read once the gathered body exceeds kMaxFormBytes. The body
        // can therefore hold one chunk more than the limit, and it is decoded as it stands.
        reader([&body](const char* data, std::size_t length) {
            body.append(data, qsizetype(length));
            return std::size_t(body.size()) <= kMaxFormBytes;
        });
        const auto fields = GatewaySimulator::decodeForm(body);
        QJsonArray posted;
        QJsonObject unescaped;
        // posted keeps every pair in order, duplicates included. In unescaped a repeated name
        // keeps only its last value, because QJsonObject::insert replaces.
        for (const auto& [name, value] : fields) {
            posted.append(QJsonArray{name, value});
            if (GatewaySimulator::isEscapedField(name))
                unescaped.insert(name, GatewaySimulator::unescape(value));
        }
        // Logged before the answer mode is looked at, so even the error mode records the posted
        // form and its problems.
        log.write({{"time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                   {"server", node},
                   {"method", "POST"},
                   {"path", "/cgi-bin/prep_mimeVaz.pl"},
                   {"fields", posted},
                   {"unescaped", unescaped},
                   {"problems", QJsonArray::fromStringList(GatewaySimulator::problemsWith(fields))}});
        if (options.answer == QLatin1String("error")) {
            response.status = 500;
            response.set_content("<html><head><title>Internal Server Error</title></head>"
                                 "<body><h1>Internal Server Error</h1></body></html>",
                                 "text/html; charset=utf-8");
            return;
        }
        // Approve and decline both answer automatically; the second flag is true only for approve.
        const bool automatic = options.answer != QLatin1String("interactive");
        response.set_content(
            GatewaySimulator::cardPage(fields, automatic, options.answer == QLatin1String("approve"))
                .toStdString(),
            "text/html; charset=utf-8");
    });

    server.Post("/cgi-bin/answer",
                [node, &log](const httplib::Request& request, httplib::Response& response) {
                    // Any decision other than "approve", including none, is logged and answered as
                    // unauthorised.
                    const bool approved = request.get_param_value("decision") == "approve";
                    log.write({{"time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                               {"server", node},
                               {"method", "POST"},
                               {"path", "/cgi-bin/answer"},
                               {"answer", approved ? "authorised" : "unauthorised"}});
                    response.set_content(GatewaySimulator::answerPage(approved).toStdString(),
                                         "text/html; charset=utf-8");
                });
}

QJsonObject logLine(int node, const char* method, const std::string& path)
{
    return {{"time", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
            {"server", node},
            {"method", method},
            {"path", QString::fromStdString(path)}};
}

void sendJson(httplib::Response& response, const LinkService::Answer& answer)
{
    response.status = answer.status;
    response.set_content(QJsonDocument(answer.body).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}

// The link service's JSON interface and the links' card pages. Slow and
// failing services hold or refuse the interface, never the customer's page.
void serveLinks(httplib::Server& server, int node, const Options& options, RequestLog& log,
                LinkService& links)
{
    // Slow only delays, then returns false so the call goes on; fail answers 503 and returns true.
    // The ok mode does neither.
    const auto unavailable = [&options](httplib::Response& response) {
        if (options.links == QLatin1String("slow")) {
            for (int waited = 0; waited < kSlowLinkAnswerMs / 100 && !g_stopping; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (options.links != QLatin1String("fail"))
            return false;
        sendJson(response, {503, {{"error", "the link service is not available"}}});
        return true;
    };
    server.Post("/api/links", [=, &log, &links](const httplib::Request& request,
                                                httplib::Response& response) {
        QJsonObject line = logLine(node, "POST", request.path);
        const QJsonObject asked = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        line.insert("request", asked);
        log.write(line);
        if (unavailable(response))
            return;
        sendJson(response, links.create(asked, QStringLiteral("http://") +
                                                   QString::fromStdString(request.get_header_value("Host"))));
    });
    // matches[1] is the bracketed id. Ids of other characters do not match this route.
    server.Get(R"(/api/links/([A-Za-z0-9]+))",
               [=, &log, &links](const httplib::Request& request, httplib::Response& response) {
                   log.write(logLine(node, "GET", request.path));
                   if (!unavailable(response))
                       sendJson(response, links.read(QString::fromStdString(request.matches[1])));
               });
    server.Post(R"(/api/links/([A-Za-z0-9]+)/cancel)",
                [=, &log, &links](const httplib::Request& request, httplib::Response& response) {
                    log.write(logLine(node, "POST", request.path));
                    if (!unavailable(response))
                        sendJson(response, links.cancel(QString::fromStdString(request.matches[1])));
                });
    // The card pages skip unavailable, so a slow or failing link service never delays or refuses
    // the customer.
    server.Get(R"(/pay/([A-Za-z0-9]+))",
               [node, &log, &links](const httplib::Request& request, httplib::Response& response) {
                   log.write(logLine(node, "GET", request.path));
                   response.set_content(links.page(QString::fromStdString(request.matches[1])).toStdString(),
                                        "text/html; charset=utf-8");
               });
    server.Post(R"(/pay/([A-Za-z0-9]+))", [node, &log, &links](const httplib::Request& request,
                                                               httplib::Response& response) {
        const bool approve = request.get_param_value("decision") == "approve";
        QJsonObject line = logLine(node, "POST", request.path);
        line.insert("answer", approve ? "approve" : "decline");
        log.write(line);
        response.set_content(links.answer(QString::fromStdString(request.matches[1]), approve).toStdString(),
                             "text/html; charset=utf-8");
    });
}

// process() ends the program itself on --help or an unknown option. The return value only reports
// mode names that are not in the lists below. Non-numeric ports or lifetimes become 0: a free
// port, or links that expire at once.
bool parse(const QStringList& arguments, Options& options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the payment gateway's two servers on this machine."));
    parser.addHelpOption();
    const QCommandLineOption port1(QStringLiteral("port1"), "Port of server 1 (0: any free port).", "N", "0");
    const QCommandLineOption port2(QStringLiteral("port2"), "Port of server 2 (0: any free port).", "N", "0");
    const QCommandLineOption probe1(QStringLiteral("probe1"), "Probe of server 1: ok, down, hang, garbage.",
                                    "MODE", "ok");
    const QCommandLineOption probe2(QStringLiteral("probe2"), "Probe of server 2: ok, down, hang, garbage.",
                                    "MODE", "ok");
    const QCommandLineOption answer(QStringLiteral("answer"), "interactive, approve, decline or error.",
                                    "MODE", "interactive");
    const QCommandLineOption links(QStringLiteral("links"), "The link service: ok, slow or fail.", "MODE",
                                   "ok");
    const QCommandLineOption linkLifetime(
        QStringLiteral("link-lifetime"), "Every link expires this many seconds after it is made.", "SECONDS");
    const QCommandLineOption log(QStringLiteral("log"), "File that gets one JSON line per request.", "FILE");
    parser.addOptions({port1, port2, probe1, probe2, answer, links, linkLifetime, log});
    parser.process(arguments);
    options.ports[0] = parser.value(port1).toInt();
    options.ports[1] = parser.value(port2).toInt();
    options.probes[0] = parser.value(probe1);
    options.probes[1] = parser.value(probe2);
    options.answer = parser.value(answer);
    options.links = parser.value(links);
    if (parser.isSet(linkLifetime))
        options.linkLifetimeSeconds = parser.value(linkLifetime).toInt();
    options.log = parser.value(log);
    const QStringList probeModes{"ok", "down", "hang", "garbage"};
    const QStringList answerModes{"interactive", "approve", "decline", "error"};
    const QStringList linkModes{"ok", "slow", "fail"};
    return probeModes.contains(options.probes[0]) && probeModes.contains(options.probes[1]) &&
           answerModes.contains(options.answer) && linkModes.contains(options.links);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(QCoreApplication::arguments(), options)) {
        std::cerr << "Unknown mode; see --help.\n";
        return 2;
    }

    // Stop on SIGINT or SIGTERM, taken by the main thread alone.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocking happens before any server thread starts, so the threads inherit the mask and only
    // sigwait in main receives these signals.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RequestLog log(options.log);
    // Both servers share one link service and one log, so a link made through server 1 can be read
    // or paid through server 2.
    LinkService links(options.linkLifetimeSeconds);
    std::unique_ptr<httplib::Server> servers[2];
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
        int port = options.ports[i];
        // A down server gets no listener. The given port, or an unused one, is still printed so
        // clients have an address to fail against.
        if (options.probes[i] == QLatin1String("down")) {
            std::cout << "port" << i + 1 << "=" << (port ? port : unusedPort()) << std::endl;
            continue;
        }
        servers[i] = std::make_unique<httplib::Server>();
        serveGateway(*servers[i], i + 1, options, log);
        serveLinks(*servers[i], i + 1, options, log, links);
        // bind_to_any_port reports failure as -1; bind_to_port reports it as false, mapped here to
        // -1.
        if (port == 0)
            port = servers[i]->bind_to_any_port("127.0.0.1");
        else if (!servers[i]->bind_to_port("127.0.0.1", port))
            port = -1;
        if (port < 0) {
            std::cerr << "Port " << options.ports[i] << " cannot be used.\n";
            return 1;
        }
        std::cout << "port" << i + 1 << "=" << port << std::endl;
        // listen_after_bind blocks, so each server serves on its own thread while main waits for a
        // signal.
        threads[i] = std::thread([server = servers[i].get()] { server->listen_after_bind(); });
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    // Set before stop() so handlers waiting in hang or slow mode end their waits and the joins
    // below can return.
    g_stopping = true;
    for (int i = 0; i < 2; ++i) {
        if (servers[i]) {
            servers[i]->stop();
            threads[i].join();
        }
    }
    return 0;
}
