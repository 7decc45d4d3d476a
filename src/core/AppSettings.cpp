/*
 * Reads each installation setting from vazpay.ini, giving a built-in default when the key is
 * absent. Every getter goes through text, which opens the file anew on each call, so a change to
 * the file applies at the next read without a restart.
 */
#include "core/AppSettings.h"

#include "data/Database.h"

#include <QDir>
#include <QSysInfo>

namespace {

constexpr auto kDefaultSettingsDatabasePassword = "Morvel631kdT";
constexpr auto kDefaultEasyFakturaPassword = "kortal";
constexpr auto kDefaultMakerWebSite = "https://www.vazpay.com/";

} // namespace

AppSettings::AppSettings(const QString& iniPath)
    : m_iniPath(iniPath)
{}

// A missing file or key gives fallback; any stored value is returned as its text form.
QString AppSettings::text(const QString& key, const QString& fallback) const
{
    const QSettings settings(m_iniPath, QSettings::IniFormat);
    return settings.value(key, fallback).toString();
}

QString AppSettings::settingsDatabasePassword() const
{
    return text(QStringLiteral("database/settingsPassword"),
                QString::fromLatin1(kDefaultSettingsDatabasePassword));
}

QString AppSettings::easyFakturaPassword() const
{
    return text(QStringLiteral("database/easyFakturaPassword"),
                QString::fromLatin1(kDefaultEasyFakturaPassword));
}

QUrl AppSettings::gatewayServer(int node) const
{
    // The bundled gateway simulator's usual ports.
    const QString fallback =
        node == 1 ? QStringLiteral("http://127.0.0.1:8481") : QStringLiteral("http://127.0.0.1:8482");
    return QUrl(text(QStringLiteral("gateway/server%1").arg(node), fallback));
}

QString AppSettings::windowLanguage() const
{
    return text(QStringLiteral("ui/language"), QString()).trimmed().toLower();
}

QString AppSettings::registerServer() const
{
    return text(QStringLiteral("register/server"), QString()).trimmed();
}

QString AppSettings::deskName() const
{
    const QString named = text(QStringLiteral("register/desk"), QString()).simplified();
    // simplified trims and collapses inner blanks, so an entry of only spaces counts as none and
    // the host name is used.
    return named.isEmpty() ? QSysInfo::machineHostName() : named;
}

QString AppSettings::ownRegister(const QString& registerFile) const
{
    const QString server = registerServer();
    // For example "host=db1 dbname=shop" becomes kServerPrefix followed by that string; an empty
    // server keeps registerFile unchanged.
    return server.isEmpty() ? registerFile : QLatin1String(Database::kServerPrefix) + server;
}

QUrl AppSettings::makerWebSite() const
{
    return QUrl(text(QStringLiteral("help/makerWebSite"), QString::fromLatin1(kDefaultMakerWebSite)));
}

QString AppSettings::salesManagerProgram(const QString& databaseFolder) const
{
    // The fallback is "sm.exe" joined to the database folder after its native separators become
    // '/'.
    return text(QStringLiteral("salesManager/program"),
                QDir(QDir::fromNativeSeparators(databaseFolder)).filePath(QStringLiteral("sm.exe")));
}

MailServer AppSettings::mailServer() const
{
    MailServer server;
    server.host = text(QStringLiteral("mail/host"), QString()).trimmed();
    const QString security =
        text(QStringLiteral("mail/security"), QStringLiteral("starttls")).trimmed().toLower();
    // Any value other than "tls" or "none", including an empty one, gives StartTls.
    server.security = security == QLatin1String("tls")    ? MailServer::Security::Tls
                      : security == QLatin1String("none") ? MailServer::Security::None
                                                          : MailServer::Security::StartTls;
    // Tls gets 465, StartTls and None get 587; mail/port overrides this only when it parses as an
    // integer, so "abc" or an empty value gives the standard port.
    const int standardPort = server.security == MailServer::Security::Tls ? 465 : 587;
    bool isNumber = false;
    const int port = text(QStringLiteral("mail/port"), QString()).toInt(&isNumber);
    server.port = isNumber ? port : standardPort;
    server.user = text(QStringLiteral("mail/user"), QString()).trimmed();
    server.caFile = text(QStringLiteral("mail/cafile"), QString()).trimmed();
    return server;
}

QString AppSettings::mailSender(const QString& companyEmail) const
{
    const QString sender = text(QStringLiteral("mail/from"), QString()).trimmed();
    return sender.isEmpty() ? companyEmail.trimmed() : sender;
}
