/*
 * Composes payment-link e-mails from a template and fixed Facts and sends them through LinkMailer
 * to a local MailSink. The slots check what arrives, how each failure is reported and that the
 * calling thread keeps running meanwhile. sendAndWait turns the mailer's asynchronous callback
 * into a value the slots can test. The last slot checks that Keyring stores the password nowhere
 * on disk when no session bus can be reached. cleanup resets the window language after each slot,
 * because some slots switch it to Norwegian.
 */
#include "MailSink.h"
#include "TestApp.h"
#include "ThreadTicks.h"

#include "app/WindowLanguage.h"
#include "core/ProgramFolder.h"
#include "payment/LinkMail.h"
#include "platform/Keyring.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The sink's login, password and refused recipient are shared, so the data rows and the sink agree
// on them.
const QString& kUser = MailSink::kUser;
const QString& kPassword = MailSink::kPassword;
const QString& kRefused = MailSink::kRefused;

// Fixed facts with non-ASCII shop and customer names and a non-ASCII mail domain, so that the
// encoding of each gets exercised.
LinkMail::Facts facts()
{
    LinkMail::Facts facts;
    facts.shop = {QStringLiteral("Røros Mat AS"), QStringLiteral("post@rørosmat.no")};
    facts.customer = {QStringLiteral("Åse Ærlig"), QStringLiteral("ase@example.no")};
    facts.reference = QStringLiteral("0000000120-1");
    facts.amount = *Money::fromDecimalText(QStringLiteral("1234.50"));
    facts.currencyIso = QStringLiteral("NOK");
    facts.expires = QDateTime(QDate(2026, 12, 21), QTime(14, 5));
    facts.link = QUrl(QStringLiteral("http://127.0.0.1:8481/pay/L000001"));
    return facts;
}

// Sends and waits, as a test may, for the one answer.
std::optional<std::optional<Message>> sendAndWait(LinkMailer& mailer, const MailServer& server,
                                                  const QString& password, const MailMessage& message)
{
    // The outer optional is empty when no single answer came: none within 30 seconds, one given
    // inside send itself, or more than one. The inner optional holds the failure message and is
    // empty on success.
    std::optional<std::optional<Message>> answer;
    int answers = 0;
    mailer.send(server, password, message, [&](const std::optional<Message>& failure) {
        ++answers;
        answer = failure;
    });
    if (answer)
        return std::nullopt; // answered within the call: never
    QTest::qWaitFor([&] { return answer.has_value(); }, 30000);
    // Waiting 50 ms more gives a second, unwanted callback time to arrive and be counted.
    QTest::qWait(50);
    return answers == 1 ? answer : std::nullopt;
}

} // namespace

class tst_LinkMail : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void linkMailArrivesWholeInUtf8();
    void templateIsTheMerchantsToEdit();
    void refusedMailIsSaidAndTheWindowGoesOn_data();
    void refusedMailIsSaidAndTheWindowGoesOn();
    void keyringAbsentWritesNothingAnywhere();

private:
    MailServer serverAt(int port) const
    {
        // A plain local connection without encryption that logs in as the sink's user.
        return {QStringLiteral("127.0.0.1"), port, MailServer::Security::None, kUser, {}};
    }
    MailMessage composed(const QString& templateText) const
    {
        const auto made =
            LinkMail::compose(templateText, facts(), QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        if (const auto* failure = std::get_if<Message>(&made))
            qWarning("%s", qPrintable(failure->english()));
        // On a compose failure the warning shows why, and an empty MailMessage is returned.
        return std::holds_alternative<MailMessage>(made) ? std::get<MailMessage>(made) : MailMessage();
    }
};

void tst_LinkMail::cleanup()
{
    // Resets the language so that a slot which switched to Norwegian does not affect the next one.
    WindowLanguage::use(WindowLanguage::Choice::English);
}

void tst_LinkMail::linkMailArrivesWholeInUtf8()
{
    TestApp app;
    WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    const QString path = LinkMail::templatePath(app.context().folder);
    // With Norwegian chosen, templatePath gives the Norwegian template inside the program folder.
    QVERIFY2(path.endsWith(QLatin1String("templates/link-mail.nb.txt")), qPrintable(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const MailMessage message = composed(QString::fromUtf8(file.readAll()));

    MailSink sink;
    QVERIFY(sink.port() > 0);
    LinkMailer mailer(10s);
    const auto answer = sendAndWait(mailer, serverAt(sink.port()), kPassword, message);
    QVERIFY(answer);
    // An empty failure means the mail was sent; otherwise the failure's English text is shown.
    QVERIFY2(!*answer, *answer ? qPrintable((*answer)->english()) : "");

    const QList<QJsonObject> received = sink.received();
    QCOMPARE(received.size(), 1);
    const QJsonObject mail = received.first();
    QCOMPARE(mail.value("subject").toString(),
             QStringLiteral("Betalingslenke for ordre 0000000120-1 fra Røros Mat AS"));
    QCOMPARE(mail.value("to").toString(), QStringLiteral("Åse Ærlig <ase@example.no>"));
    // The non-ASCII domain must appear in its ASCII (IDNA) form, both in the From header and in
    // the envelope sender.
    QCOMPARE(mail.value("from").toString(), QStringLiteral("Røros Mat AS <post@xn--rrosmat-q1a.no>"));
    QCOMPARE(mail.value("envelopeFrom").toString(), QStringLiteral("post@xn--rrosmat-q1a.no"));
    QCOMPARE(mail.value("envelopeTo").toArray(), QJsonArray{QStringLiteral("ase@example.no")});
    // Its time as mail writes it, the zone as a number.
    const QDateTime sent(QDate(2026, 12, 14), QTime(9, 0));
    // offsetFromUtc is in seconds. Dividing by 60 gives minutes, which are then printed as signed
    // hours and minutes, so an offset of 3600 seconds becomes +0100.
    const int zone = sent.offsetFromUtc() / 60;
    QCOMPARE(mail.value("date").toString(), QStringLiteral("Mon, 14 Dec 2026 09:00:00 %1%2%3")
                                                .arg(QChar(zone < 0 ? u'-' : u'+'))
                                                .arg(qAbs(zone) / 60, 2, 10, QChar(u'0'))
                                                .arg(qAbs(zone) % 60, 2, 10, QChar(u'0')));
    QCOMPARE(mail.value("contentType").toString(), QStringLiteral("text/plain"));
    QCOMPARE(mail.value("charset").toString(), QStringLiteral("utf-8"));
    // Lines end in CRLF on the wire, as mail's text does.
    QVERIFY(mail.value("body").toString().contains(QStringLiteral("\r\n")));
    const QString body = mail.value("body").toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY2(body.startsWith(QStringLiteral("Hei Åse Ærlig,\n")), qPrintable(body));
    // The amount and the expiry are formatted with the current QLocale, the same way the mail must
    // show them.
    const QString amount = QLocale().toString(1234.5, 'f', 2);
    QVERIFY2(body.contains(QStringLiteral("betale ordre 0000000120-1: %1 NOK.").arg(amount)),
             qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("\nhttp://127.0.0.1:8481/pay/L000001\n")), qPrintable(body));
    const QString expires = QLocale().toString(facts().expires, QLocale::ShortFormat);
    QVERIFY2(expires.startsWith(QLatin1String("21.12.2026")), qPrintable(expires));
    QVERIFY2(body.contains(QStringLiteral("brukes til %1.").arg(expires)), qPrintable(body));
    // Carried unchanged by any server: plain ASCII, CRLF, short lines.
    const QByteArray raw = sink.raw(0);
    // Splitting on newline leaves each carriage return on its line, so the 78-byte limit counts
    // it; every byte must also be below 0x80.
    for (const QByteArray& line : raw.split('\n')) {
        QVERIFY2(line.size() <= 78, line.constData());
        for (const char c : line)
            QVERIFY2(uchar(c) < 0x80, line.constData());
    }
}

void tst_LinkMail::templateIsTheMerchantsToEdit()
{
    // The merchant's words, with the facts put in once: a customer whose
    // name holds braces is not read as a placeholder.
    LinkMail::Facts named = facts();
    // A customer name that looks like a placeholder must be put in as text and not be replaced
    // again.
    named.customer.name = QStringLiteral("{link} & Co");
    const auto made =
        LinkMail::compose(QStringLiteral("Subject: {order} – {unknown}\r\n\r\nKjære {customer}: {link}"),
                          named, QDateTime::currentDateTime());
    const MailMessage message = std::get<MailMessage>(made);
    // Unknown placeholders stay as written, and the body gains a final newline.
    QCOMPARE(message.subject, QStringLiteral("0000000120-1 – {unknown}"));
    QCOMPARE(message.body, QStringLiteral("Kjære {link} & Co: http://127.0.0.1:8481/pay/L000001\n"));
    QCOMPARE(message.to.name, QStringLiteral("{link} & Co"));

    // A template without its subject line is said, not sent.
    const auto broken =
        LinkMail::compose(QStringLiteral("Hei {customer}"), facts(), QDateTime::currentDateTime());
    QVERIFY(std::holds_alternative<Message>(broken));
    QCOMPARE(std::get<Message>(broken).english(),
             QStringLiteral("The e-mail template does not begin with a line \"Subject: …\"."));
    // An address that would add a recipient or a header is no address.
    LinkMail::Facts injected = facts();
    injected.customer.address = QStringLiteral("ase@example.no>\r\nBcc: x@example.no");
    QVERIFY(std::holds_alternative<Message>(
        LinkMail::compose(QStringLiteral("Subject: x\n\ny"), injected, QDateTime::currentDateTime())));
}

void tst_LinkMail::refusedMailIsSaidAndTheWindowGoesOn_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("said");
    // Each expected text holds %1 for the port, filled in once the sink's port is known.
    QTest::newRow("wrong password")
        << "feil"
        << "ase@example.no"
        << "127.0.0.1"
        << "The e-mail to ase@example.no was not sent: the mail server 127.0.0.1:%1 "
           "refused the login of butikk.";
    QTest::newRow("recipient refused")
        << kPassword << kRefused << "127.0.0.1"
        << "The e-mail to finnes.ikke@example.no was not sent: the mail server "
           "127.0.0.1:%1 does not take that address";
    QTest::newRow("nobody listens")
        << kPassword << "ase@example.no"
        << "no server"
        << "The e-mail to ase@example.no was not sent: the mail server 127.0.0.1:%1 "
           "cannot be reached";
    QTest::newRow("unencrypted elsewhere") << kPassword << "ase@example.no"
                                           << "mail.example.no"
                                           << "The e-mail to ase@example.no was not sent: the mail server "
                                              "mail.example.no:%1 is set up without encryption";
}

void tst_LinkMail::refusedMailIsSaidAndTheWindowGoesOn()
{
    QFETCH(QString, password);
    QFETCH(QString, recipient);
    QFETCH(QString, host);
    QFETCH(QString, said);
    MailSink sink;
    MailServer server = serverAt(sink.port());
    // The QTcpServer takes a free local port and closes it when it goes out of scope at the end of
    // the block, so nothing is listening there during the send.
    if (host == QLatin1String("no server")) {
        QTcpServer unused;
        unused.listen(QHostAddress::LocalHost);
        server.port = unused.serverPort();
    } else {
        // Any other host keeps the sink's port; the data rows expect a non-local host without
        // encryption to be refused.
        server.host = host;
    }
    LinkMail::Facts addressed = facts();
    addressed.customer.address = recipient;
    const MailMessage message = std::get<MailMessage>(LinkMail::compose(
        QStringLiteral("Subject: Lenke\n\n{link}"), addressed, QDateTime::currentDateTime()));
    // The window's thread goes on while the server is spoken to.
    const ThreadTicks ticks;
    LinkMailer mailer(10s);
    const auto answer = sendAndWait(mailer, server, password, message);
    QVERIFY(answer && *answer);
    const QString expected = said.arg(server.port);
    QVERIFY2((*answer)->english().startsWith(expected), qPrintable((*answer)->english()));
    // ThreadTicks, created before the send, must show that the main thread kept running while the
    // mailer talked to the server.
    QVERIFY(ticks.keptTicking());
    // A refused mail must never reach the sink.
    QVERIFY(sink.received().isEmpty());
}

void tst_LinkMail::keyringAbsentWritesNothingAnywhere()
{
    // A desktop without a keyring: no session bus to reach one through.
    QTemporaryDir home;
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedHome = qgetenv("HOME");
    // The bus address points at a socket that does not exist in the temporary home. HOME and the
    // XDG folders move there too, so any file the keyring code writes lands where the scan below
    // looks.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus").toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(".local/share").toLocal8Bit());
    TestApp app;

    std::optional<std::optional<QString>> written;
    Keyring::write(QStringLiteral("mail/butikk@mail.example.no"), kPassword,
                   [&written](const std::optional<QString>& failure) { written = failure; });
    QVERIFY(QTest::qWaitFor([&] { return written.has_value(); }, 30000));
    // The inner optional holds the failure text, and it must be set because no keyring is there.
    QVERIFY2(written->has_value(), "a keyring answered where none is");
    std::optional<QString> readFailure;
    bool read = false;
    Keyring::read(QStringLiteral("mail/butikk@mail.example.no"),
                  [&](const QString& password, const std::optional<QString>& failure) {
                      // The read must give an empty password together with a failure.
                      QVERIFY(password.isEmpty());
                      readFailure = failure;
                      read = true;
                  });
    QVERIFY(QTest::qWaitFor([&] { return read; }, 30000));
    QVERIFY(readFailure);

    // Not in the program folder, not in the home folder, not anywhere else.
    for (const QString& root : {app.context().folder.root(), home.path()}) {
        // Hidden files and subfolders are scanned too, for the password's UTF-8 bytes.
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(kPassword.toUtf8()), qPrintable(file.fileName()));
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
    qputenv("HOME", savedHome);
}

VAZPAY_TEST_MAIN(tst_LinkMail)
#include "tst_linkmail.moc"
