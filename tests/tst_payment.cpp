/*
 * Runs the payment window end to end against a gateway simulator, which each test starts in its
 * own modes: approve, decline, error or interactive answers, and probes that are down, hang or
 * return garbage. init builds a fresh test application, shared state, merchant account and one
 * order row before every test. Each test then shows a ProcessPayment window for that order and
 * checks where the outcome lands: prompts recorded by the test app, outcome names in the payment
 * journal, the order's status and hidden comment, and the requests the simulator logs as JSON
 * objects. Every helper reads its paths through m_app, so none is valid before init.
 * paymentPageEmpty checks that the page handed to the browser was blanked once the window was done
 * with it.
 */
#include "GatewayProcess.h"
#include "HeldDatabase.h"
#include "TestApp.h"

#include "core/SharedState.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "payment/AcceptedPayments.h"
#include "payment/OutcomeLine.h"
#include "payment/PaymentJournal.h"
#include "payment/ProcessPayment.h"
#include "settings/GlobaleSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Each entry of the request's "fields" array is a two-element array of name and value, so the loop
// returns the value of the first pair whose name matches; a repeated name yields only its first
// value.
QString field(const QJsonObject& request, const QString& name)
{
    for (const auto& pair : request.value("fields").toArray()) {
        if (pair.toArray().at(0).toString() == name)
            return pair.toArray().at(1).toString();
    }
    // A name that was never posted gives an empty string, so a QCOMPARE against it fails with a
    // readable value instead of crashing.
    return {};
}

} // namespace

class tst_Payment : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and resets all state that the tests change.
    void init();
    // Runs after every test function and undoes the process-wide locale that init set.
    void cleanup();
    void billPaidThroughServer1();
    void serverOneDownPostsToServer2();
    void noServerRecordsNothing();
    void silentServer1TimesOut();
    void declinedRecordsNothing();
    void scriptThatDoesNotRunClosesTheWindow();
    void scriptCheckActsInTheFirstWindowOnly();
    void closingTheWindowErasesThePage();
    void lockedDatabaseLeavesTheAcceptancePending();
    void closingRightAfterTheAnswerRecordsIt();
    void gatewayErrorPageIsJournalled();
    void noLanguageSaysSoBeforeAnyPage();
    void languageSavedInSettingsReachesThePage();
    void unwritablePageIsNotCalledAScriptFailure();
    void silentServer2CountsAsNotAnsweredAtTheTick();
    void roomForTheCardPageAndAWayOut();
    // Qt Test calls each _data slot to build rows, and the test function of the same name runs
    // once per row, reading the row through QFETCH.
    void nothingAtOrBelowZeroIsSent_data();
    void nothingAtOrBelowZeroIsSent();
    void requestTheJournalCannotKeepIsNotSent();
    void gatewayWithoutEncryptionGetsNothing_data();
    void gatewayWithoutEncryptionGetsNothing();

private:
    // The returned process is held in a const local by each test, so the simulator stays up until
    // that test function returns.
    std::unique_ptr<GatewayProcess> startGateway(const QStringList& modes);
    PaymentOrder bill() const;
    RowSet storedBill() const;
    QStringList journalOutcomes() const;
    QString lastJournalDetail() const;
    bool paymentPageEmpty() const;

    // Recreated by init, so every test gets a new folder, register, prompt recorder and clock.
    std::unique_ptr<TestApp> m_app;
    // Reset by init and passed to each window; a test may change it before it builds the window,
    // as with LoadCount or the userdef texts.
    SharedState m_state;
};

void tst_Payment::init()
{
    // The Norwegian locale makes amounts use a decimal comma, so the 1250 cents of bill() post as
    // "12,50". The expected prompt texts also depend on it.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    m_state = SharedState();
    // The userdef starts from the configured values, and only the shop name is replaced below.
    m_state.userdef = configuredUserdef();
    // Outside input of every awkward kind, which must reach the gateway whole.
    // Long, too: a gateway takes forms of realistic size.
    m_state.userdef.txtTempShopName =
        QStringLiteral("Øya \"Kafé\" \\ </script>\r\n~ & Sjøbua ") + QString(3000, QChar(u'Ø'));
    // Merchant account 1 holds the ID that must reach the gateway in vazMerchantID and must never
    // be written to the journal file.
    const auto settings = SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {});
    QVERIFY(settings->saveMerchantAccount(1, true, false, QStringLiteral("MERCH-1")));
    const auto bills = Database::open(m_app->context().ownRegister());
    // This first customer row is the one the order's CustomerID of 1 refers to.
    QVERIFY(bills->execute(QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Sean O´Brien', ?)"),
                           {QStringLiteral("sean@kaffe.no")}));
    // The order starts at status 2, and the tests read an unchanged 2 as nothing recorded and 5 as
    // a recorded approval. Its amount of 12.5 matches the 1250 cents of bill(). The semicolon and
    // CRLF in the public comment come back from the simulator in vazMsg as "&#59 " and "<br>".
    QVERIFY(bills->execute(
        QStringLiteral("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                       "PaymentProviderID, PaymentStatusID, HiddenComment, PublicComment) VALUES (42, "
                       "'0000000042-1', '2026-12-12 10:00:00', 1, 'NOK', 12.5, 1, 2, 'Ring først', ?)"),
        {QStringLiteral("Takk; velkommen igjen\r\nHilsen Øya")}));
}

void tst_Payment::cleanup()
{
    // The default locale is global to the process, so it is put back to C for whatever runs after
    // this test.
    QLocale::setDefault(QLocale::c());
}

std::unique_ptr<GatewayProcess> tst_Payment::startGateway(const QStringList& modes)
{
    // VAZPAY_GATEWAY_SIM is a build-time path to the simulator program. The modes are passed to it
    // as command-line arguments.
    return GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), modes);
}

// Builds the order the window is asked to charge. Its reference, register path and amount match
// the row that init inserted, so the window's status updates land on that row.
PaymentOrder tst_Payment::bill() const
{
    PaymentOrder order;
    order.context = Context::BillPreparation;
    order.reference = QStringLiteral("0000000042-1");
    order.referenceText = order.reference;
    order.databasePath = m_app->context().ownRegister();
    order.amount = Money::fromCents(1250);
    order.currencyIso = QStringLiteral("NOK");
    order.currencySymbol = QStringLiteral("kr");
    order.customerName = QStringLiteral("Sean O´Brien");
    // The quotes and angle brackets test that the recipient reaches the gateway unaltered.
    order.customerEmail = QStringLiteral("\"Sean O'Brien\" <sean@kaffe.no>");
    order.providerName = QStringLiteral("Cardia Ærø");
    order.sourceName = QStringLiteral("VAZ Pay Processor");
    order.merchantId = QStringLiteral("MERCH-1");
    order.providerCode = QStringLiteral("CARDIA");
    return order;
}

// Opens the register anew on every call so it sees what the window committed, and moves to the
// first row before the RowSet is returned.
RowSet tst_Payment::storedBill() const
{
    auto rows = Database::open(m_app->context().ownRegister())
                    ->query(QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = '0000000042-1'"));
    rows->first();
    return *rows;
}

// Reads the journal file each time it is called, so QTRY_COMPARE polling on it sees entries as
// they are added. Names come back in journal order.
QStringList tst_Payment::journalOutcomes() const
{
    QStringList outcomes;
    for (const auto& entry : PaymentJournal(m_app->context().folder.paymentJournal()).entries())
        outcomes.append(PaymentJournal::outcomeName(entry.outcome));
    return outcomes;
}

QString tst_Payment::lastJournalDetail() const
{
    const auto entries = PaymentJournal(m_app->context().folder.paymentJournal()).entries();
    // Returns an empty string when the journal has no entries yet.
    return entries.isEmpty() ? QString() : entries.last().detail;
}

// The page counts as empty when blank.html is missing or is byte-for-byte equal to blank.htm. If
// either file fails to open, it counts as not empty.
bool tst_Payment::paymentPageEmpty() const
{
    QFile page(m_app->context().folder.templateFile(QStringLiteral("blank.html")));
    QFile empty(m_app->context().folder.templateFile(QStringLiteral("blank.htm")));
    if (!page.exists())
        return true;
    return page.open(QIODevice::ReadOnly) && empty.open(QIODevice::ReadOnly) &&
           page.readAll() == empty.readAll();
}

void tst_Payment::billPaidThroughServer1()
{
    // Happy path: server 1 answers the probe and the simulator approves.
    const auto gateway = startGateway({"--answer", "approve"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    // The expected title keeps its two leading spaces.
    QCOMPARE(window.windowTitle(), QStringLiteral("  Process Payment at 0000000042-1"));
    // The window closes itself once the approval is recorded. The 30 second limit covers the
    // probe, the post and the answer.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(m_app->prompt.shown().isEmpty());

    const RowSet stored = storedBill();
    // A recorded approval sets status 5 and puts the order date and provider name in front of the
    // existing hidden comment, with a backslash between them.
    QCOMPARE(stored.integer("PaymentStatusID"), 5);
    QCOMPARE(stored.text("HiddenComment"), QStringLiteral("12.12.2026/Cardia Ærø\\ Ring først"));
    // One request leaves three entries: sent, authorised and recorded.
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "authorised", "recorded"}));
    // The line kept as the request went out says what was asked, the merchant
    // account masked; the file holds no merchant ID.
    const auto entries = PaymentJournal(m_app->context().folder.paymentJournal()).entries();
    const PaymentJournal::Entry& sent = entries.first();
    QCOMPARE(sent.reference, QStringLiteral("0000000042-1"));
    QCOMPARE(sent.request.customer, QStringLiteral("Sean O´Brien"));
    QCOMPARE(sent.request.email, QStringLiteral("\"Sean O'Brien\" <sean@kaffe.no>"));
    QCOMPARE(sent.request.amount, Money::fromCents(1250));
    QCOMPARE(sent.request.currencyIso, QStringLiteral("NOK"));
    QCOMPARE(sent.request.merchant, QStringLiteral("***"));
    QCOMPARE(sent.provider, QStringLiteral("Cardia Ærø"));
    QCOMPARE(sent.node, 1);
    // Every entry carries the id of the sent line and the sent flag, which ties the later outcomes
    // to that one request.
    for (const auto& entry : entries) {
        QCOMPARE(entry.id, sent.id);
        QVERIFY(entry.sent);
    }
    QFile journalFile(m_app->context().folder.paymentJournal());
    QVERIFY(journalFile.open(QIODevice::ReadOnly));
    // The raw file is checked as well as the parsed entries, so the merchant ID must not appear
    // anywhere in it.
    QVERIFY(!journalFile.readAll().contains("MERCH-1"));
    QVERIFY(paymentPageEmpty());

    const QList<QJsonObject> posts = gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));
    QCOMPARE(posts.size(), 1);
    const QJsonObject request = posts.first();
    QCOMPARE(request.value("server").toInt(), 1);
    // The simulator counts 33 posted fields and reports no problems with how they were encoded.
    QCOMPARE(request.value("fields").toArray().size(), 33);
    QCOMPARE(request.value("problems").toArray().size(), 0);
    QCOMPARE(field(request, "vazNode"), QStringLiteral("1"));
    QCOMPARE(field(request, "vazDBid"), QStringLiteral("0"));
    QCOMPARE(field(request, "vazOrderID"), QStringLiteral("0000000042-1"));
    // 1250 cents is formatted with the Norwegian decimal comma.
    QCOMPARE(field(request, "vazAmountVal"), QStringLiteral("12,50"));
    QCOMPARE(field(request, "vazMerchantID"), QStringLiteral("MERCH-1"));
    QCOMPARE(field(request, "vazPPiD"), QStringLiteral("CARDIA"));
    QCOMPARE(field(request, "vazRecipient"), QStringLiteral("\"Sean O'Brien\" <sean@kaffe.no>"));
    QCOMPARE(field(request, "vazPPName"), QStringLiteral("Cardia Ærø"));
    // The "unescaped" object is the simulator's decoding of the posted fields. The awkward shop
    // name must come back identical, including its quotes, backslash, script tag, CRLF and 3000
    // extra characters.
    const QJsonObject unescaped = request.value("unescaped").toObject();
    QCOMPARE(unescaped.value("vazCompany").toString(), m_state.userdef.txtTempShopName);
    QCOMPARE(unescaped.value("vazMsg").toString(), QStringLiteral("Takk&#59  velkommen igjen<br>Hilsen Øya"));
    // This is the Norwegian label for the amount; with English chosen it becomes "Amount", as
    // languageSavedInSettingsReachesThePage checks.
    QCOMPARE(unescaped.value("vazAmount").toString(), QStringLiteral("Beløp"));
}

void tst_Payment::serverOneDownPostsToServer2()
{
    // With server 1's probe down, the single post goes to server 2, and vazNode names the server
    // that was used.
    const auto gateway = startGateway({"--answer", "approve", "--probe1", "down"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    const QList<QJsonObject> posts = gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().value("server").toInt(), 2);
    QCOMPARE(field(posts.first(), "vazNode"), QStringLiteral("2"));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 5);
}

void tst_Payment::noServerRecordsNothing()
{
    // A garbage answer to the probe counts as no answer, so neither server is usable.
    const auto gateway = startGateway({"--probe1", "garbage", "--probe2", "down"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(journalOutcomes(), QStringList{"no server"}, 20000);
    // The window stays open and moves to a page whose query carries vazStatus=0, titled
    // Processing.
    QTRY_VERIFY_WITH_TIMEOUT(window.browser().url().query().contains(QStringLiteral("vazStatus=0")), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Processing"), 5000);
    QVERIFY(window.isVisible());
    QVERIFY(paymentPageEmpty());
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    // The simulator logs exactly four requests for the probe image in this case.
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/vaz-on.gif")).size(), 4);
}

void tst_Payment::silentServer1TimesOut()
{
    // A probe that hangs ends in a time-out prompt within 10 seconds. Nothing is posted, and the
    // window offers only its close button.
    const auto gateway = startGateway({"--answer", "approve", "--probe1", "hang"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 10000);
    QCOMPARE(
        m_app->prompt.shown().first().text,
        QStringLiteral("The connection to the server timed out. \r\nThis process could not be executed."));
    QCOMPARE(m_app->prompt.shown().first().title, QStringLiteral(" VAZ Process Time Out"));
    QVERIFY(shows(window, "cmdClose"));
    QCOMPARE(journalOutcomes(), QStringList{"time-out"});
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    click(window, "cmdClose");
    QVERIFY(!window.isVisible());
}

// A decline leaves the window open on the unauthorised page, and the order's status and comment
// are not touched.
void tst_Payment::declinedRecordsNothing()
{
    const auto gateway = startGateway({"--answer", "decline"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(journalOutcomes(), (QStringList{"sent", "unauthorised"}), 30000);
    QVERIFY(window.isVisible());
    QCOMPARE(window.locationName(), QStringLiteral("unauthorised"));
    QVERIFY(paymentPageEmpty());
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    QCOMPARE(storedBill().text("HiddenComment"), QStringLiteral("Ring først"));
}

// JavaScript is switched off in this window's browser, so the window cannot read the payment
// status from the page. It warns, blanks the page, journals a script failure and closes itself.
void tst_Payment::scriptThatDoesNotRunClosesTheWindow()
{
    const auto gateway = startGateway({"--answer", "approve"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.browser().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 20000);
    QCOMPARE(m_app->prompt.shown().first().title, QStringLiteral(" VAZ Pay ERROR - Cannot run JavaScript"));
    QVERIFY(m_app->prompt.shown().first().text.startsWith(
        QStringLiteral("VAZ Pay cannot confirm staus of this transaction.\r\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QVERIFY(paymentPageEmpty());
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "script failure"}));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
}

// The same setup, but LoadCount says this is not the first payment window of the run, so the
// script check must not act.
void tst_Payment::scriptCheckActsInTheFirstWindowOnly()
{
    const auto gateway = startGateway({"--answer", "approve"});
    m_state.LoadCount = 1; // a payment window was open before in this run
    ProcessPayment window(m_app->context(), m_state, bill());
    window.browser().settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("index.htm"), 10000);
    // Waits long enough that a script check, had it run, would have raised its prompt or closed
    // the window.
    QTest::qWait(7000);
    QVERIFY(m_app->prompt.shown().isEmpty());
    QVERIFY(window.isVisible());
    window.close();
    QVERIFY(paymentPageEmpty());
}

void tst_Payment::closingTheWindowErasesThePage()
{
    // In interactive mode the simulator shows a card page and waits for input, so the request
    // stays open until the window is closed.
    const auto gateway = startGateway({"--answer", "interactive"});
    {
        ProcessPayment window(m_app->context(), m_state, bill());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        QVERIFY(!paymentPageEmpty());
        window.close();
        QVERIFY(paymentPageEmpty());
        // The customer may have paid: the merchant is told to look first.
        QCOMPARE(
            outcomeLine(QStringLiteral("Ref. No.: 0000000042-1"), window.end()),
            QStringLiteral("Ref. No.: 0000000042-1: sent to the gateway, but its answer was not seen. Check "
                           "the payment at the gateway before you take payment again"));
    }
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "abandoned"}));
    // The abandoned entry's detail holds the title of the page that was showing when the window
    // closed.
    QVERIFY2(lastJournalDetail().contains(QStringLiteral("Card payment")), qPrintable(lastJournalDetail()));
}

// Another holder of the register blocks the status update that follows an approval. The approval
// must wait as pending in the journal, and a later retry must apply it.
void tst_Payment::lockedDatabaseLeavesTheAcceptancePending()
{
    const auto gateway = startGateway({"--answer", "approve"});
    std::optional<HeldDatabase> otherProgram;
    {
        ProcessPayment window(m_app->context(), m_state, bill());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
        // The lock is taken only once the card page is showing, so it is in place before the
        // gateway's answer arrives.
        otherProgram.emplace(m_app->context().ownRegister());
        // An empty failure means the lock was obtained.
        QCOMPARE(otherProgram->failure(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
        // Not "waiting for authorisation": the order does not say so yet.
        QCOMPARE(outcomeLine(QStringLiteral("0000000042-1"), window.end()),
                 QStringLiteral(
                     "0000000042-1: accepted by the gateway, not yet marked in the order; VAZ Pay marks "
                     "it later. Do not take payment again"));
    }
    // The lock is released before the retry, so the retry can write status 5.
    otherProgram.reset();
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY(m_app->prompt.texts().first().startsWith(QStringLiteral(
        "The gateway accepted the payment request of order 0000000042-1, but the order could not be "
        "marked as waiting for authorization")));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    QCOMPARE(journal.pending().size(), 1);

    QCOMPARE(
        AcceptedPayments::retryPending(journal, QStringLiteral("kortal"), m_app->clock.now()).stillPending,
        QStringList());
    QCOMPARE(storedBill().integer("PaymentStatusID"), 5);
    QVERIFY(journal.pending().isEmpty());
}

void tst_Payment::closingRightAfterTheAnswerRecordsIt()
{
    const auto gateway = startGateway({"--answer", "approve"});
    ProcessPayment window(m_app->context(), m_state, bill());
    // The merchant presses Escape the moment the gateway's answer page is in.
    connect(window.browser().page(), &QWebEnginePage::loadFinished, &window, [&window] {
        if (window.browser().url().path() == QLatin1String("/cgi-bin/answer") && window.isVisible())
            QTest::keyClick(&window, Qt::Key_Escape);
    });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/answer")).size(), 1);
    // Even with Escape pressed at once, the answer is journalled and recorded as in the happy
    // path.
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "authorised", "recorded"}));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 5);
    QVERIFY(paymentPageEmpty());
}

void tst_Payment::gatewayErrorPageIsJournalled()
{
    // The simulator answers the post with an HTTP error page.
    const auto gateway = startGateway({"--answer", "error"});
    {
        ProcessPayment window(m_app->context(), m_state, bill());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(journalOutcomes(), (QStringList{"sent", "gateway error"}), 30000);
        QCOMPARE(lastJournalDetail(), QStringLiteral("HTTP 500"));
        QCOMPARE(m_app->prompt.shown().size(), 1);
        QVERIFY(m_app->prompt.texts().first().startsWith(
            QStringLiteral("The payment gateway answered with an error (HTTP 500).")));
        QVERIFY(paymentPageEmpty());
        click(window, "cmdClose");
        QVERIFY(!window.isVisible());
    }
    // Closing the window after the error adds no abandoned entry.
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "gateway error"}));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
}

// An empty language name is refused before any page is written or any probe is sent.
void tst_Payment::noLanguageSaysSoBeforeAnyPage()
{
    const auto gateway = startGateway({"--answer", "approve"});
    m_state.userdef.txtTempLangName.clear();
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 10000);
    QVERIFY(m_app->prompt.texts().first().startsWith(
        QStringLiteral("No language has been chosen for the payment page yet.")));
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
    QVERIFY(shows(window, "cmdClose"));
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/vaz-on.gif")).isEmpty());
    QVERIFY(paymentPageEmpty());
    click(window, "cmdClose");
    // Closing the window afterwards leaves the journal as it was.
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
}

void tst_Payment::requestTheJournalCannotKeepIsNotSent()
{
    const auto gateway = startGateway({"--answer", "approve"});
    // Something that takes no line stands where the journal should be.
    QVERIFY(QDir().mkpath(m_app->context().folder.paymentJournal()));
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 30000);
    QVERIFY2(m_app->prompt.texts().first().startsWith(
                 QStringLiteral("The payment journal could not keep the payment request (")),
             qPrintable(m_app->prompt.texts().first()));
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Warning);
    // The gateway was looked for, but got no request.
    QVERIFY(!gateway->requests(QStringLiteral("/cgi-bin/vaz-on.gif")).isEmpty());
    // Gives a post that might follow the failed journal write time to reach the simulator before
    // the check below.
    QTest::qWait(1000);
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    QVERIFY(paymentPageEmpty());
    QVERIFY(shows(window, "cmdClose"));
    QCOMPARE(storedBill().integer("PaymentStatusID"), 2);
    click(window, "cmdClose");
}

void tst_Payment::gatewayWithoutEncryptionGetsNothing_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("address");
    // Each row puts an unencrypted or malformed address for one server into the ini file.
    QTest::newRow("server 1 in the clear") << 1 << "http://pay.example.com:8481";
    QTest::newRow("server 2 in the clear") << 2 << "http://pay.example.com";
    QTest::newRow("a private address in the clear") << 1 << "http://192.168.1.20:8481";
    QTest::newRow("no scheme") << 2 << "pay.example.com";
    QTest::newRow("another scheme") << 1 << "ftp://127.0.0.1:8481";
}

void tst_Payment::gatewayWithoutEncryptionGetsNothing()
{
    QFETCH(int, node);
    QFETCH(QString, address);
    const auto gateway = startGateway({"--answer", "approve"});
    // The address is written before the window is built, so the window reads this value instead of
    // the simulator's.
    QSettings(m_app->context().folder.settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("gateway/server%1").arg(node), address);
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 10000);
    QCOMPARE(
        m_app->prompt.texts().first(),
        QStringLiteral("The address of gateway server %1 in vazpay.ini (gateway/server%1) is \"%2\". The "
                       "card page goes only to an https:// address (http:// only to this computer's own "
                       "gateway simulator), so nothing was sent.")
            .arg(node)
            .arg(QUrl(address).toString()));
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
    // The refusal comes before any probe, so the simulator sees nothing at all.
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/vaz-on.gif")).isEmpty());
    QVERIFY(paymentPageEmpty());
    click(window, "cmdClose");
}

void tst_Payment::languageSavedInSettingsReachesThePage()
{
    // Gives English a distinct encoding, so the posted charset shows which language row was used.
    QVERIFY(Database::open(m_app->context().folder.settingsDatabase())
                ->execute("UPDATE tblLang SET ChEncoding = 'ISO-8859-1' WHERE LangName = 'English'"));
    // A name userdef.txt can hold.
    m_state.userdef.txtTempShopName = QStringLiteral("Øya Kafé");
    {
        const auto settings = SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {});
        // The settings window lives in its own block and is gone before the payment window opens.
        // It saves English as the chosen language through its buttons, as a user would.
        GlobaleSettings window(m_app->context(), m_state, *settings);
        window.show();
        click(window, "cmdChngLang");
        pick(window, "ComboLang", QStringLiteral("English"));
        click(window, "cmdSaveLang");
        QVERIFY(m_app->prompt.shown().isEmpty());
    }
    const auto gateway = startGateway({"--answer", "approve"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "authorised", "recorded"}));
    const QList<QJsonObject> posts = gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));
    QCOMPARE(posts.size(), 1);
    // The charset and language name posted come from the language saved through the settings
    // window.
    QCOMPARE(field(posts.first(), "vazIsoCharset"), QStringLiteral("ISO-8859-1"));
    QCOMPARE(field(posts.first(), "vazIsoName"), QStringLiteral("en-GB"));
    QCOMPARE(posts.first().value("unescaped").toObject().value("vazAmount").toString(),
             QStringLiteral("Amount"));
}

void tst_Payment::unwritablePageIsNotCalledAScriptFailure()
{
    const auto gateway = startGateway({"--answer", "approve"});
    // A directory is put where the page file goes, so writing the page fails.
    const QString page = m_app->context().folder.templateFile(QStringLiteral("blank.html"));
    QFile::remove(page);
    QVERIFY(QDir().mkdir(page)); // in the way of the page file
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 20000);
    QVERIFY(
        m_app->prompt.texts().first().startsWith(QStringLiteral("The payment page could not be written: ")));
    // The failure is journalled as a page that was not written, not as a script failure, and
    // closing the window adds nothing.
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    window.close();
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
}

void tst_Payment::silentServer2CountsAsNotAnsweredAtTheTick()
{
    // Server 1 is down and server 2 hangs. Each hanging probe must count as not answered when its
    // tick comes round, instead of being waited on.
    const auto gateway = startGateway({"--probe1", "down", "--probe2", "hang"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    // Three tries of each server, 400 ms apart: about 2.4 seconds in all.
    QTRY_COMPARE_WITH_TIMEOUT(journalOutcomes(), QStringList{"no server"}, 5000);
    // Server 2's probe image is requested three times, once per try.
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/vaz-onX.gif")).size(), 3);
}

void tst_Payment::roomForTheCardPageAndAWayOut()
{
    const auto gateway = startGateway({"--answer", "interactive"});
    ProcessPayment window(m_app->context(), m_state, bill());
    window.show();
    // Differing minimum and maximum sizes mean the window can be resized.
    QVERIFY(window.minimumSize() != window.maximumSize());
    // A card page of 800 by 600 needs no scrolling where the screen has room for it.
    const QSize screen = window.screen()->availableGeometry().size();
    // The browser must reach 800 by 600 where the screen allows it, keeping 80 pixels of width and
    // 120 of height in reserve. For example, on 1024 by 600 available it needs at least 800 by
    // 480.
    QVERIFY2(window.browser().width() >= qMin(800, screen.width() - 80) &&
                 window.browser().height() >= qMin(600, screen.height() - 120),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window.browser().width())
                            .arg(window.browser().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // The whole window frame, title included, must fit in the available screen height.
    QVERIFY(window.frameGeometry().height() <= screen.height());
    QVERIFY(shows(window, "cmdClose"));
    QTRY_COMPARE_WITH_TIMEOUT(window.locationName(), QStringLiteral("Card payment"), 20000);
    // The request reached the gateway: Escape asks first, and No keeps the window.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(m_app->prompt.texts().last(),
             QStringLiteral("The payment request was sent to the gateway. Close the payment window anyway?"));
    // Enter alone does not abandon the request.
    QCOMPARE(m_app->prompt.shown().last().defaultAnswer, std::optional(Prompt::Answer::No));
    QVERIFY(window.isVisible());
    QCOMPARE(journalOutcomes(), QStringList{"sent"});
    // Yes ends it the way closing does: the page erased, the end journalled.
    m_app->prompt.script({Prompt::Answer::Yes});
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QVERIFY(paymentPageEmpty());
    QCOMPARE(journalOutcomes(), (QStringList{"sent", "abandoned"}));
}

void tst_Payment::nothingAtOrBelowZeroIsSent_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << "0"
                          << "0,00";
    // Negative amounts are shown with the Unicode minus sign that the Norwegian locale uses.
    QTest::newRow("below zero") << "-5" << QStringLiteral("\u22125,00");
    // What is left of a four-decimal total paid at the desk: it would go out
    // as 0,00.
    QTest::newRow("under half an øre") << "0.004"
                                       << "0,00";
    QTest::newRow("just under half an øre") << "0.0049"
                                            << "0,00";
    // Rounded to two decimals, this is shown as "0,00" without a minus sign.
    QTest::newRow("under half an øre below zero") << "-0.004"
                                                  << "0,00";
}

void tst_Payment::nothingAtOrBelowZeroIsSent()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    // The expected texts need the decimal comma and the Unicode minus.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const auto gateway = startGateway({"--answer", "approve"});
    PaymentOrder order = bill();
    // The amount is taken from the row's decimal text rather than from cents.
    order.amount = *Money::fromDecimalText(amount);
    ProcessPayment window(m_app->context(), m_state, order);
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->prompt.shown().size(), 1, 10000);
    QCOMPARE(m_app->prompt.texts().first(),
             QStringLiteral("The amount of order 0000000042-1 is %1: a payment request for 0,00 or less is "
                            "never sent.")
                 .arg(shown));
    QCOMPARE(journalOutcomes(), QStringList{"page not written"});
    // The amount is refused before any probe or post is made.
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/vaz-on.gif")).isEmpty());
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    click(window, "cmdClose");
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
VAZPAY_TEST_MAIN(tst_Payment)
#include "tst_payment.moc"
