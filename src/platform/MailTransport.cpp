/*
 * Sends one encoded message over SMTP with a blocking libcurl easy handle. sendMail first refuses
 * unencrypted mail to other hosts and checks the host and port. It then sets the URL, login,
 * envelope addresses and a read callback that feeds the message from an Upload cursor. When the
 * transfer fails, the libcurl code, its error text and the server's last reply code are sorted
 * into MailFailure kinds.
 */
#include "platform/MailTransport.h"

#include "platform/ThisComputer.h"

#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// The host as an address's host part: an IPv6 address in brackets, a name
// as the name system writes it; empty when it is neither.
QByteArray hostPart(const QString& host)
{
    const QHostAddress address(host);
    if (!address.isNull())
        return address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + host.toLatin1() + ']'
                                                                   : host.toLatin1();
    return QUrl::toAce(host);
}

// The message as libcurl reads it, piece by piece.
struct Upload {
    // A reference, so the message must outlive the transfer.
    const QByteArray& bytes;
    qsizetype sent = 0;
};

size_t readPiece(char* buffer, size_t size, size_t count, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    const qsizetype room = qsizetype(size * count);
    // Copies as much of what is left as the buffer holds; once everything is sent it returns 0,
    // which ends the upload for libcurl.
    const qsizetype piece = std::min(room, upload->bytes.size() - upload->sent);
    std::memcpy(buffer, upload->bytes.constData() + upload->sent, size_t(piece));
    upload->sent += piece;
    return size_t(piece);
}

MailFailure failureOf(CURLcode code, const char* words, long response)
{
    // Prefers the text libcurl wrote to its error buffer; when that stayed empty, the generic text
    // for the code is used.
    const QString detail = QString::fromUtf8(*words ? words : curl_easy_strerror(code));
    // Connection, timeout and login codes are decided by the code alone. Any other code is sorted
    // by the words and the last reply: RCPT in the words, 550 or 553 gives RecipientRefused, 535 a
    // refused login, the rest Refused.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return {MailFailure::Kind::Unreachable, detail};
    case CURLE_OPERATION_TIMEDOUT:
        return {MailFailure::Kind::TimedOut, detail};
    case CURLE_LOGIN_DENIED:
        return {MailFailure::Kind::LoginRefused, detail};
    default:
        break;
    }
    // A refused recipient ends the conversation at RCPT TO with a 5xx answer.
    if (detail.contains(QLatin1String("RCPT"), Qt::CaseInsensitive) || response == 550 || response == 553)
        return {MailFailure::Kind::RecipientRefused, detail};
    if (response == 535)
        return {MailFailure::Kind::LoginRefused, detail};
    return {MailFailure::Kind::Refused, detail};
}

} // namespace

std::optional<MailFailure> sendMail(const MailServer& server, const QString& password,
                                    const QByteArray& sender, const QByteArray& recipient,
                                    const QByteArray& message, std::chrono::seconds deadline)
{
    // Checked before libcurl is touched, so an insecure setup fails without any network traffic.
    if (server.security == MailServer::Security::None && !namesThisComputer(server.host))
        return MailFailure{MailFailure::Kind::Insecure,
                           QStringLiteral("mail goes unencrypted only to a server on this computer")};
    static std::once_flag initialised;
    // call_once runs curl_global_init a single time, even when several worker threads send at
    // once.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return MailFailure{MailFailure::Kind::Refused, QStringLiteral("the mail library could not start")};
    const QByteArray scheme = server.security == MailServer::Security::Tls ? "smtps" : "smtp";
    const QByteArray host = hostPart(server.host.trimmed());
    // The port must lie from 1 to 65535 before it goes into the URL.
    if (host.isEmpty() || server.port <= 0 || server.port > 65535)
        return MailFailure{
            MailFailure::Kind::Unreachable,
            QStringLiteral("\"%1:%2\" is no mail server address").arg(server.host).arg(server.port)};
    const QByteArray url = scheme + "://" + host + ':' + QByteArray::number(server.port);
    const QByteArray user = server.user.toUtf8();
    const QByteArray secret = password.toUtf8();
    const QByteArray from = '<' + sender + '>';
    const QByteArray to = '<' + recipient + '>';
    const QByteArray caFile = server.caFile.toLocal8Bit();
    // libcurl reads the recipient list by pointer during the transfer, so the list lives until
    // this function returns.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, to.constData()), curl_slist_free_all);
    Upload upload{message};
    char words[CURL_ERROR_SIZE] = {};

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // No signals from libcurl, which matters when it runs outside the main thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Only SMTP or SMTPS may be spoken on this handle.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_ALL makes the transfer fail unless STARTTLS succeeds, so the login never goes out
    // unencrypted.
    if (server.security == MailServer::Security::StartTls)
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Without a caFile, libcurl keeps its default certificate store.
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    // With no user name, no login is attempted and the password is not passed.
    if (!user.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.constData());
    }
    curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, readPiece);
    curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, long(deadline.count()));
    // Connecting gets at most 15 seconds: a 60-second deadline gives 15, and a 10-second one gives
    // 10.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(std::min<long>(deadline.count(), 15)));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, words);

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return std::nullopt;
    long response = 0;
    // The server's last reply code, still 0 when none came, lets failureOf tell refusals apart.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response);
    return failureOf(code, words, response);
}
