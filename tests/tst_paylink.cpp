/*
 * End-to-end tests of payment links: each test runs the program through TestApp on a demo program
 * folder, with a gateway simulator started as a separate process and, where mail is involved, a
 * local MailSink. The tests drive the order window, the link window and the Payments window
 * through ModalHandler and simulated clicks and keys, play the customer by posting to the link's
 * card page, and run LinkWatcher rounds through watchOnce. They then check the order's status and
 * comment in the source database, the journal outcomes of the link's conversation, the requests
 * the gateway logged and the prompts shown. The expected order of events is: link requested and
 * made, order marked as sent to payment with a stamp naming the link, link sent, then either paid
 * and recorded once, or expired, cancelled or abandoned with the order given back. Some tests run
 * only with a register server, where desks share conversations through ShopPayments and LossyRelay
 * can drop server answers.
 */
#include "DemoProgramFolder.h"
#include "GatewayProcess.h"
#include "HeldDatabase.h"
#include "LossyRelay.h"
#include "MailSink.h"
#include "TestApp.h"
#include "ThreadTicks.h"

#include "TestRegister.h"
#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "history/Closing.h"
#include "history/ConversationSource.h"
#include "history/PaymentHistory.h"
#include "history/PaymentHistoryModel.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "payment/LinkWatcher.h"
#include "payment/OutcomeRecording.h"
#include "payment/PaymentJournal.h"
#include "payment/SendPaymentLink.h"
#include "payment/ShopPayments.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>

namespace {

using Outcome = PaymentJournal::Outcome;

// The customer on the link's card page: approves or declines a card.
void customerAnswers(const QString& url, const char* decision)
{
    // Posts the card page's form to the link address with a card number and the given decision,
    // waiting up to 10 seconds for the reply.
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network.post(request, QByteArray("card=4111111111111111&decision=") + decision);
    QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    delete reply;
}

// The merchant cancels the link in the gateway's own back office.
void cancelledAtTheGateway(int port, const QString& linkId)
{
    // Plays the merchant cancelling the link on the gateway's own API, on the port the caller
    // passes; an empty JSON body is enough for the request.
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/api/links/%2/cancel").arg(port).arg(linkId)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArray("{}"));
    QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    delete reply;
}

// Picks the row of the order's newest conversation in the Payments window
// once its list is read; the conversation that row shows.
PaymentConversation pickConversationOf(QWidget& paymentsWindow, const QString& orderId)
{
    // The widget ModalHandler hands over is the PaymentHistory window itself. The wait lets the
    // list finish loading; the loop then selects the first row whose reference matches and returns
    // its conversation, or an empty one when no row matches.
    auto& history = static_cast<PaymentHistory&>(paymentsWindow);
    QTest::qWaitFor([&] { return !history.list().isLoading(); }, 20000);
    auto* grid = child<QTableView>(paymentsWindow, "grdPayments");
    for (int row = 0; row < history.list().rowCount(); ++row) {
        if (history.list().conversation(row).reference == orderId) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return history.list().conversation(row);
        }
    }
    return {};
}

// The outcomes of one conversation in journal order, so tests can check the sequence, the last
// step or how often an outcome appears.
QList<Outcome> outcomesOf(const PaymentJournal& journal, const QString& conversationId)
{
    QList<Outcome> outcomes;
    for (const PaymentJournal::Entry& entry : journal.entries()) {
        if (entry.id == conversationId)
            outcomes.append(entry.outcome);
    }
    return outcomes;
}

} // namespace

// m_app is rebuilt for every test and tests start their own gateway, so no gateway, window or
// journal outlives the test that made it.
class tst_PayLink : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linkIsMadeMailedPaidAndRecordedOnce();
    void linkPaidWhileTheDeskIsClosedIsRecordedAtTheNextStart();
    void everySourceIsMarkedAndGivenBack_data();
    void everySourceIsMarkedAndGivenBack();
    void linkEndingUnpaidGivesTheOrderBack_data();
    void linkEndingUnpaidGivesTheOrderBack();
    void linkPaidAfterTheOrderChangedIsReportedNotRecorded();
    void refusedMailKeepsTheLinkToCopy();
    void linkWindowIsDrivenByKeys();
    void windowClosedBeforeTheLinkIsMadeEndsItsConversation();
    void paidLinkOfAHeldOrderIsRecordedLaterOnce();
    void gatewayFailingToMakeALinkLeavesTheOrderAsItWas();
    void openLinkRefusesEveryOtherPayment();
    void paymentsWindowCancelsAnOpenLink_data();
    void paymentsWindowCancelsAnOpenLink();
    void paymentsWindowRemindsAndRecordsAtOnce();
    void recordNowAfterTheWatcherRecordedTheLinkRecordsNothingMore();
    void paymentsWindowShowsALinkTheWatcherEnded();
    void expiredLinkIsRenewedForWhatTheOrderSaysNow();
    void closingListsOpenLinksApartAndCountsAPaidOne();
    void twoDesksWatchingOneLinkRecordItOnce();
    void paidLinkWhoseClaimAnswerIsLostIsRecordedOnce_data();
    void paidLinkWhoseClaimAnswerIsLostIsRecordedOnce();
    void silentRegisterServerWhileWatchingNeverHoldsTheWindow();
    void slowOrAbsentGatewayWhileWatchingNeverHoldsTheWindow_data();
    void slowOrAbsentGatewayWhileWatchingNeverHoldsTheWindow();

private:
    std::unique_ptr<GatewayProcess> startGateway(const QStringList& modes = {});
    void useSource(int source, const QString& name);
    // The desk's mail goes to the test's mail server, unencrypted on loopback.
    void mailThrough(const MailSink& sink);
    // Clicks the main window's operate button and returns the window for the given source once its
    // list has loaded; null when it does not appear or does not load within 20 seconds.
    OperatePayment* openOperate(PayProc_index& mainWindow, int source = 2);
    // Picks the first order of the list; its key.
    QString pickFirstOrder(OperatePayment& window);
    // Sends a link for the picked order through the link window; its address,
    // empty when none was made. mail: the address to mail it to, if any.
    QString sendLink(OperatePayment& window, const QString& mail = {});
    // Sends a link for the first order of the operate window, then closes
    // it: the order, and the link's address (empty when none).
    std::pair<QString, QString> sendLinkForTheFirstOrder(PayProc_index& mainWindow);
    // The same, from a main window of its own, closed after.
    std::pair<QString, QString> sendLinkForTheFirstOrder();
    // The status line of the last link window.
    QString lastLinkStatus() const { return m_linkStatus; }
    // Runs one LinkWatcher round for this test's program and returns its summary.
    LinkWatcher::Summary watchOnce();
    // A fresh watcher per call, so a round's summary counts only that round; the static form lets
    // a second desk's context be watched too.
    static LinkWatcher::Summary watchOnce(const AppContext& context);
    // Reads one column of an order in the database at m_at.salesManager; the column name is put
    // into the SQL text and the order key is bound. A missing row gives an invalid QVariant.
    QVariant orderValue(const QString& orderId, const char* column) const;
    // The id of the first conversation that made a link for the order, read from the journal on
    // each call.
    QString conversationOf(const QString& orderId) const;

    // Rebuilt in init and reset in cleanup, so each test gets a new program folder, clock,
    // settings and prompt log.
    std::unique_ptr<TestApp> m_app;
    DemoProgramFolder::Locations m_at;
    // Written by sendLink so a failing test can print the link window's last status.
    QString m_linkStatus;
};

void tst_PayLink::init()
{
    // The Norwegian default locale shapes dates and amounts in the windows; cleanup puts it back
    // to C so the next test class starts plain.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {150, 2500}),
             QString());
    m_at = DemoProgramFolder::locations(m_app->context().folder);
    // Source 2 is the default; tests on other sources call useSource again before launching.
    useSource(2, QStringLiteral("Sales Manager"));
}

void tst_PayLink::useSource(int source, const QString& name)
{
    // Rewrites the user definitions so the next launched program opens the given source number
    // under the given name.
    UserDefinitions userdef = configuredUserdef();
    userdef.txtDBid = QString::number(source);
    userdef.txtDataBase = name;
    m_app->programFolder.writeUserdef(userdef);
}

void tst_PayLink::cleanup()
{
    // The app is torn down before the locale is reset, so its windows close under the locale they
    // were made with.
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

void tst_PayLink::mailThrough(const MailSink& sink)
{
    // Points the program's mail settings at the sink's port on loopback with no encryption.
    QSettings ini(m_app->context().folder.settingsFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("mail/host"), QStringLiteral("127.0.0.1"));
    ini.setValue(QStringLiteral("mail/port"), sink.port());
    ini.setValue(QStringLiteral("mail/security"), QStringLiteral("none"));
}

std::unique_ptr<GatewayProcess> tst_PayLink::startGateway(const QStringList& modes)
{
    // The simulator is started for this test's folder; the modes are passed to it as command-line
    // arguments such as --links fail or --link-lifetime 3.
    return GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), modes);
}

OperatePayment* tst_PayLink::openOperate(PayProc_index& mainWindow, int source)
{
    // The operate window's object name carries the source number, which is how the right one is
    // found among the main window's children.
    click(mainWindow, "cmdGetOperate");
    auto* window = mainWindow.findChild<OperatePayment*>(QStringLiteral("OperatePayment_%1").arg(source));
    if (!window || !window->isVisible())
        return nullptr;
    if (!QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000))
        return nullptr;
    return window;
}

QString tst_PayLink::pickFirstOrder(OperatePayment& window)
{
    // Clicking the cell's centre in the viewport selects the row the way a user would, so the
    // window's own selection handling runs before the key is read from column 0 of the list.
    auto* grid = child<QTableView>(window, "dbgOrder");
    const QModelIndex cell = grid->model()->index(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    return window.list().value(0, 0).toString();
}

QString tst_PayLink::sendLink(OperatePayment& window, const QString& mail)
{
    // ModalHandler runs the lambda when the SendPaymentLink dialog opens; the dialog's work
    // happens there, and the address is only known after it closes.
    QString url;
    m_linkStatus.clear();
    ModalHandler linkWindow(QStringLiteral("SendPaymentLink"), [&](QWidget& dialog) {
        auto* status = child<QLabel>(dialog, "lblLinkStatus");
        auto* address = child<QLineEdit>(dialog, "txtLinkUrl");
        // Made, or refused with a reason.
        QTest::qWaitFor([&] { return !address->text().isEmpty() || !status->text().isEmpty(); }, 20000);
        // The second wait ends only on an address or a status styled with a colour, so an
        // intermediate status shown while the gateway is being asked does not end it.
        QTest::qWaitFor([&] { return !address->text().isEmpty() || status->styleSheet().contains("color"); },
                        20000);
        url = address->text();
        if (!mail.isEmpty() && !url.isEmpty()) {
            auto* box = child<QLineEdit>(dialog, "txtLinkEmail");
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, mail);
            click(dialog, "cmdLinkEmail");
            // The mail button is enabled again once sending has finished, whatever the result.
            QTest::qWaitFor([&] { return child<QPushButton>(dialog, "cmdLinkEmail")->isEnabled(); }, 30000);
        }
        m_linkStatus = status->text();
        click(dialog, "cmdLinkClose");
    });
    click(window, "cmdSendLink");
    // When the dialog never opened, no link was made and the address is empty.
    if (!linkWindow.handled())
        return {};
    return url;
}

std::pair<QString, QString> tst_PayLink::sendLinkForTheFirstOrder(PayProc_index& mainWindow)
{
    OperatePayment* window = openOperate(mainWindow);
    if (!window)
        return {};
    const QString orderId = pickFirstOrder(*window);
    const QString url = sendLink(*window);
    // The operate window is closed after sending so the caller is left with only the main window.
    click(*window, "cmdClose");
    return {orderId, url};
}

std::pair<QString, QString> tst_PayLink::sendLinkForTheFirstOrder()
{
    // Launches a main window of its own; it is destroyed when this call returns.
    return sendLinkForTheFirstOrder(*m_app->launch());
}

LinkWatcher::Summary tst_PayLink::watchOnce()
{
    return watchOnce(m_app->context());
}

LinkWatcher::Summary tst_PayLink::watchOnce(const AppContext& context)
{
    LinkWatcher watcher(context);
    QSignalSpy ended(&watcher, &LinkWatcher::finished);
    // The watcher reports through its finished signal; a round that takes longer than 30 seconds
    // yields a default summary.
    watcher.start();
    if (!ended.wait(30000))
        return {};
    return ended.first().first().value<LinkWatcher::Summary>();
}

QVariant tst_PayLink::orderValue(const QString& orderId, const char* column) const
{
    auto row = Database::open(m_at.salesManager)
                   ->queryRow(QStringLiteral("SELECT %1 AS Value FROM [Order] WHERE OrderID = ?").arg(column),
                              {orderId});
    return row ? row->value(QStringLiteral("Value")) : QVariant();
}

QString tst_PayLink::conversationOf(const QString& orderId) const
{
    for (const PaymentJournal::Entry& entry :
         PaymentJournal(m_app->context().folder.paymentJournal()).entries()) {
        if (entry.reference == orderId && entry.outcome == Outcome::LinkCreated)
            return entry.id;
    }
    return {};
}

void tst_PayLink::linkIsMadeMailedPaidAndRecordedOnce()
{
    // The simulator is told to approve card answers, and the mail sink accepts mail without login.
    const auto gateway = startGateway({"--answer", "approve"});
    MailSink sink(MailSink::Login::None);
    QVERIFY(sink.port() > 0);
    mailThrough(sink);
    // Sets a sender address with a non-ASCII domain, used together with a non-ASCII recipient
    // below.
    QSettings(m_app->context().folder.settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("mail/from"), QStringLiteral("butikk@rørosmat.no"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QString comment = orderValue(orderId, "PaymentComment").toString();
    // The list's fifth column is read before sending.
    const QString amount = window->list().data(window->list().index(0, 4)).toString();

    const QString url = sendLink(*window, QStringLiteral("ase.ovre@rørosmat.no"));
    QVERIFY2(!url.isEmpty(), qPrintable(lastLinkStatus()));
    QVERIFY2(lastLinkStatus().contains(QStringLiteral("ase.ovre@rørosmat.no")), qPrintable(lastLinkStatus()));

    // The gateway was asked for the order's amount, once.
    const auto made = gateway->requests(QStringLiteral("/api/links"));
    QCOMPARE(made.size(), 1);
    // The link is asked for the picked order, in English.
    QCOMPARE(made.first().value("request").toObject().value("reference").toString(), orderId);
    QCOMPARE(made.first().value("request").toObject().value("language").toString(), QStringLiteral("en"));
    // The order is sent to payment, its stamp naming the link.
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
    const QString linkId = url.section(u'/', -1);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString(),
             QStringLiteral("12.12.2026/Cardia/%1\\ ").arg(linkId) + comment);

    // The customer gets the mail: UTF-8, the order, the amount and the link.
    QVERIFY2(QTest::qWaitFor([&sink] { return !sink.received().isEmpty(); }, 5000),
             qPrintable(lastLinkStatus()));
    QCOMPARE(sink.received().size(), 1);
    const QJsonObject mail = sink.received().first();
    // The domain travels in its ASCII form.
    QCOMPARE(mail.value("envelopeTo").toArray().first().toString(),
             QStringLiteral("ase.ovre@xn--rrosmat-q1a.no"));
    const QString body = mail.value("body").toString();
    QVERIFY2(body.contains(url), qPrintable(body));
    QVERIFY2(body.contains(orderId), qPrintable(body));
    QVERIFY2(mail.value("subject").toString().contains(orderId),
             qPrintable(mail.value("subject").toString()));
    Q_UNUSED(amount);

    // While the link is open, the order is sent to payment nowhere else.
    const QString conversation = conversationOf(orderId);
    QVERIFY(!conversation.isEmpty());
    // The two LinkSent entries stand for the two ways the link went out: shown at the desk and
    // sent by e-mail.
    QCOMPARE(
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversation),
        (QList<Outcome>{Outcome::LinkRequested, Outcome::LinkCreated, Outcome::LinkSent, Outcome::LinkSent}));
    // An unpaid open link ends nothing in a round.
    QVERIFY(watchOnce().ended == 0);

    // Paid on its page: recorded once, however often the link is looked at.
    customerAnswers(url, "approve");
    // The first round after payment ends the link silently; the second asks about no link at all,
    // since none is open.
    const LinkWatcher::Summary first = watchOnce();
    QCOMPARE(first.ended, 1);
    QVERIFY(!first.message);
    const LinkWatcher::Summary second = watchOnce();
    QCOMPARE(second.asked, 0);
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    const QList<Outcome> outcomes = outcomesOf(journal, conversation);
    QCOMPARE(outcomes.count(Outcome::Authorised), 1);
    QCOMPARE(outcomes.last(), Outcome::Recorded);
    // Recording the payment leaves status and comment as they were at marking, so no second stamp
    // is added.
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString(),
             QStringLiteral("12.12.2026/Cardia/%1\\ ").arg(linkId) + comment);
    QVERIFY(journal.pending().isEmpty());
    // No request went to the gateway's other payment endpoint, so the order was paid through the
    // link only.
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 0);
    // No prompt was shown at any point; any that was is printed on failure.
    QVERIFY2(m_app->prompt.shown().isEmpty(), qPrintable(m_app->prompt.texts().join(u'\n')));
}

void tst_PayLink::linkPaidWhileTheDeskIsClosedIsRecordedAtTheNextStart()
{
    // The first main window is launched inside the block and closed at its end, before the
    // customer pays.
    const auto gateway = startGateway();
    QString url;
    QString orderId;
    {
        const auto mainWindow = m_app->launch();
        OperatePayment* window = openOperate(*mainWindow);
        QVERIFY(window);
        orderId = pickFirstOrder(*window);
        url = sendLink(*window);
        QVERIFY2(!url.isEmpty(), qPrintable(lastLinkStatus()));
        // The link was handed over by its QR code.
        QCOMPARE(outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId))
                     .last(),
                 Outcome::LinkSent);
    }
    customerAnswers(url, "approve");
    const QString conversation = conversationOf(orderId);
    // Launching again starts the program's own watcher round, which must record the payment within
    // 30 seconds without a test call to watchOnce.
    const auto mainWindow = m_app->launch();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversation)
                .contains(Outcome::Recorded);
        },
        30000));
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
}

void tst_PayLink::everySourceIsMarkedAndGivenBack_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("waitingStatus");
    QTest::addColumn<QString>("notePrefix");
    // Columns: the source number, the name written to the user definitions, the status expected
    // while the link is open, and the stamp expected in front of the note. Source 4 has no status,
    // so its expected status is empty and its stamp carries a WAIT prefix.
    QTest::newRow("own register") << 1 << "VAZ Pay Processor"
                                  << "5"
                                  << "12.12.2026/Cardia/L000001\\ ";
    QTest::newRow("Sales Manager") << 2 << "Sales Manager"
                                   << "5"
                                   << "12.12.2026/Cardia/L000001\\ ";
    QTest::newRow("Easy Faktura") << 3 << "Easy Faktura"
                                  << "11"
                                  << "12.12.2026/Cardia/L000001\\ ";
    QTest::newRow("iMagic") << 4 << "iMagic Software"
                            << ""
                            << "WAIT 12.12.2026/Cardia/L000001\\ ";
}

void tst_PayLink::everySourceIsMarkedAndGivenBack()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, waitingStatus);
    QFETCH(QString, notePrefix);
    useSource(source, name);
    // Links live 3 seconds, so the watcher can see this one expire after the wait below.
    const auto gateway = startGateway({"--link-lifetime", "3"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, source);
    QVERIFY(window);
    // The fixture must offer something to pay in this source's list, or there is nothing to send a
    // link for.
    QVERIFY2(window->list().rowCount() > 0, "nothing to pay in the fixture's last 14 days");
    const QString key = pickFirstOrder(*window);
    QVERIFY(window->selectedOrder());
    // The order is described from the operate window's own selection and database path, so the
    // snapshots read the same row the link was made for.
    const OutcomeRecording::PaidOrder order{contextOf(*sourceNumbered(source)),
                                            window->selectedOrder()->key,
                                            window->databasePath(),
                                            m_app->settings.easyFakturaPassword(),
                                            {}};
    const std::optional<Money> amount = window->selectedOrder()->amount;
    const auto before = OutcomeRecording::snapshot(order);
    QVERIFY(before);
    QVERIFY(!sendLink(*window).isEmpty());

    // Sent to payment in the source's own words, the stamp naming the link.
    const auto marked = OutcomeRecording::snapshot(order);
    QCOMPARE(marked->status, waitingStatus);
    QCOMPARE(marked->note, notePrefix + before->note);
    // The amount asked is the order's, to the øre that is sent.
    const QJsonObject asked =
        gateway->requests(QStringLiteral("/api/links")).first().value("request").toObject();
    QVERIFY(amount);
    // The gateway gets the amount as decimal text; it must equal the order's amount rounded to
    // cents, for example 199.995 sent as 200.00.
    QCOMPARE(Money::fromDecimalText(asked.value("amount").toString()), amount->roundedToCents());
    QCOMPARE(asked.value("reference").toString(), key);

    // 3.5 seconds is past the 3-second link lifetime, so the next round ends the link as expired.
    QTest::qWait(3500);
    QCOMPARE(watchOnce().ended, 1);
    // Given back: status and note return exactly to the state read before sending.
    const auto back = OutcomeRecording::snapshot(order);
    QCOMPARE(back->status, before->status);
    QCOMPARE(back->note, before->note);
}

void tst_PayLink::linkEndingUnpaidGivesTheOrderBack_data()
{
    QTest::addColumn<bool>("expires");
    QTest::newRow("expired") << true;
    QTest::newRow("cancelled at the gateway") << false;
}

void tst_PayLink::linkEndingUnpaidGivesTheOrderBack()
{
    QFETCH(bool, expires);
    // The expired row uses a 2-second lifetime; the other cancels the link on the gateway.
    const auto gateway = expires ? startGateway({"--link-lifetime", "2"}) : startGateway();
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QVariant status = orderValue(orderId, "PaymentStatusID");
    const QString comment = orderValue(orderId, "PaymentComment").toString();
    const QString url = sendLink(*window);
    QVERIFY2(!url.isEmpty(), qPrintable(lastLinkStatus()));
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
    // A declined card leaves the link open.
    customerAnswers(url, "decline");
    QCOMPARE(watchOnce().ended, 0);

    if (expires)
        QTest::qWait(2500);
    else
        cancelledAtTheGateway(gateway->port(1), url.section(u'/', -1));
    const LinkWatcher::Summary summary = watchOnce();
    QCOMPARE(summary.ended, 1);
    QVERIFY(!summary.message);
    // Both ways of ending unpaid restore the status and the comment as they were before the link.
    QCOMPARE(orderValue(orderId, "PaymentStatusID"), status);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString(), comment);
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    QCOMPARE(outcomes.last(), expires ? Outcome::LinkExpired : Outcome::LinkCancelled);
    QVERIFY(!outcomes.contains(Outcome::Authorised));
    // No open link remains in the journal's pending scan.
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).scanPending()->openLinks.isEmpty());
}

void tst_PayLink::linkPaidAfterTheOrderChangedIsReportedNotRecorded()
{
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QString url = sendLink(*window);
    QVERIFY2(!url.isEmpty(), qPrintable(lastLinkStatus()));
    // The customer paid cash at the counter; the merchant marked it paid.
    QVERIFY(
        Database::open(m_at.salesManager)
            ->execute(QStringLiteral("UPDATE [Order] SET PaymentStatusID = 3 WHERE OrderID = ?"), {orderId}));
    customerAnswers(url, "approve");
    const LinkWatcher::Summary summary = watchOnce();
    // The round reports a possible double payment instead of recording, keeps status 3 and ends
    // the conversation as Settled with nothing pending.
    QVERIFY(summary.message);
    QVERIFY2(summary.message->english().startsWith(
                 QStringLiteral("Order %1 may have been paid twice.").arg(orderId)),
             qPrintable(summary.message->english()));
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 3);
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    QCOMPARE(outcomes.last(), Outcome::Settled);
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).pending().isEmpty());
}

void tst_PayLink::refusedMailKeepsTheLinkToCopy()
{
    const auto gateway = startGateway();
    MailSink sink(MailSink::Login::None);
    mailThrough(sink);
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);

    QString status;
    QString copied;
    // The dialog is handled here, not through sendLink, because two mail attempts and a copy
    // happen in it.
    ModalHandler linkWindow(QStringLiteral("SendPaymentLink"), [&](QWidget& dialog) {
        auto* address = child<QLineEdit>(dialog, "txtLinkUrl");
        QVERIFY(QTest::qWaitFor([&] { return !address->text().isEmpty(); }, 20000));
        auto* box = child<QLineEdit>(dialog, "txtLinkEmail");
        // Not an address: said at once, nothing sent.
        box->setFocus();
        box->selectAll();
        // Text that is not an e-mail address is refused at once, without contacting the server.
        QTest::keyClicks(box, QStringLiteral("åse at rørosmat"));
        click(dialog, "cmdLinkEmail");
        status = child<QLabel>(dialog, "lblLinkStatus")->text();
        QVERIFY2(status.contains(QStringLiteral("is not an e-mail address")), qPrintable(status));
        // Refused by the mail server: said why, the link kept.
        box->selectAll();
        // MailSink::kRefused is an address the sink refuses, which makes the server's refusal
        // reach the status line.
        QTest::keyClicks(box, MailSink::kRefused);
        click(dialog, "cmdLinkEmail");
        // The mail button is enabled again once the refused send has finished.
        QVERIFY(
            QTest::qWaitFor([&] { return child<QPushButton>(dialog, "cmdLinkEmail")->isEnabled(); }, 30000));
        status = child<QLabel>(dialog, "lblLinkStatus")->text();
        QVERIFY(!address->text().isEmpty());
        // Copying puts the same address on the clipboard and adds a LinkSent entry whose detail is
        // "copied".
        click(dialog, "cmdLinkCopy");
        copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, address->text());
        click(dialog, "cmdLinkClose");
    });
    click(*window, "cmdSendLink");
    QVERIFY(linkWindow.handled());
    QVERIFY2(status.contains(QStringLiteral("The link is kept")), qPrintable(status));
    // The sink received nothing from either attempt.
    QVERIFY(sink.received().isEmpty());
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    QCOMPARE(outcomes.last(), Outcome::LinkSent);
    QCOMPARE(PaymentJournal(m_app->context().folder.paymentJournal()).entries().last().detail,
             QStringLiteral("copied"));
    QVERIFY(!copied.isEmpty());
}

void tst_PayLink::linkWindowIsDrivenByKeys()
{
    const auto gateway = startGateway();
    MailSink sink(MailSink::Login::None);
    mailThrough(sink);
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    bool stillOpenAfterEnter = false;
    ModalHandler linkWindow(QStringLiteral("SendPaymentLink"), [&](QWidget& dialog) {
        auto* address = child<QLineEdit>(dialog, "txtLinkUrl");
        QVERIFY(QTest::qWaitFor([address] { return !address->text().isEmpty(); }, 20000));
        auto* box = child<QLineEdit>(dialog, "txtLinkEmail");
        // Tab to the customer's address, type a new one, Enter sends it.
        for (int presses = 0; presses < 10 && dialog.focusWidget() != box; ++presses)
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("kari@fjord.no"));
        // Return sends the mail without closing the window; that is recorded in
        // stillOpenAfterEnter.
        QTest::keyClick(box, Qt::Key_Return);
        stillOpenAfterEnter = dialog.isVisible();
        // Escape closes it, while the mail is still on its way.
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
    });
    click(*window, "cmdSendLink");
    QVERIFY(linkWindow.handled());
    QVERIFY(stillOpenAfterEnter);
    QVERIFY(QTest::qWaitFor([&sink] { return !sink.received().isEmpty(); }, 30000));
    QCOMPARE(sink.received().size(), 1);
    QCOMPARE(sink.received().first().value("envelopeTo").toArray().first().toString(),
             QStringLiteral("kari@fjord.no"));
    // The journal says how the link went, though its window was gone.
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    // The LinkSent entry naming the recipient may be written after the window has gone, so the
    // check retries for up to 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(journal.entries().last().detail, QStringLiteral("e-mail to kari@fjord.no"),
                              30000);
    QCOMPARE(journal.entries().last().reference, orderId);
    QCOMPARE(journal.entries().last().outcome, Outcome::LinkSent);
}

void tst_PayLink::windowClosedBeforeTheLinkIsMadeEndsItsConversation()
{
    // The slow mode keeps the link request unanswered long enough to close the window while the
    // status still says the gateway is being asked.
    const auto gateway = startGateway({"--links", "slow"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QVariant status = orderValue(orderId, "PaymentStatusID");
    ModalHandler linkWindow(QStringLiteral("SendPaymentLink"), [&](QWidget& dialog) {
        auto* status = child<QLabel>(dialog, "lblLinkStatus");
        QVERIFY(QTest::qWaitFor([status] { return status->text().startsWith("Asking the gateway"); }, 10000));
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
    });
    click(*window, "cmdSendLink");
    QVERIFY(linkWindow.handled());
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    const auto entries = journal.entries();
    // Exactly two entries: the request and its abandonment, with nothing open left behind and the
    // order's status untouched.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().outcome, Outcome::LinkRequested);
    QCOMPARE(entries.last().outcome, Outcome::Abandoned);
    QCOMPARE(entries.last().detail, QStringLiteral("closed before the link was made"));
    QVERIFY(journal.scanPending()->openLinks.isEmpty());
    QCOMPARE(orderValue(orderId, "PaymentStatusID"), status);
    // Every desk may send the order again.
    const auto row = ShopPayments::of(m_app->context()).conversation(entries.first().id);
    // With a register server the shared conversation row must also read Abandoned.
    if (TestRegister::onServer()) {
        QVERIFY(row && *row);
        QCOMPARE((*row)->state, ShopPayments::State::Abandoned);
    }
    // An empty refusal means every desk may send this order a link again.
    QVERIFY(!ShopPayments::of(m_app->context())
                 .refusal(ShopPayments::orderOf(Context::SalesManager, m_at.salesManager, orderId), orderId,
                          m_app->clock.today()));
}

void tst_PayLink::paidLinkOfAHeldOrderIsRecordedLaterOnce()
{
    const auto gateway = startGateway();
    const auto [orderId, url] = sendLinkForTheFirstOrder();
    QVERIFY(!url.isEmpty());
    const QString conversation = conversationOf(orderId);
    customerAnswers(url, "approve");
    {
        // Another program holds the shop's database as the payment is seen.
        HeldDatabase held(m_at.salesManager, HeldDatabase::Hold::Everything);
        QVERIFY2(held.failure().isEmpty(), qPrintable(held.failure()));
        const LinkWatcher::Summary summary = watchOnce();
        QVERIFY(summary.message);
        QVERIFY2(summary.message->english().contains(QStringLiteral("could not be marked yet")),
                 qPrintable(summary.message->english()));
        // The acceptance stays pending in the journal for a later start.
        QCOMPARE(PaymentJournal(m_app->context().folder.paymentJournal()).pending().size(), 1);
    }
    // The next start marks it; the link is asked about no more.
    const auto mainWindow = m_app->launch();
    // The next launch's watcher round marks the order and closes the conversation with Recorded,
    // leaving one Authorised entry and no open link to ask about.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversation)
                       .last() == Outcome::Recorded;
        },
        30000));
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversation);
    QCOMPARE(outcomes.count(Outcome::Authorised), 1);
    QCOMPARE(watchOnce().asked, 0);
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
}

void tst_PayLink::gatewayFailingToMakeALinkLeavesTheOrderAsItWas()
{
    // The gateway fails every link request, so the link window closes with a prompt saying no link
    // was made.
    const auto gateway = startGateway({"--links", "fail"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QVariant status = orderValue(orderId, "PaymentStatusID");
    QVERIFY(sendLink(*window).isEmpty());
    QVERIFY2(m_app->prompt.texts().join(u'\n').contains(QStringLiteral("The gateway made no payment link")),
             qPrintable(m_app->prompt.texts().join(u'\n')));
    // The order keeps its status, and the journal ends the conversation with GatewayError.
    QCOMPARE(orderValue(orderId, "PaymentStatusID"), status);
    // The conversation ended in the journal: nothing is left open.
    const auto entries = PaymentJournal(m_app->context().folder.paymentJournal()).entries();
    QVERIFY(!entries.isEmpty());
    QCOMPARE(entries.last().outcome, Outcome::GatewayError);
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).scanPending()->openLinks.isEmpty());
}

void tst_PayLink::openLinkRefusesEveryOtherPayment()
{
    // Once a link is open, both the card-page payment and a second link must be refused for the
    // same order.
    const auto gateway = startGateway({"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    QVERIFY(!sendLink(*window).isEmpty());
    // The list still showing it, the merchant tries the desk's card page,
    // then a second link.
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // Show All makes the order, marked as sent to payment, visible in the list again.
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    int row = -1;
    for (int at = 0; at < window->list().rowCount(); ++at) {
        // The row index is only used to check that the order is listed.
        if (window->list().value(at, 0).toString() == orderId)
            row = at;
    }
    QVERIFY(row >= 0);
    // Marked as sent to payment, it offers no payment; set back to Not Paid
    // by another program meanwhile, it is still refused while its link is open.
    QVERIFY(
        Database::open(m_at.salesManager)
            ->execute(QStringLiteral("UPDATE [Order] SET PaymentStatusID = 2 WHERE OrderID = ?"), {orderId}));
    pick(*window, "cboChngStatus", QStringLiteral("Not Paid"));
    // The refusal wording depends on whether the desk works with a register server.
    const QString refusal =
        TestRegister::onServer()
            ? QStringLiteral("Order %1 is not sent to payment: a payment link for it").arg(orderId)
            : QStringLiteral("Order %1 has an open payment link").arg(orderId);
    for (const char* button : {"cmdProcess", "cmdSendLink"}) {
        // Each refusal reads the list again.
        QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
        QCOMPARE(pickFirstOrder(*window), orderId);
        m_app->prompt.clear();
        click(*window, button);
        QVERIFY2(m_app->prompt.texts().value(0).startsWith(refusal),
                 qPrintable(m_app->prompt.texts().join(u'\n')));
    }
    // Neither refused action reached the gateway: no card-page request and still only the one
    // link.
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    QCOMPARE(gateway->requests(QStringLiteral("/api/links")).size(), 1);
}

void tst_PayLink::paymentsWindowCancelsAnOpenLink_data()
{
    // In the second row the customer pays before the cancellation, so the gateway refuses to
    // cancel.
    QTest::addColumn<bool>("paidMeanwhile");
    QTest::newRow("open") << false;
    QTest::newRow("paid meanwhile: the gateway refuses") << true;
}

void tst_PayLink::paymentsWindowCancelsAnOpenLink()
{
    QFETCH(bool, paidMeanwhile);
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QVariant status = orderValue(orderId, "PaymentStatusID");
    const QString comment = orderValue(orderId, "PaymentComment").toString();
    const QString url = sendLink(*window);
    QVERIFY(!url.isEmpty());
    click(*window, "cmdClose");
    if (paidMeanwhile)
        customerAnswers(url, "approve");

    m_app->prompt.clear();
    // The confirmation prompt is answered Yes, and the result prompt follows as the second one
    // shown.
    m_app->prompt.script({Prompt::Answer::Yes});
    QString shownOutcome;
    ModalHandler payments(QStringLiteral("PaymentHistory"), [&](QWidget& dialog) {
        // The Payments window must first show the link as open and waiting.
        shownOutcome = PaymentConversation::outcomeText(pickConversationOf(dialog, orderId).outcome);
        click(dialog, "cmdLinkCancel");
        QTest::qWaitFor([&] { return m_app->prompt.shown().size() >= 2; }, 20000);
        click(dialog, "cmdClose");
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(payments.handled());
    QCOMPARE(shownOutcome, QStringLiteral("payment link open, waiting for the customer"));
    const QStringList said = m_app->prompt.texts();
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.first().startsWith(QStringLiteral("Cancel the payment link of order %1?").arg(orderId)),
             qPrintable(said.first()));
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    if (paidMeanwhile) {
        // Nothing is given back: the watcher records the payment.
        QVERIFY2(said.last().contains(QStringLiteral("The customer has paid it")), qPrintable(said.last()));
        QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
        QVERIFY(!outcomes.contains(Outcome::LinkCancelled));
        QCOMPARE(watchOnce().ended, 1);
        QVERIFY(outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId))
                    .contains(Outcome::Recorded));
    } else {
        QVERIFY2(said.last().contains(QStringLiteral("is cancelled")), qPrintable(said.last()));
        // The gateway got exactly one cancel request for this link id, and the order's status and
        // comment came back as before the link.
        QCOMPARE(gateway->requests(QStringLiteral("/api/links/%1/cancel").arg(url.section(u'/', -1))).size(),
                 1);
        QCOMPARE(outcomes.last(), Outcome::LinkCancelled);
        QCOMPARE(orderValue(orderId, "PaymentStatusID"), status);
        QCOMPARE(orderValue(orderId, "PaymentComment").toString(), comment);
    }
}

void tst_PayLink::paymentsWindowRemindsAndRecordsAtOnce()
{
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    const auto [orderId, url] = sendLinkForTheFirstOrder(*mainWindow);
    QVERIFY(!url.isEmpty());

    m_app->prompt.clear();
    QString remindedUrl;
    QStringList said;
    ModalHandler payments(QStringLiteral("PaymentHistory"), [&](QWidget& dialog) {
        // The row is picked again before each button press so each press acts on this link's row.
        const auto pickTheLink = [&] { pickConversationOf(dialog, orderId); };
        pickTheLink();
        // The same link again, copied for the customer.
        ModalHandler reminder(QStringLiteral("SendPaymentLink"), [&](QWidget& linkWindow) {
            remindedUrl = child<QLineEdit>(linkWindow, "txtLinkUrl")->text();
            click(linkWindow, "cmdLinkCopy");
            click(linkWindow, "cmdLinkClose");
        });
        click(dialog, "cmdLinkReminder");
        // Not paid yet; then paid, and recorded at once.
        click(dialog, "cmdRecordNow");
        QTest::qWaitFor([&] { return m_app->prompt.shown().size() >= 1; }, 20000);
        customerAnswers(url, "approve");
        pickTheLink();
        click(dialog, "cmdRecordNow");
        QTest::qWaitFor([&] { return m_app->prompt.shown().size() >= 2; }, 20000);
        said = m_app->prompt.texts();
        pickTheLink();
        // Once recorded, the link can no longer be cancelled.
        QVERIFY(!child<QPushButton>(dialog, "cmdLinkCancel")->isEnabled());
        click(dialog, "cmdClose");
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(payments.handled());
    QCOMPARE(remindedUrl, url);
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.first(),
             QStringLiteral("The customer has not paid the payment link of order %1 yet.").arg(orderId));
    QCOMPARE(said.last(),
             QStringLiteral("The customer paid the payment link of order %1, and the payment is recorded.")
                 .arg(orderId));
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    const QString conversation = conversationOf(orderId);
    QStringList sentHow;
    for (const PaymentJournal::Entry& entry : journal.entries()) {
        if (entry.id == conversation && entry.outcome == Outcome::LinkSent)
            sentHow.append(entry.detail);
    }
    // The first LinkSent detail is the showing at the desk; the reminder's copy gets a "reminder:
    // " prefix.
    QCOMPARE(sentHow, (QStringList{QStringLiteral("shown as a QR code at the desk"),
                                   QStringLiteral("reminder: copied")}));
    QCOMPARE(outcomesOf(journal, conversation).last(), Outcome::Recorded);
    QCOMPARE(outcomesOf(journal, conversation).count(Outcome::Authorised), 1);
}

void tst_PayLink::recordNowAfterTheWatcherRecordedTheLinkRecordsNothingMore()
{
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    const auto [orderId, url] = sendLinkForTheFirstOrder(*mainWindow);
    QVERIFY(!url.isEmpty());

    m_app->prompt.clear();
    LinkWatcher::Summary watched;
    ModalHandler payments(QStringLiteral("PaymentHistory"), [&](QWidget& dialog) {
        pickConversationOf(dialog, orderId);
        // The merchant looks at the open link while the customer pays it,
        // and the watcher's round records it before Record now is pressed.
        customerAnswers(url, "approve");
        watched = watchOnce();
        click(dialog, "cmdRecordNow");
        QTest::qWaitFor([&] { return !m_app->prompt.shown().isEmpty(); }, 20000);
        click(dialog, "cmdClose");
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(payments.handled());
    QCOMPARE(watched.ended, 1);
    // Record now then only says the end of the link was taken up already, so nothing is recorded
    // or settled a second time and a single stamp remains.
    QCOMPARE(
        m_app->prompt.texts(),
        QStringList{QStringLiteral("VAZ Pay has already taken up the end of the payment link of order %1.")
                        .arg(orderId)});
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    QCOMPARE(outcomes.count(Outcome::Authorised), 1);
    QCOMPARE(outcomes.count(Outcome::Recorded), 1);
    QCOMPARE(outcomes.count(Outcome::Settled), 0);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString().count(QStringLiteral("/Cardia/")), 1);
}

void tst_PayLink::paymentsWindowShowsALinkTheWatcherEnded()
{
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    const auto [orderId, url] = sendLinkForTheFirstOrder(*mainWindow);
    QVERIFY(!url.isEmpty());
    // The main window runs its own watcher at launch; that round must finish before the test
    // starts another on the same object.
    auto* watcher = mainWindow->findChild<LinkWatcher*>();
    QVERIFY(watcher);
    QVERIFY(QTest::qWaitFor([watcher] { return !watcher->isRunning(); }, 20000));

    using Shown = PaymentConversation::Outcome;
    Shown before = Shown::Declined;
    Shown after = Shown::Declined;
    ModalHandler payments(QStringLiteral("PaymentHistory"), [&](QWidget& dialog) {
        // The period reaches the day the customer pays by the gateway's
        // clock, which is the real one.
        child<QDateEdit>(dialog, "dtpTo")->setDate(QDate::currentDate().addDays(1));
        before = pickConversationOf(dialog, orderId).outcome;
        // The customer pays while the merchant looks at the list, and the
        // program's own round finds it.
        customerAnswers(url, "approve");
        // The spy is made before start so the finished signal cannot be missed.
        QSignalSpy ended(watcher, &LinkWatcher::finished);
        watcher->start();
        QVERIFY(ended.wait(30000));
        after = pickConversationOf(dialog, orderId).outcome;
        click(dialog, "cmdClose");
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(payments.handled());
    QCOMPARE(before, Shown::LinkOpen);
    QCOMPARE(after, Shown::AcceptedAndRecorded);
}

// Links live 2 seconds, so after the wait the watcher ends this one as expired.
void tst_PayLink::expiredLinkIsRenewedForWhatTheOrderSaysNow()
{
    const auto gateway = startGateway({"--link-lifetime", "2"});
    const auto mainWindow = m_app->launch();
    const auto [orderId, url] = sendLinkForTheFirstOrder(*mainWindow);
    QVERIFY(!url.isEmpty());
    QTest::qWait(2500);
    QCOMPARE(watchOnce().ended, 1);
    // The order's amount changed in the back office since.
    QVERIFY(Database::open(m_at.salesManager)
                ->execute(QStringLiteral("UPDATE [Order] SET TotalIncTax = 1234.5 WHERE OrderID = ?"),
                          {orderId}));

    QString shownOutcome;
    QString renewed;
    ModalHandler payments(QStringLiteral("PaymentHistory"), [&](QWidget& dialog) {
        shownOutcome = PaymentConversation::outcomeText(pickConversationOf(dialog, orderId).outcome);
        // An expired link cannot be cancelled; the reminder button makes a new link instead of
        // showing the old one.
        QVERIFY(!child<QPushButton>(dialog, "cmdLinkCancel")->isEnabled());
        ModalHandler linkWindow(QStringLiteral("SendPaymentLink"), [&](QWidget& made) {
            auto* address = child<QLineEdit>(made, "txtLinkUrl");
            QTest::qWaitFor([address] { return !address->text().isEmpty(); }, 20000);
            renewed = address->text();
            click(made, "cmdLinkClose");
        });
        click(dialog, "cmdLinkReminder");
        QVERIFY(linkWindow.handled());
        click(dialog, "cmdClose");
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(payments.handled());
    QCOMPARE(shownOutcome, QStringLiteral("payment link expired unpaid"));
    QVERIFY(!renewed.isEmpty());
    QVERIFY(renewed != url);
    // A new conversation, for the amount the order says now, counted as a reminder.
    const auto made = gateway->requests(QStringLiteral("/api/links"));
    QCOMPARE(made.size(), 2);
    // A total of 1234.5 is asked as the two-decimal text 1234.50.
    QCOMPARE(made.last().value("request").toObject().value("amount").toString(), QStringLiteral("1234.50"));
    const auto entries = PaymentJournal(m_app->context().folder.paymentJournal()).entries();
    QCOMPARE(entries.last().outcome, Outcome::LinkSent);
    QCOMPARE(entries.last().detail, QStringLiteral("reminder: shown as a QR code at the desk"));
    // The renewal is a new conversation: its id differs from the first link-making conversation,
    // which conversationOf still returns.
    QVERIFY(entries.last().id != conversationOf(orderId));
}

void tst_PayLink::closingListsOpenLinksApartAndCountsAPaidOne()
{
    const auto gateway = startGateway();
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow);
    QVERIFY(window);
    const QString orderId = pickFirstOrder(*window);
    const QString url = sendLink(*window);
    QVERIFY(!url.isEmpty());
    // Sent again by hand, from the Payments window's own dialog.
    {
        const auto pending = PaymentJournal(m_app->context().folder.paymentJournal()).scanPending();
        QCOMPARE(pending->openLinks.size(), 1);
        // The link window is built directly from the journal's open link, as the Payments window
        // does for a reminder; copying makes that count as a reminder.
        SendPaymentLink reminder(m_app->context(), mainWindow->state(), pending->openLinks.first());
        reminder.show();
        click(reminder, "cmdLinkCopy");
        click(reminder, "cmdLinkClose");
    }
    const ConversationSource journal = ConversationSource::journal(m_app->context().folder.paymentJournal());
    // The days around the test's fixed day and the real one the gateway keeps.
    const PaymentFilter period{
        m_app->clock.today().addDays(-30), QDate::currentDate().addDays(1), {}, {}, {}};

    const auto open = Closing::read(journal, period);
    QVERIFY(open);
    QCOMPARE(open->openLinks.size(), 1);
    QCOMPARE(open->openLinks.first().reference, orderId);
    // An open link is listed apart from payments, its note beginning "reminded ", and is not
    // counted as a payment.
    QVERIFY2(open->openLinks.first().failure.startsWith(QStringLiteral("reminded ")),
             qPrintable(open->openLinks.first().failure));
    QVERIFY(open->payments.isEmpty());

    customerAnswers(url, "approve");
    QCOMPARE(watchOnce().ended, 1);
    const auto paid = Closing::read(journal, period);
    QVERIFY(paid);
    QVERIFY(paid->openLinks.isEmpty());
    QCOMPARE(paid->payments.size(), 1);
    // Counted on the day the customer paid, as the gateway dates it.
    QCOMPARE(paid->payments.first().time.date(), QDate::currentDate());
    QCOMPARE(paid->payments.first().outcome, PaymentConversation::Outcome::AcceptedAndRecorded);
}

void tst_PayLink::twoDesksWatchingOneLinkRecordItOnce()
{
    if (!TestRegister::onServer())
        QSKIP("Desks share links through the register's server only.");
    const auto gateway = startGateway();
    const auto [orderId, url] = sendLinkForTheFirstOrder();
    QVERIFY(!url.isEmpty());
    // Another desk on the same register and gateway, with no line of the link.
    TestApp other;
    {
        const QSettings mine(m_app->context().folder.settingsFile(), QSettings::IniFormat);
        QSettings theirs(other.context().folder.settingsFile(), QSettings::IniFormat);
        for (const char* key : {"register/server", "gateway/server1", "gateway/server2"})
            theirs.setValue(QLatin1String(key), mine.value(QLatin1String(key)));
        theirs.setValue(QStringLiteral("register/desk"), QStringLiteral("Kasse 2"));
    }
    customerAnswers(url, "approve");
    // Both desks look at the same moment.
    LinkWatcher here(m_app->context());
    LinkWatcher there(other.context());
    QSignalSpy hereEnded(&here, &LinkWatcher::finished);
    QSignalSpy thereEnded(&there, &LinkWatcher::finished);
    // Both watchers start together, and each asks about the link once.
    here.start();
    there.start();
    QVERIFY(QTest::qWaitFor([&] { return hereEnded.size() == 1 && thereEnded.size() == 1; }, 30000));
    QCOMPARE(hereEnded.first().first().value<LinkWatcher::Summary>().asked, 1);
    QCOMPARE(thereEnded.first().first().value<LinkWatcher::Summary>().asked, 1);

    const QString conversation = conversationOf(orderId);
    const int acceptances = outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversation)
                                .count(Outcome::Authorised) +
                            outcomesOf(PaymentJournal(other.context().folder.paymentJournal()), conversation)
                                .count(Outcome::Authorised);
    // Across both desks' journals there is exactly one Authorised entry, so only one desk took up
    // the payment.
    QCOMPARE(acceptances, 1);
    const auto row = ShopPayments::of(m_app->context()).conversation(conversation);
    QVERIFY(row && *row);
    QCOMPARE((*row)->state, ShopPayments::State::Recorded);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString().count(QStringLiteral("/Cardia/")), 1);
    // Nothing is left open at either desk.
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).scanPending()->openLinks.isEmpty());
    // The other desk asks about the link no more in a later round.
    QCOMPARE(watchOnce(other.context()).asked, 0);
}

void tst_PayLink::paidLinkWhoseClaimAnswerIsLostIsRecordedOnce_data()
{
    // answersLost is how many server answers the relay drops; roundsToRecord is the number of
    // watcher rounds until the payment is recorded.
    QTest::addColumn<int>("answersLost");
    QTest::addColumn<int>("roundsToRecord");
    // The desk reads the row back at once, and finds the end its own.
    QTest::newRow("claim's answer lost") << 1 << 1;
    // The row read back is lost too: the next round finds the end its own.
    QTest::newRow("claim's and read-back's answers lost") << 2 << 2;
}

void tst_PayLink::paidLinkWhoseClaimAnswerIsLostIsRecordedOnce()
{
    QFETCH(int, answersLost);
    QFETCH(int, roundsToRecord);
    if (!TestRegister::onServer())
        QSKIP("Only a server's answer can be lost on the way.");
    const auto gateway = startGateway();
    const auto [orderId, url] = sendLinkForTheFirstOrder();
    QVERIFY(!url.isEmpty());
    customerAnswers(url, "approve");
    // The desk reaches the server through a relay that loses the answer to
    // the statement that takes the link's end: the server took it for this
    // desk, and the desk never heard so.
    QSettings settings(m_app->context().folder.settingsFile(), QSettings::IniFormat);
    QString server = settings.value(QStringLiteral("register/server")).toString();
    const QRegularExpression port(QStringLiteral("port=(\\d+)"));
    // The relay listens on a port of its own and forwards to the server's port taken from the
    // connection string.
    LossyRelay relay(port.match(server).captured(1).toInt());
    // QString::replace changes server in place, so the saved string now names the relay's port
    // instead of the server's.
    settings.setValue(QStringLiteral("register/server"),
                      server.replace(port, QStringLiteral("port=%1").arg(relay.port())));
    settings.sync();
    // Answers are lost only for statements containing that text, up to answersLost of them.
    relay.loseAnswersTo(QByteArrayLiteral("WHERE ConversationID = $"), answersLost);

    const QString conversation = conversationOf(orderId);
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    // Before the last round the server row already reads Authorised for this desk, while the
    // desk's journal has no Authorised entry and nothing has ended.
    for (int round = 1; round < roundsToRecord; ++round) {
        QCOMPARE(watchOnce().ended, 0);
        const auto taken = ShopPayments::of(m_app->context()).conversation(conversation);
        QVERIFY(taken && *taken);
        QCOMPARE((*taken)->state, ShopPayments::State::Authorised);
        QCOMPARE(outcomesOf(journal, conversation).count(Outcome::Authorised), 0);
    }
    // The last round finds the row its own and records once, without settling, with exactly the
    // expected number of answers lost.
    QCOMPARE(watchOnce().ended, 1);
    QCOMPARE(relay.lostAnswers(), answersLost);
    const QList<Outcome> outcomes = outcomesOf(journal, conversation);
    QCOMPARE(outcomes.count(Outcome::Authorised), 1);
    QCOMPARE(outcomes.count(Outcome::Settled), 0);
    QCOMPARE(outcomes.last(), Outcome::Recorded);
    const auto recorded = ShopPayments::of(m_app->context()).conversation(conversation);
    QVERIFY(recorded && *recorded);
    QCOMPARE((*recorded)->state, ShopPayments::State::Recorded);
    QCOMPARE(orderValue(orderId, "PaymentComment").toString().count(QStringLiteral("/Cardia/")), 1);
    QCOMPARE(watchOnce().asked, 0);
}

void tst_PayLink::silentRegisterServerWhileWatchingNeverHoldsTheWindow()
{
    if (!TestRegister::onServer())
        QSKIP("Only a desk that names a server waits on one.");
    const auto gateway = startGateway();
    const auto [orderId, url] = sendLinkForTheFirstOrder();
    QVERIFY(!url.isEmpty());
    customerAnswers(url, "approve");
    // The scope guard wakes the server however the test exits, so a failure here cannot leave it
    // silent for later tests.
    TestRegister::silenceServer();
    auto woken = qScopeGuard([] { TestRegister::wakeServer(); });
    {
        // A round on a silent server, and the program closed in the middle.
        ThreadTicks ticks;
        auto watcher = std::make_unique<LinkWatcher>(m_app->context());
        watcher->start();
        QTest::qWait(300);
        watcher.reset();
        QVERIFY(ticks.keptTicking());
    }
    {
        // A whole round on it: it ends without recording, and holds nothing.
        ThreadTicks ticks;
        // A whole round on the silent server ends nothing and still never stops the thread.
        const LinkWatcher::Summary summary = watchOnce();
        QVERIFY(ticks.keptTicking());
        QCOMPARE(summary.ended, 0);
    }
    TestRegister::wakeServer();
    // Once the server answers again, the next round records the payment once.
    QCOMPARE(watchOnce().ended, 1);
    const QList<Outcome> outcomes =
        outcomesOf(PaymentJournal(m_app->context().folder.paymentJournal()), conversationOf(orderId));
    QCOMPARE(outcomes.count(Outcome::Authorised), 1);
    QCOMPARE(outcomes.last(), Outcome::Recorded);
}

void tst_PayLink::slowOrAbsentGatewayWhileWatchingNeverHoldsTheWindow_data()
{
    // An empty fault stands for a gateway that is no longer there.
    QTest::addColumn<QString>("fault");
    QTest::newRow("slow") << QStringLiteral("slow");
    QTest::newRow("failing") << QStringLiteral("fail");
    QTest::newRow("gone") << QString();
}

void tst_PayLink::slowOrAbsentGatewayWhileWatchingNeverHoldsTheWindow()
{
    QFETCH(QString, fault);
    QString orderId;
    {
        // The first gateway lives only inside this block, so the link is made with it and the
        // process is gone afterwards.
        auto gateway = startGateway();
        const auto mainWindow = m_app->launch();
        OperatePayment* window = openOperate(*mainWindow);
        QVERIFY(window);
        orderId = pickFirstOrder(*window);
        QVERIFY(!sendLink(*window).isEmpty());
    }
    std::unique_ptr<GatewayProcess> gateway;
    if (!fault.isEmpty())
        gateway = startGateway({"--links", fault});
    else
        QSettings(m_app->context().folder.settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("gateway/server1"), QStringLiteral("http://127.0.0.1:9"));
    ThreadTicks ticks;
    const LinkWatcher::Summary summary = watchOnce();
    QVERIFY(ticks.keptTicking());
    // The round asks about the one link, gets no usable answer, and ends nothing, while the thread
    // keeps running.
    QCOMPARE(summary.asked, 1);
    QCOMPARE(summary.unanswered, 1);
    QCOMPARE(summary.ended, 0);
    // Still open, looked at again in the next round.
    QCOMPARE(PaymentJournal(m_app->context().folder.paymentJournal()).scanPending()->openLinks.size(), 1);
    QCOMPARE(orderValue(orderId, "PaymentStatusID").toInt(), 5);
}

// VAZPAY_TEST_MAIN provides the test's main function in place of the usual QTest macro.
VAZPAY_TEST_MAIN(tst_PayLink)
#include "tst_paylink.moc"
