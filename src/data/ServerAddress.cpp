#include "data/ServerAddress.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <libpq-fe.h>

#include <memory>

namespace {

// How long another desk's lock on a row is waited for before the step is
// said to be busy, as a file another program holds is waited for.
constexpr auto kLockWait = "750ms";

// The limits a desk connects with where the merchant wrote none: a network
// that went dead is noticed within seconds instead of minutes.
const QList<ServerAddress::Option> kDeskLimits{
    {"connect_timeout", "1"},        {"keepalives", "1"},       {"keepalives_idle", "5"},
    {"keepalives_interval", "2"},    {"keepalives_count", "3"}, {"tcp_user_timeout", "5000"},
    {"application_name", "VAZ Pay"},
};

// What the merchant is told, in the windows' language.
constexpr auto kPasswordRefused = QT_TRANSLATE_NOOP(
    "ServerAddress", "The register's server is named with a password. VAZ Pay never keeps one: "
                     "put it in PostgreSQL's password file (~/.pgpass) instead");
constexpr auto kUnreadable = QT_TRANSLATE_NOOP(
    "ServerAddress", "The register's server in vazpay.ini cannot be read: write it as host=… port=… dbname=… "
                     "user=…, separated by blanks, or as a postgresql:// address without a password");
constexpr auto kThisComputer = QT_TRANSLATE_NOOP("ServerAddress", "this computer");
constexpr auto kServerName = QT_TRANSLATE_NOOP("ServerAddress", "%1, database %2");

QString tr(const char* text)
{
    return QCoreApplication::translate("ServerAddress", text);
}

DbResult<ServerAddress> passwordRefused()
{
    return DbResult<ServerAddress>::failure(tr(kPasswordRefused));
}

DbResult<ServerAddress> unreadable()
{
    return DbResult<ServerAddress>::failure(tr(kUnreadable));
}

// A libpq connection string or address, as libpq reads it; nullopt when it
// cannot be read. libpq's own message is not kept: it may quote the text.
std::optional<QList<ServerAddress::Option>> parsed(const QByteArray& connection)
{
    char* failure = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(connection.constData(), &failure), &PQconninfoFree);
    if (failure)
        PQfreemem(failure);
    if (!options)
        return std::nullopt;
    QList<ServerAddress::Option> written;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (option->val)
            written.append({QByteArray(option->keyword), QByteArray(option->val)});
    }
    return written;
}

// A dbname that holds a connection string or an address, as libpq expands it.
bool holdsConnection(const QByteArray& dbname)
{
    return dbname.contains('=') || dbname.startsWith("postgresql://") || dbname.startsWith("postgres://");
}

// A password however it is written: as its keyword, or spelt into another
// value ("user=x;password=…", which libpq would take as a user's name).
bool carriesPassword(const QList<ServerAddress::Option>& options)
{
    static const QRegularExpression spelt(QStringLiteral(R"(password\s*=)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const auto& option : options) {
        if (option.keyword == "password" || spelt.match(QString::fromUtf8(option.value)).hasMatch())
            return true;
    }
    return false;
}

} // namespace

ServerAddress::ServerAddress(QList<Option> options)
    : m_options(std::move(options))
{
    QString host = QString::fromUtf8(valueOf("host"));
    if (host.isEmpty())
        host = QString::fromUtf8(valueOf("hostaddr"));
    if (host.isEmpty() || host.startsWith(u'/'))
        host = tr(kThisComputer);
    const QByteArray port = valueOf("port");
    if (!port.isEmpty())
        host += u':' + QString::fromUtf8(port);
    QString database = QString::fromUtf8(valueOf("dbname"));
    if (database.isEmpty())
        database = QString::fromUtf8(valueOf("user"));
    m_name = tr(kServerName).arg(host, database);
}

DbResult<ServerAddress> ServerAddress::read(const QString& connection)
{
    // An address with a user's password is refused before it is read: a
    // reading that fails could say what it found.
    static const QRegularExpression addressWithPassword(
        QStringLiteral(R"(postgres(ql)?://[^/@?\s]*:[^/@?\s]*@)"), QRegularExpression::CaseInsensitiveOption);
    if (addressWithPassword.match(connection).hasMatch())
        return passwordRefused();
    auto options = parsed(connection.trimmed().toUtf8());
    if (!options)
        return carriesPassword({{"", connection.toUtf8()}}) ? passwordRefused() : unreadable();
    // libpq reads a dbname that holds a connection string or an address as
    // more keywords, which win over the ones written beside it; the dbname
    // itself is then the one inside, if any.
    const auto written = std::find_if(options->cbegin(), options->cend(), [](const Option& option) {
        return option.keyword == "dbname" && holdsConnection(option.value);
    });
    if (written != options->cend()) {
        const Option dbname = *written;
        if (addressWithPassword.match(QString::fromUtf8(dbname.value)).hasMatch())
            return passwordRefused();
        const auto inner = parsed(dbname.value);
        if (!inner)
            return carriesPassword({dbname}) ? passwordRefused() : unreadable();
        options->removeIf([&inner](const Option& outer) {
            return outer.keyword == "dbname" ||
                   std::any_of(inner->cbegin(), inner->cend(), [&outer](const Option& expanded) {
                       return expanded.keyword == outer.keyword;
                   });
        });
        *options += *inner;
    }
    if (carriesPassword(*options))
        return passwordRefused();
    return ServerAddress(std::move(*options));
}

QByteArray ServerAddress::valueOf(const QByteArray& keyword) const
{
    for (const Option& option : m_options) {
        if (option.keyword == keyword)
            return option.value;
    }
    return {};
}

QList<ServerAddress::Option> ServerAddress::connectOptions() const
{
    QList<Option> options = m_options;
    for (const Option& limit : kDeskLimits) {
        if (valueOf(limit.keyword).isEmpty())
            options.append(limit);
    }
    // The desk reads texts in UTF-8 and dates in ISO form whatever the
    // server's defaults are.
    options.removeIf([](const Option& option) {
        return option.keyword == "client_encoding" || option.keyword == "options";
    });
    options.append(Option{"client_encoding", "UTF8"});
    QByteArray serverOptions = valueOf("options");
    serverOptions += QByteArray(" -c DateStyle=ISO -c lock_timeout=") + kLockWait;
    options.append(Option{"options", serverOptions.trimmed()});
    return options;
}
