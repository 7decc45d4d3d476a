#include "DemoProgramFolder.h"
#include "GatewayProcess.h"
#include "HeldDatabase.h"
#include "LossyRelay.h"
#include "PdfText.h"
#include "PostgresServer.h"
#include "TestApp.h"
#include "UnpaidBill.h"

#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "customers/CustomerDetails.h"
#include "customers/CustomerSearch.h"
#include "data/Cancellation.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "data/SettingsDatabase.h"
#include "history/Closing.h"
#include "history/PaymentHistory.h"
#include "history/PaymentHistoryModel.h"
#include "orders/ChangeStatus.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "orders/PrepPayment.h"
#include "payment/AcceptedPayments.h"
#include "payment/PendingPayments.h"
#include "payment/ProcessPayment.h"
#include "payment/ShopPayments.h"
#include "settings/GlobaleSettings.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

Q_DECLARE_METATYPE(ShopPayments::State)

// Two desks naming one register on a PostgreSQL server, each a run of the
// program on its own program folder: what one stores, the other finds.
class tst_RegisterDesks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void billStoredAtOneDeskIsListedAtTheOther();
    void customerOfOneDeskIsFoundByTheOthersSearch();
    void acceptanceIsRecordedOnTheServer();
    void billPaidAtTwoDesksAtOnceIsSentOnce();
    void billPaidAtOneDeskIsShownPaidAtTheOther();
    void billPaidByTwoProgramsAtOnceIsSentOnce_data();
    void billPaidByTwoProgramsAtOnceIsSentOnce();
    void acceptanceNotRecordedKeepsTheBillFromTheOtherDesk_data();
    void acceptanceNotRecordedKeepsTheBillFromTheOtherDesk();
    void serverRestartedWhileAWindowIsOpenKeepsTheBillClaimed();
    void deskKilledWithItsWindowOpenIsSettledByHand();
    void retryFindingAnotherPaymentsMarkingRecordsNothing();
    void conversationEndedWhileTheServerIsDownIsWrittenOnceItIsBack();
    void shopsPaymentsAreListedSettledAndClosedAtAnyDesk();
    void acceptanceWhileTheServerIsDownIsRecordedWhenItIsBack();
    void serverLostWhileTheDeskWorks();
    void serverLostBeforeTheCustomerIsPicked();
    void commitAnswerLostAtSaveStoresTheBillOnce();
    void silentServerHoldsNoWindow();
    void deskStartsWithTheServerDown();

private:
    // A desk named as the merchant named it.
    std::unique_ptr<TestApp> openDesk(const QString& name) const;
    // The bills on the server, whole, by their reference.
    QStringList billsOnTheServer() const;
    // A bill of 500,00 for the first customer, stored on the server; its key.
    QString storeUnpaidBill() const;
    // The simulator, where both desks look for the gateway.
    std::unique_ptr<GatewayProcess> startGateway(const char* answer) const;
    // The first bill of the register's operate window of a desk, picked.
    std::unique_ptr<OperatePayment> openList(TestApp& desk, SharedState& state) const;
    // A bill of 500,00 as a desk's payment window gets it.
    PaymentOrder paymentOf(TestApp& desk, const QString& key) const;
    // The shared record's row of a conversation.
    std::optional<ShopPayments::Conversation> rowOf(const QString& conversationId) const;
    // A conversation of a desk for a bill, as its payment window claims it
    // and journals it, with its journal's lines after the request; its id.
    QString conversationOf(TestApp& desk, const QString& key,
                           const QList<PaymentJournal::Outcome>& after) const;
    // The state of a bill, and how many payment stamps its note carries.
    std::pair<int, qsizetype> billState(const QString& key) const;

    std::unique_ptr<PostgresServer> m_server;
    QString m_location;
    int m_databases = 0;
    std::unique_ptr<TestApp> m_reception;
    std::unique_ptr<TestApp> m_backOffice;
    SharedState m_state;
};

void tst_RegisterDesks::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    QVERIFY2(m_server->failure().isEmpty(), qPrintable(m_server->failure()));
}

std::unique_ptr<TestApp> tst_RegisterDesks::openDesk(const QString& name) const
{
    auto desk = std::make_unique<TestApp>();
    desk->clock.set(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
    desk->programFolder.writeUserdef(configuredUserdef());
    SettingsDatabase::open(desk->context().folder.settingsDatabase(), {})
        ->saveMerchantAccount(1, true, false, QStringLiteral("MERCH-1"));
    QSettings settings(desk->context().folder.settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("register/server"),
                      m_location.mid(qsizetype(qstrlen(Database::kServerPrefix))));
    settings.setValue(QStringLiteral("register/desk"), name);
    return desk;
}

QString tst_RegisterDesks::storeUnpaidBill() const
{
    const auto bills = OwnRegister::open(m_location);
    const auto stored = bills->storeBill(unpaidBill(m_reception->clock.now(), Money::fromCents(50000)), 0);
    return stored ? OwnRegister::orderId(*stored) : stored.error();
}

std::unique_ptr<GatewayProcess> tst_RegisterDesks::startGateway(const char* answer) const
{
    auto gateway = GatewayProcess::startFor(m_reception->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                            {"--answer", answer});
    QSettings backOffice(m_backOffice->context().folder.settingsFile(), QSettings::IniFormat);
    for (const int node : {1, 2})
        backOffice.setValue(QStringLiteral("gateway/server%1").arg(node),
                            QStringLiteral("http://127.0.0.1:%1").arg(gateway->port(node)));
    return gateway;
}

namespace {

void pickFirstRow(OperatePayment& window)
{
    auto* grid = child<QTableView>(window, "dbgOrder");
    const QModelIndex cell = grid->model()->index(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

} // namespace

std::unique_ptr<OperatePayment> tst_RegisterDesks::openList(TestApp& desk, SharedState& state) const
{
    auto window = std::make_unique<OperatePayment>(desk.context(), state, Source::OwnRegister);
    window->show();
    window->load();
    if (QTest::qWaitFor([&window] { return !window->list().isLoading(); }, 20000))
        pickFirstRow(*window);
    return window;
}

PaymentOrder tst_RegisterDesks::paymentOf(TestApp& desk, const QString& key) const
{
    PaymentOrder order;
    order.context = Context::OwnRegister;
    order.reference = key;
    order.referenceText = key;
    order.databasePath = desk.context().ownRegister();
    order.amount = Money::fromCents(50000);
    order.currencyIso = QStringLiteral("NOK");
    order.currencySymbol = QStringLiteral("kr");
    order.customerName = QStringLiteral("Øyvind Aas");
    order.customerEmail = QStringLiteral("oyvind@fjord.no");
    order.providerName = QStringLiteral("Cardia");
    order.sourceName = QStringLiteral("VAZ Pay Processor");
    order.merchantId = QStringLiteral("MERCH-1");
    order.providerCode = QStringLiteral("CARDIA");
    return order;
}

std::optional<ShopPayments::Conversation> tst_RegisterDesks::rowOf(const QString& conversationId) const
{
    return ShopPayments::of(m_reception->context()).conversation(conversationId).value();
}

QString tst_RegisterDesks::conversationOf(TestApp& desk, const QString& key,
                                          const QList<PaymentJournal::Outcome>& after) const
{
    const QString id = PaymentJournal::newId();
    const OutcomeRecording::PaidOrder order = paymentOf(desk, key).paidOrder();
    const PaymentJournal journal(desk.context().folder.paymentJournal());
    const ShopPayments shop = ShopPayments::of(desk.context());
    PaymentJournal::Entry line =
        AcceptedPayments::journalEntry(id, order, 1, desk.clock.now(), PaymentJournal::Outcome::Sent);
    line.sent = true;
    if (journal.append(line) || shop.claim(id, order, desk.clock.now()))
        return {};
    for (const PaymentJournal::Outcome outcome : after) {
        line.outcome = outcome;
        if (journal.append(line))
            return {};
    }
    return shop.catchUp() ? id : QString();
}

std::pair<int, qsizetype> tst_RegisterDesks::billState(const QString& key) const
{
    const auto bill =
        Database::open(m_location)
            ->queryRow(
                QStringLiteral("SELECT PaymentStatusID, HiddenComment FROM tblOrder WHERE OrderID = ?"),
                {key});
    return {bill->integer(QStringLiteral("PaymentStatusID")),
            bill->text(QStringLiteral("HiddenComment")).count(QStringLiteral("Cardia"))};
}

void tst_RegisterDesks::init()
{
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const auto connection = m_server->createDatabase(QStringLiteral("desks%1").arg(++m_databases));
    QVERIFY2(connection, qPrintable(m_server->failure()));
    m_location = PostgresServer::locationOf(*connection);
    QVERIFY(OwnRegister::prepareServer(m_location));
    // Set up as a background job: a loaded machine may take more than a
    // window's second to connect.
    const auto bills =
        Database::open(m_location, {}, Database::Access::ReadWrite, std::make_shared<Cancellation>());
    QVERIFY(bills->executeForEach(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Email) VALUES (?, ?, ?)"),
        {{QStringLiteral("Øyvind Aas"), QStringLiteral("Fjord AS"), QStringLiteral("oyvind@fjord.no")},
         {QStringLiteral("Åse Dahl"), QVariant(), QStringLiteral("ase@dahl.no")}}));
    m_reception = openDesk(QStringLiteral("Resepsjon"));
    m_backOffice = openDesk(QStringLiteral("Kontor"));
    m_state = SharedState();
    m_state.userdef = configuredUserdef();
}

void tst_RegisterDesks::cleanup()
{
    m_reception.reset();
    m_backOffice.reset();
    QLocale::setDefault(QLocale::c());
}

void tst_RegisterDesks::billStoredAtOneDeskIsListedAtTheOther()
{
    // The back office begins a bill first; the reception stores one meanwhile.
    PrepPayment backOffice(m_backOffice->context(), m_state);
    backOffice.show();
    QCOMPARE(child<QLineEdit>(backOffice, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000000-1"));
    {
        SharedState receptionState = m_state;
        PrepPayment reception(m_reception->context(), receptionState);
        reception.show();
        pick(reception, "ComboCust", QStringLiteral("Åse Dahl"));
        type(reception, "txtAmount", QStringLiteral("1250,50"));
        click(reception, "cmdSaveReqPayment");
        QVERIFY2(m_reception->prompt.shown().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    }
    // The back office's bill takes the next number, not the one it showed.
    pick(backOffice, "ComboCust", QStringLiteral("Øyvind Aas"));
    type(backOffice, "txtAmount", QStringLiteral("99,90"));
    click(backOffice, "cmdSaveReqPayment");
    QVERIFY2(m_backOffice->prompt.shown().isEmpty(), qPrintable(m_backOffice->prompt.texts().join(u'\n')));
    const auto stored =
        Database::open(m_location)
            ->query(QStringLiteral("SELECT OrderID, CustomerID, Amount FROM tblOrder ORDER BY OrderNum"));
    QCOMPARE(stored->rowCount(), 2);
    RowSet rows = *stored;
    rows.first();
    QCOMPARE(rows.text(QStringLiteral("OrderID")), QStringLiteral("0000000000-1"));
    QCOMPARE(Money::fromDecimalText(rows.text(QStringLiteral("Amount"))), Money::fromCents(125050));
    rows.next();
    QCOMPARE(rows.text(QStringLiteral("OrderID")), QStringLiteral("0000000001-1"));

    // The reception's operate window lists both, by number; a click on the
    // customers' header sorts them in the user's alphabet: Ø before Å.
    OperatePayment list(m_reception->context(), m_state, Source::OwnRegister);
    list.show();
    QVERIFY(list.load());
    QVERIFY(QTest::qWaitFor([&list] { return !list.list().isLoading(); }, 20000));
    const auto names = [&list] {
        QStringList shown;
        for (int row = 0; row < list.list().rowCount(); ++row)
            shown.append(list.list().value(row, 2).toString());
        return shown;
    };
    QCOMPARE(names(), (QStringList{"Åse Dahl", "Øyvind Aas"}));
    auto* header = child<QTableView>(list, "dbgOrder")->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
    QVERIFY2(
        QTest::qWaitFor([&] { return !list.list().isLoading() && names().value(0) == u"Øyvind Aas"; }, 20000),
        qPrintable(names().join(u',') + u' ' + m_reception->prompt.texts().join(u'\n')));
    QCOMPARE(names(), (QStringList{"Øyvind Aas", "Åse Dahl"}));
}

void tst_RegisterDesks::customerOfOneDeskIsFoundByTheOthersSearch()
{
    const auto database = Database::open(m_backOffice->context().ownRegister());
    QVERIFY2(database, qPrintable(database.error()));
    const auto columns = CustomerSearch::columnsOfSource(Source::OwnRegister);
    // Small and capital letters alike, beyond A to Z; the pattern's own
    // signs are plain letters.
    for (const auto& [words, expected] : {std::pair(QStringList{"øYVIND"}, QStringList{"Øyvind Aas"}),
                                          std::pair(QStringList{"åse", "DAHL"}, QStringList{"Åse Dahl"}),
                                          std::pair(QStringList{"%"}, QStringList{}),
                                          std::pair(QStringList{"fjord"}, QStringList{"Øyvind Aas"})}) {
        const auto hits = CustomerSearch::find(*database, columns, words);
        QVERIFY2(hits, qPrintable(hits.error()));
        QStringList found;
        for (const CustomerSearch::Hit& hit : *hits)
            found.append(hit.shown);
        QCOMPARE(found, expected);
    }
}

void tst_RegisterDesks::acceptanceIsRecordedOnTheServer()
{
    QCOMPARE(storeUnpaidBill(), QStringLiteral("0000000000-1"));
    OutcomeRecording::PaidOrder order{Context::BillPreparation,
                                      QStringLiteral("0000000000-1"),
                                      m_reception->context().ownRegister(),
                                      {},
                                      QStringLiteral("Cardia"),
                                      {}};
    const auto before = OutcomeRecording::snapshot(order);
    QVERIFY2(before, qPrintable(before.error()));
    const PaymentJournal journal(m_reception->context().folder.paymentJournal());
    const auto outcome = AcceptedPayments::record(journal, PaymentJournal::newId(), order, *before, 1,
                                                  m_reception->clock.now());
    QVERIFY2(outcome.recorded, qPrintable(outcome.failure));
    // The other desk's retry of the same acceptance finds it marked already.
    const auto again =
        AcceptedPayments::retry(PaymentJournal(m_backOffice->context().folder.paymentJournal()),
                                journal.entries().at(0), {}, {}, m_backOffice->clock.now());
    QCOMPARE(again.result, AcceptedPayments::Retry::Result::Recorded);
    const auto bill =
        Database::open(m_location)
            ->queryRow(
                QStringLiteral("SELECT PaymentStatusID, HiddenComment FROM tblOrder WHERE OrderID = ?"),
                {QStringLiteral("0000000000-1")});
    QCOMPARE(bill->integer(QStringLiteral("PaymentStatusID")), 5);
    QCOMPARE(bill->text(QStringLiteral("HiddenComment")).count(QStringLiteral("Cardia")), 1);
}

void tst_RegisterDesks::billPaidAtTwoDesksAtOnceIsSentOnce()
{
    QCOMPARE(storeUnpaidBill(), QStringLiteral("0000000000-1"));
    const auto gateway = GatewayProcess::startFor(
        m_reception->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), {"--answer", "approve"});
    // Each desk is a run of its own, with its own shared state.
    SharedState receptionState = m_state;
    SharedState backOfficeState = m_state;
    const auto reception = openList(*m_reception, receptionState);
    const auto backOffice = openList(*m_backOffice, backOfficeState);
    QVERIFY(!reception->list().isLoading() && !backOffice->list().isLoading());
    QCOMPARE(reception->selectedOrder()->key, QStringLiteral("0000000000-1"));
    QCOMPARE(backOffice->selectedOrder()->key, QStringLiteral("0000000000-1"));

    // While the reception's payment conversation is open (its window shows
    // the card page), the back office pressing Process Payment is refused,
    // told which desk sends it, and sends nothing.
    const ShopPayments receptionShop = ShopPayments::of(m_reception->context());
    const QString receptionConversation = PaymentJournal::newId();
    QCOMPARE(receptionShop.claim(receptionConversation,
                                 paymentOf(*m_reception, QStringLiteral("0000000000-1")).paidOrder(),
                                 m_reception->clock.now()),
             std::nullopt);
    click(*backOffice, "cmdProcess");
    QCOMPARE(m_backOffice->prompt.shown().size(), 1);
    QVERIFY2(
        m_backOffice->prompt.texts().first().startsWith(
            "Order 0000000000-1 is not sent to payment: it was sent from Resepsjon at 14:05, waiting for "
            "its answer."),
        qPrintable(m_backOffice->prompt.texts().first()));
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 0);
    // The reception closes its window before sending: the conversation ends.
    PaymentJournal::Entry closed;
    closed.id = receptionConversation;
    closed.time = m_reception->clock.now();
    closed.reference = QStringLiteral("0000000000-1");
    closed.outcome = PaymentJournal::Outcome::Abandoned;
    QVERIFY(!PaymentJournal(m_reception->context().folder.paymentJournal()).append(closed));
    QVERIFY(receptionShop.catchUp());
    // The claim is free again: the reception sends the bill, the gateway
    // accepts it, and its window closes.
    click(*reception, "cmdProcess");
    QVERIFY2(m_reception->prompt.shown().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    QCOMPARE(PaymentJournal(m_reception->context().folder.paymentJournal()).entries().last().outcome,
             PaymentJournal::Outcome::Recorded);

    // Once paid, the back office is refused by the bill's state.
    m_backOffice->prompt.clear();
    QVERIFY(QTest::qWaitFor([&] { return !backOffice->list().isLoading(); }, 20000));
    pickFirstRow(*backOffice);
    click(*backOffice, "cmdProcess");
    QCOMPARE(m_backOffice->prompt.shown().size(), 1);
    QVERIFY2(m_backOffice->prompt.texts().first().startsWith(
                 QStringLiteral("Order 0000000000-1 is \"Waiting for Auth\" now")),
             qPrintable(m_backOffice->prompt.texts().first()));
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
}

void tst_RegisterDesks::billPaidAtOneDeskIsShownPaidAtTheOther()
{
    const QString key = storeUnpaidBill();
    SharedState backOfficeState = m_state;
    const auto backOffice = openList(*m_backOffice, backOfficeState);
    QCOMPARE(backOffice->selectedOrder()->key, key);
    QCOMPARE(backOffice->selectedOrder()->statusCode, OwnRegister::kNotPaid);
    // The reception's payment of the bill is recorded while the back
    // office's merchant works in another window.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(
        Database::open(m_location)
            ->execute(QStringLiteral("UPDATE tblOrder SET PaymentStatusID = 5 WHERE OrderID = ?"), {key}));
    // Back in the list, it is read again: the bill no longer stands there
    // as not paid, nor is it picked to be paid.
    QSignalSpy loads(&backOffice->list(), &OrderListModel::loaded);
    backOffice->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(backOffice.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 10000);
    for (int row = 0; row < backOffice->list().rowCount(); ++row)
        QVERIFY(backOffice->list().value(row, 0).toString() != key);
    QVERIFY(!backOffice->selectedOrder().has_value());
}

void tst_RegisterDesks::billPaidByTwoProgramsAtOnceIsSentOnce_data()
{
    // A race is won now by one desk, now by the other, at one moment or
    // another: each trial on a register and desks of its own.
    QTest::addColumn<int>("trial");
    for (int trial = 1; trial <= 3; ++trial)
        QTest::addRow("trial %d", trial) << trial;
}

void tst_RegisterDesks::billPaidByTwoProgramsAtOnceIsSentOnce()
{
    QCOMPARE(storeUnpaidBill(), QStringLiteral("0000000000-1"));
    const auto gateway = GatewayProcess::startFor(
        m_reception->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), {"--answer", "approve"});
    QSettings backOfficeSettings(m_backOffice->context().folder.settingsFile(), QSettings::IniFormat);
    for (const int node : {1, 2})
        backOfficeSettings.setValue(QStringLiteral("gateway/server%1").arg(node),
                                    QStringLiteral("http://127.0.0.1:%1").arg(gateway->port(node)));
    backOfficeSettings.sync();

    // Two runs of the program, one per desk, each with the bill in its list;
    // both press Process Payment the moment the go file appears.
    QTemporaryDir meeting;
    const QString go = meeting.filePath(QStringLiteral("go"));
    QProcess desks[2];
    const TestApp* folders[2] = {m_reception.get(), m_backOffice.get()};
    for (int desk = 0; desk < 2; ++desk) {
        desks[desk].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desks[desk].start(QStringLiteral(VAZPAY_CRASH_CHILD),
                          {QStringLiteral("pay-bill"), folders[desk]->context().folder.root(), go});
    }
    for (QProcess& desk : desks) {
        QVERIFY(desk.waitForReadyRead(60000));
        QCOMPARE(desk.readLine().trimmed(), QByteArray("ready"));
    }
    QFile(go).open(QIODevice::WriteOnly);
    QStringList told;
    QStringList journals;
    for (QProcess& desk : desks) {
        QVERIFY(desk.waitForFinished(90000));
        QCOMPARE(desk.exitCode(), 0);
        for (const QByteArray& line : desk.readAllStandardOutput().split('\n')) {
            if (line.startsWith("told: "))
                told.append(QString::fromUtf8(line.mid(6)));
            else if (line.startsWith("journal: "))
                journals.append(QString::fromUtf8(line.mid(9)));
        }
    }
    // One request reached the gateway and was recorded; the other desk was
    // refused, told why, and sent nothing.
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
    // Refused as it pressed, or as its window was about to post: either way
    // told which desk is paying the bill.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(
                 QStringLiteral("Order 0000000000-1 is not sent to payment: it was sent from ")),
             qPrintable(told.first()));
    journals.sort();
    QVERIFY2(journals == (QStringList{QStringLiteral("nothing"),
                                      PaymentJournal::outcomeName(PaymentJournal::Outcome::Recorded)}) ||
                 journals ==
                     (QStringList{PaymentJournal::outcomeName(PaymentJournal::Outcome::PageNotWritten),
                                  PaymentJournal::outcomeName(PaymentJournal::Outcome::Recorded)}),
             qPrintable(journals.join(u',')));
    const auto bill = Database::open(m_location)
                          ->queryRow(QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = ?"),
                                     {QStringLiteral("0000000000-1")});
    QCOMPARE(bill->integer(QStringLiteral("PaymentStatusID")), 5);
}

void tst_RegisterDesks::acceptanceNotRecordedKeepsTheBillFromTheOtherDesk_data()
{
    QTest::addColumn<bool>("serverStops");
    QTest::addColumn<ShopPayments::State>("stateMeanwhile");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the bills held a moment too long")
        << false << ShopPayments::State::Authorised
        << "Order 0000000000-1 is not sent to payment: the gateway accepted its payment sent from Resepsjon "
           "at "
           "14:05, and it waits to be marked in the order.";
    // The record could not be told of the acceptance either: the bill stays
    // claimed as sent.
    QTest::newRow("the server stopped")
        << true << ShopPayments::State::Sent
        << "Order 0000000000-1 is not sent to payment: it was sent from Resepsjon at 14:05, waiting for its "
           "answer.";
}

void tst_RegisterDesks::acceptanceNotRecordedKeepsTheBillFromTheOtherDesk()
{
    QFETCH(bool, serverStops);
    QFETCH(ShopPayments::State, stateMeanwhile);
    QFETCH(QString, refusal);
    const QString key = storeUnpaidBill();
    const auto gateway = startGateway("interactive");
    // The customer pays on the card page just as another desk holds the
    // register's bills a moment too long, or the server stops: the gateway
    // accepts, and the bill cannot be marked.
    std::optional<HeldDatabase> held;
    {
        ProcessPayment window(m_reception->context(), m_state, paymentOf(*m_reception, key));
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        if (serverStops)
            QVERIFY(m_server->stop());
        else
            held.emplace(m_location);
        window.browser().page()->runJavaScript(QStringLiteral("document.getElementById('pay').click()"));
        QTRY_VERIFY_WITH_TIMEOUT(window.outcome().has_value(), 30000);
    }
    if (serverStops)
        QVERIFY(m_server->start());
    QCOMPARE(m_reception->prompt.shown().size(), 1);
    const PaymentJournal journal(m_reception->context().folder.paymentJournal());
    QCOMPARE(journal.pending().size(), 1);
    const QString conversation = journal.pending().first().id;
    QCOMPARE(rowOf(conversation)->state, stateMeanwhile);

    // The back office, whose list still shows the bill as not paid, presses
    // Process Payment: refused, told why, and nothing reaches the gateway.
    SharedState backOfficeState = m_state;
    const auto backOffice = openList(*m_backOffice, backOfficeState);
    QCOMPARE(backOffice->selectedOrder()->key, key);
    click(*backOffice, "cmdProcess");
    QCOMPARE(m_backOffice->prompt.shown().size(), 1);
    QVERIFY2(m_backOffice->prompt.texts().first().startsWith(refusal),
             qPrintable(m_backOffice->prompt.texts().first()));
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);

    // Let go, the reception's next start marks it, and the record follows.
    held.reset();
    PendingPayments nextStart(m_reception->context());
    nextStart.start();
    QTRY_VERIFY_WITH_TIMEOUT(!nextStart.isRunning(), 10000);
    QVERIFY(journal.pending().isEmpty());
    QCOMPARE(rowOf(conversation)->state, ShopPayments::State::Recorded);
    QCOMPARE(billState(key), std::pair(5, qsizetype(1)));
}

void tst_RegisterDesks::serverRestartedWhileAWindowIsOpenKeepsTheBillClaimed()
{
    const QString key = storeUnpaidBill();
    const auto gateway = startGateway("interactive");
    SharedState backOfficeState = m_state;
    const auto backOffice = openList(*m_backOffice, backOfficeState);
    {
        ProcessPayment window(m_reception->context(), m_state, paymentOf(*m_reception, key));
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        // The server restarts while the card page waits for the customer:
        // every session it had is gone, the claim is not.
        QVERIFY(m_server->stop());
        QVERIFY(m_server->start());
        click(*backOffice, "cmdProcess");
        QCOMPARE(m_backOffice->prompt.shown().size(), 1);
        QVERIFY2(m_backOffice->prompt.texts().first().startsWith(
                     "Order 0000000000-1 is not sent to payment: it was sent from Resepsjon at 14:05, "
                     "waiting for its answer."),
                 qPrintable(m_backOffice->prompt.texts().first()));
        QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
        window.close();
    }
    // Closed without an answer, the conversation ends, and the bill may be
    // sent again from any desk.
    const PaymentJournal::Entry last =
        PaymentJournal(m_reception->context().folder.paymentJournal()).entries().last();
    QCOMPARE(rowOf(last.id)->state, ShopPayments::State::Abandoned);
    QCOMPARE(ShopPayments::of(m_backOffice->context())
                 .refusal(ShopPayments::orderOf(Context::OwnRegister, m_location, key), key,
                          m_backOffice->clock.today()),
             std::nullopt);
}

void tst_RegisterDesks::deskKilledWithItsWindowOpenIsSettledByHand()
{
    const QString key = storeUnpaidBill();
    const auto gateway = startGateway("interactive");
    // The reception's own run of the program sends the bill and dies with
    // the card page showing: no line of the journal closes its conversation.
    QTemporaryDir meeting;
    const QString go = meeting.filePath(QStringLiteral("go"));
    QFile(go).open(QIODevice::WriteOnly);
    // A machine under heavy load may start the card page too slowly for the
    // window's script check, which then ends the conversation: the desk is
    // started again, as the merchant would.
    bool atTheGateway = false;
    QByteArray said;
    for (int start = 0; start < 3 && !atTheGateway; ++start) {
        QProcess reception;
        reception.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reception.start(QStringLiteral(VAZPAY_CRASH_CHILD),
                        {QStringLiteral("pay-bill"), m_reception->context().folder.root(), go});
        // A start that shows nothing in a minute and a half is given up as well.
        QTest::qWaitFor(
            [&] {
                if (reception.waitForReadyRead(100))
                    said += reception.readAll();
                atTheGateway = said.contains("at the gateway");
                return atTheGateway || reception.state() == QProcess::NotRunning;
            },
            90000);
        // A desk that ended its own run (its page came too slowly) has
        // nothing left to kill: waiting for it would find no process.
        if (reception.state() != QProcess::NotRunning) {
            reception.kill();
            QVERIFY(reception.waitForFinished(10000));
        }
        // A desk killed before its card page showed leaves its request open:
        // the merchant settles it by hand before the desk sends again.
        const auto lines = PaymentJournal(m_reception->context().folder.paymentJournal()).entries();
        if (!atTheGateway && !lines.isEmpty() && lines.last().outcome == PaymentJournal::Outcome::Sent)
            ShopPayments::of(m_reception->context())
                .settleByHand(lines.last().id, QStringLiteral("started again"), m_reception->clock.now());
    }
    QVERIFY2(atTheGateway, said.constData());
    const int requests = int(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size());
    QVERIFY(requests >= 1);

    SharedState backOfficeState = m_state;
    const auto backOffice = openList(*m_backOffice, backOfficeState);
    click(*backOffice, "cmdProcess");
    QCOMPARE(m_backOffice->prompt.shown().size(), 1);
    QVERIFY2(m_backOffice->prompt.texts().first().startsWith(
                 "Order 0000000000-1 is not sent to payment: it was sent from Resepsjon at "),
             qPrintable(m_backOffice->prompt.texts().first()));
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), requests);

    // The merchant checked the gateway's own record: nothing was paid. The
    // conversation is settled by hand at the back office, and the bill sent
    // again from there.
    QList<PaymentJournal::Entry> sent =
        PaymentJournal(m_reception->context().folder.paymentJournal()).entries();
    sent = sent.mid(sent.size() - 1);
    QCOMPARE(sent.first().outcome, PaymentJournal::Outcome::Sent);
    const ShopPayments backOfficeShop = ShopPayments::of(m_backOffice->context());
    QVERIFY(backOfficeShop.settleByHand(sent.first().id, QStringLiteral("the reception crashed; not paid"),
                                        m_backOffice->clock.now()));
    const auto settled = rowOf(sent.first().id);
    QCOMPARE(settled->state, ShopPayments::State::Settled);
    QCOMPARE(settled->endedBy, QStringLiteral("Kontor"));
    QVERIFY2(settled->detail.endsWith(QStringLiteral("the reception crashed; not paid")),
             qPrintable(settled->detail));
    m_backOffice->prompt.clear();
    {
        ProcessPayment window(m_backOffice->context(), backOfficeState, paymentOf(*m_backOffice, key));
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        window.close();
    }
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), requests + 1);
    QVERIFY(m_backOffice->prompt.shown().isEmpty());
}

void tst_RegisterDesks::retryFindingAnotherPaymentsMarkingRecordsNothing()
{
    const QString key = storeUnpaidBill();
    const auto gateway = startGateway("approve");
    // The reception's payment is accepted, but not marked in the bill.
    std::optional<HeldDatabase> held;
    {
        ProcessPayment window(m_reception->context(), m_state, paymentOf(*m_reception, key));
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        held.emplace(m_location);
        QTRY_VERIFY_WITH_TIMEOUT(window.outcome().has_value(), 30000);
    }
    held.reset();
    const PaymentJournal receptionJournal(m_reception->context().folder.paymentJournal());
    const QString first = receptionJournal.pending().first().id;
    // Wrongly taking the reception for gone, the merchant settles its
    // conversation by hand, and the back office takes the payment again.
    QVERIFY(ShopPayments::of(m_backOffice->context())
                .settleByHand(first, QStringLiteral("gone"), m_backOffice->clock.now()));
    {
        ProcessPayment window(m_backOffice->context(), m_state, paymentOf(*m_backOffice, key));
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.outcome().has_value(), 30000);
    }
    const QString second =
        PaymentJournal(m_backOffice->context().folder.paymentJournal()).entries().last().id;
    QCOMPARE(rowOf(second)->state, ShopPayments::State::Recorded);
    QCOMPARE(billState(key), std::pair(5, qsizetype(1)));

    // The reception's retry finds the bill marked, by the other payment: it
    // records nothing, and says the customer may have paid twice.
    const auto retried =
        AcceptedPayments::retryPending(receptionJournal, {}, m_reception->clock.now(), std::nullopt,
                                       QLocale(), ShopPayments::of(m_reception->context()));
    QCOMPARE(retried.paidTwice.size(), 1);
    const QString told = retried.paidTwice.first().english();
    QVERIFY2(told.startsWith(QStringLiteral("Order 0000000000-1 may have been paid twice.")),
             qPrintable(told));
    QVERIFY2(told.contains(first) && told.contains(second) && told.contains(QStringLiteral("Kontor")),
             qPrintable(told));
    QVERIFY(receptionJournal.pending().isEmpty());
    QVERIFY(receptionJournal.entries().last().detail.startsWith(QLatin1String(AcceptedPayments::kPaidTwice)));
    QVERIFY(ShopPayments::of(m_reception->context()).catchUp());
    // The shared record says so too, in place of the settlement by hand,
    // and the shop's closing lists it apart; the reception's own list says
    // what it found.
    QCOMPARE(rowOf(first)->state, ShopPayments::State::PaidTwice);
    const PaymentFilter today{m_reception->clock.today(), m_reception->clock.today(), {}, {}, {}};
    const auto closing = Closing::read(
        ConversationSource{receptionJournal.path(), m_location, {}, QStringLiteral("Resepsjon")}, today);
    QVERIFY2(closing, qPrintable(closing.error()));
    QCOMPARE(closing->paidTwice.size(), 1);
    QCOMPARE(closing->paidTwice.first().id, first);
    QCOMPARE(closing->payments.size(), 2);
    const auto own = Closing::read(ConversationSource::journal(receptionJournal.path()), today);
    QCOMPARE(own->paidTwice.size(), 1);
    QCOMPARE(billState(key), std::pair(5, qsizetype(1)));
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 2);
}

void tst_RegisterDesks::conversationEndedWhileTheServerIsDownIsWrittenOnceItIsBack()
{
    const QString key = storeUnpaidBill();
    const auto gateway = startGateway("interactive");
    ProcessPayment window(m_reception->context(), m_state, paymentOf(*m_reception, key));
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
    // The customer declines the card just after the server went away.
    QVERIFY(m_server->stop());
    auto restarted = qScopeGuard([this] { m_server->start(); });
    window.browser().page()->runJavaScript(QStringLiteral("document.getElementById('decline').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(window.outcome(), std::optional(PaymentJournal::Outcome::Unauthorised), 20000);
    window.close();
    const QString conversation =
        PaymentJournal(m_reception->context().folder.paymentJournal()).entries().last().id;
    const ShopPayments shop = ShopPayments::of(m_reception->context());
    QVERIFY(!shop.catchUp());

    // Back, the next start writes the end, once; the order is free.
    restarted.dismiss();
    QVERIFY(m_server->start());
    QCOMPARE(rowOf(conversation)->state, ShopPayments::State::Sent);
    PendingPayments nextStart(m_reception->context());
    nextStart.start();
    QTRY_VERIFY_WITH_TIMEOUT(!nextStart.isRunning(), 10000);
    const auto ended = rowOf(conversation);
    QCOMPARE(ended->state, ShopPayments::State::Declined);
    QVERIFY(shop.catchUp());
    QCOMPARE(rowOf(conversation)->endedAt, ended->endedAt);
    QCOMPARE(Database::open(m_location)
                 ->queryRow(QStringLiteral("SELECT count(*) AS Rows FROM tblPaymentConversation"))
                 ->integer(QStringLiteral("Rows")),
             1);
}

void tst_RegisterDesks::shopsPaymentsAreListedSettledAndClosedAtAnyDesk()
{
    // The reception took one payment; the back office went down while it
    // sent another.
    const QString paid = storeUnpaidBill();
    const QString left = storeUnpaidBill();
    const QString taken = conversationOf(
        *m_reception, paid, {PaymentJournal::Outcome::Authorised, PaymentJournal::Outcome::Recorded});
    const QString open = conversationOf(*m_backOffice, left, {});
    QVERIFY(!taken.isEmpty() && !open.isEmpty());

    // Each desk's settings say what the record calls it.
    {
        const auto settings = SettingsDatabase::open(m_backOffice->context().folder.settingsDatabase(), {});
        SharedState backOfficeState = m_state;
        GlobaleSettings window(m_backOffice->context(), backOfficeState, *settings);
        window.show();
        QVERIFY(shows(window, "lblDesk"));
        QCOMPARE(child<QLabel>(window, "lblDesk")->text(), QStringLiteral("This desk: Kontor"));
    }

    // The reception's Payments window shows both, with their desks.
    const SharedState state;
    PaymentHistory window(m_reception->context(), state);
    window.show();
    const auto listed = [&window] {
        QMap<QString, QString> desks;
        if (QTest::qWaitFor([&window] { return !window.list().isLoading(); }, 20000)) {
            for (int row = 0; row < window.list().rowCount(); ++row)
                desks.insert(window.list().conversation(row).reference, window.list().conversation(row).desk);
        }
        return desks;
    };
    QCOMPARE(listed(), (QMap<QString, QString>{{paid, "Resepsjon"}, {left, "Kontor"}}));
    auto* grid = child<QTableView>(window, "grdPayments");
    QVERIFY(!grid->isColumnHidden(PaymentHistoryModel::Desk));
    auto* desks = child<QComboBox>(window, "cboDesk");
    QCOMPARE(desks->count(), 3);
    QCOMPARE(desks->itemText(2), QStringLiteral("Kontor"));
    desks->setCurrentIndex(2);
    QCOMPARE(listed(), (QMap<QString, QString>{{left, "Kontor"}}));
    QCOMPARE(window.list().conversation(0).outcome, PaymentConversation::Outcome::WaitingForAnswer);

    // Its payment window is gone for good: the merchant checked the gateway
    // and settles it by hand from the reception. Asked first, safely.
    grid->setCurrentIndex(window.list().index(0, 0));
    QVERIFY(child<QPushButton>(window, "cmdSettle")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "cmdRecordNow")->isEnabled());
    click(window, "cmdSettle");
    QCOMPARE(m_reception->prompt.shown().size(), 1);
    QCOMPARE(rowOf(open)->state, ShopPayments::State::Sent);
    m_reception->prompt.clear();
    m_reception->prompt.script({Prompt::Answer::Yes});
    m_reception->prompt.enterText(QStringLiteral("the back office's computer broke down; not paid"));
    click(window, "cmdSettle");
    const auto settled = rowOf(open);
    QCOMPARE(settled->state, ShopPayments::State::Settled);
    QCOMPARE(settled->endedBy, QStringLiteral("Resepsjon"));
    QVERIFY(listed().contains(left));
    QCOMPARE(window.list().conversation(0).outcome, PaymentConversation::Outcome::SettledUnanswered);
    QCOMPARE(ShopPayments::of(m_backOffice->context())
                 .refusal(ShopPayments::orderOf(Context::OwnRegister, m_location, left), left,
                          m_backOffice->clock.today()),
             std::nullopt);

    // This desk only: its own journal.
    desks->setCurrentIndex(1);
    QCOMPARE(listed(), (QMap<QString, QString>{{paid, "Resepsjon"}}));

    // Every desk's, exported with the desk of each.
    desks->setCurrentIndex(0);
    QCOMPARE(listed().size(), 2);
    QTemporaryDir files;
    const QString csv = files.filePath(QStringLiteral("shop.csv"));
    m_reception->prompt.chooseFile(csv);
    click(window, "cmdExport");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(csv), 20000);
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.first().trimmed().endsWith(",Failure,Desk"), lines.first().constData());
    QVERIFY2(lines.at(1).trimmed().endsWith(",Kontor") || lines.at(2).trimmed().endsWith(",Kontor"),
             lines.join('|').constData());

    // The closing on the command line: the shop's, or one desk's, as its
    // heading says.
    const auto closing = [this, &files](const QStringList& more) {
        const QString pdf = files.filePath(QStringLiteral("closing.pdf"));
        QFile::remove(pdf);
        QProcess run;
        run.start(QStringLiteral(VAZPAY_PROGRAM), QStringList{"--home", m_reception->context().folder.root(),
                                                              "--closing", "2026-12-12", "2026-12-12", pdf} +
                                                      more);
        run.waitForFinished(60000);
        return run.exitCode() == 0 ? pdfText(pdf).simplified()
                                   : QString::fromUtf8(run.readAllStandardError());
    };
    const QString shop = closing({});
    QVERIFY2(shop.contains(QStringLiteral("every desk")), qPrintable(shop));
    QVERIFY2(shop.contains(QStringLiteral("Total 500.00 NOK")), qPrintable(shop));
    QVERIFY2(shop.contains(QStringLiteral("Sent with no answer seen (still waiting, or settled by hand) 1")),
             qPrintable(shop));
    const QString backOffice = closing({"--desk", "Kontor"});
    QVERIFY2(backOffice.contains(QStringLiteral("desk Kontor")) &&
                 backOffice.contains(QStringLiteral("No payment was accepted in this period.")),
             qPrintable(backOffice));
}

void tst_RegisterDesks::acceptanceWhileTheServerIsDownIsRecordedWhenItIsBack()
{
    const QStringList references{storeUnpaidBill(), storeUnpaidBill()};
    QCOMPARE(references, (QStringList{"0000000000-1", "0000000001-1"}));
    QList<OutcomeRecording::PaidOrder> orders;
    QList<OutcomeRecording::Snapshot> before;
    for (const QString& reference : references) {
        orders.append({Context::BillPreparation,
                       reference,
                       m_reception->context().ownRegister(),
                       {},
                       QStringLiteral("Cardia"),
                       {}});
        const auto state = OutcomeRecording::snapshot(orders.last());
        QVERIFY(state);
        before.append(*state);
    }
    // The gateway accepts both payments just as the server goes away.
    QVERIFY(m_server->stop());
    const PaymentJournal journal(m_reception->context().folder.paymentJournal());
    for (int at = 0; at < orders.size(); ++at) {
        const auto outcome = AcceptedPayments::record(journal, PaymentJournal::newId(), orders.at(at),
                                                      before.at(at), 1, m_reception->clock.now());
        QVERIFY(!outcome.recorded);
        QVERIFY2(outcome.failure.startsWith(QStringLiteral("The register's server (")),
                 qPrintable(outcome.failure));
        QVERIFY(!outcome.failure.contains(QStringLiteral("password")));
    }
    QCOMPARE(journal.pending().size(), 2);
    auto retried = AcceptedPayments::retryPending(journal, {}, m_reception->clock.now());
    QCOMPARE(retried.stillPending, references);

    // A server that is there but says nothing is asked once per try, not
    // once per order: the refresh holds its window about a second.
    QVERIFY(m_server->start());
    m_server->pause();
    auto resumed = qScopeGuard([this] { m_server->resume(); });
    QElapsedTimer held;
    held.start();
    retried = AcceptedPayments::retryPending(journal, {}, m_reception->clock.now());
    QVERIFY2(held.elapsed() < 1500, qPrintable(QStringLiteral("held %1 ms").arg(held.elapsed())));
    QCOMPARE(retried.stillPending, references);

    // Back: the next refresh records them, once.
    resumed.dismiss();
    m_server->resume();
    retried = AcceptedPayments::retryPending(journal, {}, m_reception->clock.now());
    QVERIFY(retried.stillPending.isEmpty());
    QVERIFY(journal.pending().isEmpty());
    const auto bills = Database::open(m_location)
                           ->query(QStringLiteral("SELECT PaymentStatusID FROM tblOrder ORDER BY OrderNum"));
    QCOMPARE(bills->rowCount(), 2);
    for (RowSet rows = *bills; !rows.atEnd(); rows.next())
        QCOMPARE(rows.integer(QStringLiteral("PaymentStatusID")), 5);
}

void tst_RegisterDesks::serverLostWhileTheDeskWorks()
{
    QCOMPARE(storeUnpaidBill(), QStringLiteral("0000000000-1"));
    QCOMPARE(DemoProgramFolder::prepare(m_reception->context().folder, 2026, m_reception->clock.today(),
                                        {40, 300}),
             QString());
    QStringList told;
    const auto tellsOfTheServer = [this, &told] {
        told = m_reception->prompt.texts();
        m_reception->prompt.clear();
        return told.size() == 1 && told.first().contains(QStringLiteral("register's server (127.0.0.1:"));
    };

    // A bill filled in while the server is there, stored after it went away:
    // the desk says so, keeps the bill in its boxes and uses up no number.
    PrepPayment bill(m_reception->context(), m_state);
    bill.show();
    QCOMPARE(child<QLineEdit>(bill, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000001-1"));
    pick(bill, "ComboCust", QStringLiteral("Åse Dahl"));
    type(bill, "txtAmount", QStringLiteral("310,00"));
    QVERIFY(m_server->stop());
    click(bill, "cmdSaveReqPayment");
    QVERIFY2(tellsOfTheServer(), qPrintable(told.join(u'\n')));
    QCOMPARE(child<QLineEdit>(bill, "txtAmount")->text(), QStringLiteral("310,00"));

    // The status of the first bill, changed while the server is away:
    // nothing is written, and the dialog stays open to try again.
    QVERIFY(m_server->start());
    SelectedOrder first;
    first.source = Source::OwnRegister;
    first.key = QStringLiteral("0000000000-1");
    first.referenceText = QStringLiteral("Ref. No.: 0000000000-1");
    first.databasePath = m_reception->context().ownRegister();
    ChangeStatus status(m_reception->context(), first, {}, QStringLiteral("Not Paid"),
                        QStringLiteral("notpay.gif"));
    status.show();
    QVERIFY(m_reception->prompt.shown().isEmpty());
    pick(status, "cboChngStatus", QStringLiteral("Paid"));
    QVERIFY(m_server->stop());
    click(status, "cmdSave");
    QVERIFY2(tellsOfTheServer(), qPrintable(told.join(u'\n')));
    QVERIFY(status.isVisible());

    // Meanwhile the source programs' lists work as ever.
    OperatePayment shop(m_reception->context(), m_state, Source::SalesManager);
    shop.show();
    QVERIFY(shop.load());
    QVERIFY(QTest::qWaitFor([&shop] { return !shop.list().isLoading(); }, 20000));
    QVERIFY(shop.list().rowCount() > 0);
    QVERIFY(m_reception->prompt.shown().isEmpty());

    // The server is back: the same bill is stored under the number it showed,
    // and the status is saved.
    QVERIFY(m_server->start());
    click(bill, "cmdSaveReqPayment");
    QVERIFY2(m_reception->prompt.shown().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    click(status, "cmdSave");
    QVERIFY(!status.isVisible());
    QVERIFY2(m_reception->prompt.shown().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    const auto stored =
        Database::open(m_location)
            ->query(QStringLiteral("SELECT OrderID, PaymentStatusID FROM tblOrder ORDER BY OrderNum"));
    RowSet rows = *stored;
    QCOMPARE(rows.rowCount(), 2);
    rows.first();
    QCOMPARE(rows.integer(QStringLiteral("PaymentStatusID")), 3);
    rows.next();
    QCOMPARE(rows.text(QStringLiteral("OrderID")), QStringLiteral("0000000001-1"));
    QCOMPARE(rows.integer(QStringLiteral("PaymentStatusID")), 2);
}

void tst_RegisterDesks::serverLostBeforeTheCustomerIsPicked()
{
    PrepPayment bill(m_reception->context(), m_state);
    bill.show();
    QVERIFY(m_server->stop());
    auto restarted = qScopeGuard([this] { m_server->start(); });
    // The customer cannot be read, and the desk says so: neither the pick
    // nor the Save that follows asks for a customer the merchant picked.
    pick(bill, "ComboCust", QStringLiteral("Åse Dahl"));
    type(bill, "txtAmount", QStringLiteral("310,00"));
    click(bill, "cmdSaveReqPayment");
    const QStringList told = m_reception->prompt.texts();
    QCOMPARE(told.size(), 2);
    for (const QString& text : told) {
        QVERIFY2(text.startsWith(QStringLiteral("The customer could not be read: ")) &&
                     text.contains(QStringLiteral("register's server (127.0.0.1:")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("select")), qPrintable(text));
    }
    QCOMPARE(child<QLineEdit>(bill, "txtAmount")->text(), QStringLiteral("310,00"));

    // The customers window names the server by host, port and database, and
    // asks for nothing the merchant could pick.
    m_reception->prompt.clear();
    CustomerDetails customers(m_reception->context(), m_state);
    customers.load();
    const QStringList said = m_reception->prompt.texts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(
        said.first().startsWith(QStringLiteral("The customers could not be read from 127.0.0.1:%1, database ")
                                    .arg(m_server->port())) &&
            !said.first().contains(QStringLiteral("user=")) &&
            !said.first().contains(QStringLiteral("select")),
        qPrintable(said.first()));
}

QStringList tst_RegisterDesks::billsOnTheServer() const
{
    auto rows = Database::open(m_location)
                    ->query(QStringLiteral("SELECT OrderID, Amount FROM tblOrder ORDER BY OrderNum"));
    QStringList bills;
    for (rows->first(); !rows->atEnd(); rows->next())
        bills.append(rows->text(QStringLiteral("OrderID")) + u' ' + rows->text(QStringLiteral("Amount")));
    return bills;
}

void tst_RegisterDesks::commitAnswerLostAtSaveStoresTheBillOnce()
{
    // The reception reaches the server through a relay that loses the answer
    // to the COMMIT that stores its bill.
    LossyRelay relay(m_server->port());
    QSettings(m_reception->context().folder.settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("register/server"),
                  m_location.mid(qsizetype(qstrlen(Database::kServerPrefix)))
                      .replace(QStringLiteral("port=%1").arg(m_server->port()),
                               QStringLiteral("port=%1").arg(relay.port())));
    PrepPayment bill(m_reception->context(), m_state);
    bill.show();
    pick(bill, "ComboCust", QStringLiteral("Åse Dahl"));
    type(bill, "txtAmount", QStringLiteral("310,00"));
    relay.loseCommitAnswers(1);
    click(bill, "cmdSaveReqPayment");
    QCOMPARE(relay.lostAnswers(), 1);
    // The desk looked before it said anything: stored, under its number.
    QVERIFY2(m_reception->prompt.texts().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    QCOMPARE(child<QLabel>(bill, "lblPaymentOutcome")->text(), QStringLiteral("Stored as 0000000000-1"));
    QCOMPARE(billsOnTheServer(), QStringList{QStringLiteral("0000000000-1 310")});
}

void tst_RegisterDesks::silentServerHoldsNoWindow()
{
    PrepPayment bill(m_reception->context(), m_state);
    bill.show();
    pick(bill, "ComboCust", QStringLiteral("Åse Dahl"));
    type(bill, "txtAmount", QStringLiteral("310,00"));
    // Every process of the server stops where it stands: nothing answers.
    m_server->pause();
    auto resumed = qScopeGuard([this] { m_server->resume(); });
    const auto heldBy = [](const std::function<void()>& step) {
        QElapsedTimer held;
        held.start();
        step();
        return held.elapsed();
    };
    const qint64 saving = heldBy([&] { click(bill, "cmdSaveReqPayment"); });
    const qint64 picking = heldBy([&] { pick(bill, "ComboCust", QStringLiteral("Øyvind Aas")); });
    qInfo("The window was held %lld ms by Save and %lld ms by a pick", saving, picking);
    QVERIFY2(saving < 1500 && picking < 1500,
             qPrintable(QStringLiteral("%1 ms, %2 ms").arg(saving).arg(picking)));
    // The merchant is told each time, and the bill stays in its boxes.
    const QStringList told = m_reception->prompt.texts();
    QCOMPARE(told.size(), 2);
    for (const QString& text : told)
        QVERIFY2(text.contains(QStringLiteral("register's server (127.0.0.1:")), qPrintable(text));
    QCOMPARE(child<QLineEdit>(bill, "txtAmount")->text(), QStringLiteral("310,00"));
    // Back, the bill is stored once.
    resumed.dismiss();
    m_server->resume();
    m_reception->prompt.clear();
    pick(bill, "ComboCust", QStringLiteral("Åse Dahl"));
    click(bill, "cmdSaveReqPayment");
    QVERIFY2(m_reception->prompt.texts().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    QCOMPARE(billsOnTheServer(), QStringList{QStringLiteral("0000000000-1 310")});
}

void tst_RegisterDesks::deskStartsWithTheServerDown()
{
    QVERIFY(m_server->stop());
    const auto mainWindow = m_reception->launch();
    QVERIFY(mainWindow->isVisible());
    QVERIFY2(m_reception->prompt.shown().isEmpty(), qPrintable(m_reception->prompt.texts().join(u'\n')));
    // Bill preparation says which server it could not reach and offers no
    // bill to store; once the server is back, New Payment begins one.
    QStringList told;
    ModalHandler bill("PrepPayment", [this, &told](QWidget& window) {
        told = m_reception->prompt.texts();
        QVERIFY(!shows(window, "cmdSaveReqPayment"));
        QVERIFY(m_server->start());
        click(window, "cmdNewPayment");
        QVERIFY(shows(window, "cmdSaveReqPayment"));
        QCOMPARE(child<QLineEdit>(window, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000000-1"));
        window.close();
    });
    click(*mainWindow, "cmdGetPrepare");
    QVERIFY(bill.handled());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QStringLiteral("The register's server (127.0.0.1:")) &&
                 told.first().contains(QStringLiteral("cannot be reached")) &&
                 told.first().endsWith(QStringLiteral("The bill register could not be opened.")),
             qPrintable(told.first()));
    QCOMPARE(m_reception->prompt.shown().size(), 1);
}

VAZPAY_TEST_MAIN(tst_RegisterDesks)
#include "tst_registerdesks.moc"
