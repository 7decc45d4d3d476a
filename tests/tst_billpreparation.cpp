/*
 * Drives the bill-preparation window PrepPayment through QtTest, one private slot per behaviour,
 * against a TestApp whose register and settings database the helpers seed and read back. init
 * fixes the default locale, the clock, the shared state, four customers and a merchant account
 * before each slot. addBills, openWindow and pickCustomer set the scene, and storedBills reads
 * only the tblOrder rows stamped with the fixed clock time, so only bills the window itself stored
 * are counted. Prompts are recorded and answered from a script through the app's prompt object,
 * and modal dialogs are driven by ModalHandler callbacks. A simulated gateway started through
 * GatewayProcess records the payment requests that some slots send, and each _data slot supplies
 * the typed text and the expected shown and stored forms for its twin.
 */
#include "GatewayProcess.h"
#include "TestApp.h"

#include "core/SharedState.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "orders/PrepPayment.h"
#include "payment/PaymentJournal.h"
#include "payment/ProcessPayment.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>

namespace {

// One tblOrder row as storedBills reads it back. HiddenComment holds what the txtComment box had
// and PublicComment what txtMessage had, as the slots pair them. The -1 default matters because
// storedBills().value(0) returns this default when nothing was stored, so a number or comment
// comparison then fails instead of reading past the list.
struct StoredBill {
    int number = -1;
    QString orderId;
    QString date;
    int customerId = 0;
    QString currency;
    QString amount; // as stored, to two decimals
    int provider = 0;
    int status = 0;
    QVariant hiddenComment;
    QVariant publicComment;
};

} // namespace

// Each private slot is one QtTest case. QtTest calls init before and cleanup after every slot, and
// a slot whose name ends in _data supplies the rows its twin runs once per row. Every slot expects
// its first bill to be numbered 0, so each one relies on the register that the TestApp made in
// init brings.
class tst_BillPreparation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstBillOfAnEmptyRegister();
    void nextNumberFollowsTheHighestStored();
    void amountRules_data();
    void amountRules();
    void amountHangingOnOneMarkIsConfirmed_data();
    void amountHangingOnOneMarkIsConfirmed();
    void amountRulesWhereTheFullStopIsDecimal_data();
    void amountRulesWhereTheFullStopIsDecimal();
    void customerWithoutEmailCannotBeStored();
    void commentsKeepApostrophesAsAcute();
    void pickingAnotherCustomerLeavesNothingOfTheFirst();
    void typedLineBreaksAreStoredWithCrLf();
    void textAtTheLimitKeepsWholeCharacters();
    void newAfterSaveKeepsTheCustomerList();
    void registerGoesOnPast32767();
    void registerFullAtTenDigits();
    void processPaymentStoresFirst();
    void billWithoutAReceiptAddressIsAskedFirst();
    void declinedBillIsOfferedAgain();
    void billIsStoredThenSentByLink();
    void saveQueuedTwiceStoresOneBill();
    void processPaymentQueuedTwiceSendsOneRequest();
    void processPaymentNeedsAnAccountAndAnAmount_data();
    void processPaymentNeedsAnAccountAndAnAmount();
    void keyboardUse();
    void unstoredBillIsNotClosedWithoutAWord();
    void searchFramePicksACustomer();
    void searchMessages();
    void newCustomerIsStoredAndPicked();
    void newCustomerOfAStoredNameOverwritesNothing();
    void newCustomerByKeyboard();

private:
    // Helpers used by the slots: seeding customers and bills, reading stored bills back, opening a
    // window and picking a customer by name.
    void addCustomers();
    void addBills(const QList<qint64>& numbers);
    QList<StoredBill> storedBills() const;
    std::unique_ptr<PrepPayment> openWindow();
    void pickCustomer(PrepPayment& window, const QString& name);

    std::unique_ptr<TestApp> m_app;
    // Handed to every window a slot opens. Slots set NextOrderNum or LbOperateNum on it before
    // opening a window and read LbOperateNum afterwards, because the window changes it when a bill
    // is processed.
    SharedState m_state;
};

// Runs before every slot. The Norwegian default locale decides how amounts are read and shown
// (comma decimal, no-break-space grouping) in every slot that does not set another locale. The
// fixed clock time is the date that storedBills filters on.
void tst_BillPreparation::init()
{
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    m_app->clock.set(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
    // A new SharedState for each slot, so a NextOrderNum or LbOperateNum set by one slot does not
    // reach the next.
    m_state = SharedState();
    m_state.userdef = configuredUserdef();
    // Customers go in before any window opens, so the customer list a window fills from the
    // register has all four.
    addCustomers();
    // Provider 1 is the provider every stored bill carries, so it needs a merchant ID before a
    // payment request can be sent. The no-merchant-ID row of
    // processPaymentNeedsAnAccountAndAnAmount blanks it again. QVERIFY ends the slot at once if
    // saving it fails.
    QVERIFY(SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {})
                ->saveMerchantAccount(1, true, false, QStringLiteral("MERCH-1")));
}

void tst_BillPreparation::cleanup()
{
    // Puts the C locale back after each slot, including the slots that set an American locale, so
    // nothing that runs later inherits a Norwegian or American default.
    QLocale::setDefault(QLocale::c());
}

// Four customers, one for each case the slots need: a complete one, one with an acute accent in
// the name and no company, one with no e-mail, and one with Norwegian letters. The first row is
// the CustomerID 1 that firstBillOfAnEmptyRegister expects and that addBills gives every seeded
// bill.
void tst_BillPreparation::addCustomers()
{
    const auto database = Database::open(m_app->context().ownRegister());
    QVERIFY(database->executeForEach(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Email) VALUES (?, ?, ?)"),
        {{"Anna Lund", "Fjord AS", "anna@fjord.no"},
         {"Sean O´Brien", QVariant(), "sean@kaffe.no"},
         {"Ingen Epost", "Uten AS", QVariant()},
         {"Øyvind Åsheim", "Ærlig Mat", "oyvind@aerlig.no"}}));
}

// Seeds bills with the given numbers, all for customer 1 with amount 1 and a date other than the
// fixed clock time. storedBills never counts them, yet the window still sees them when it picks
// its next number. qint64 is needed because numbers up to 9999999998 do not fit a 32-bit int.
void tst_BillPreparation::addBills(const QList<qint64>& numbers)
{
    const auto database = Database::open(m_app->context().ownRegister());
    QVERIFY(database->executeForEach(
        QStringLiteral(
            "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, Amount) VALUES (?, ?, ?, 1, 1)"),
        numbers.size(), [&numbers](qsizetype i) -> QVariantList {
            // The OrderID is the number padded with '0' to a width of ten in base 10, followed by
            // "-1": 42 gives 0000000042-1.
            return {numbers[i], QStringLiteral("%1-1").arg(numbers[i], 10, 10, QChar(u'0')),
                    QStringLiteral("2026-12-01 10:00:00")};
        }));
}

// Only bills dated at the fixed clock time are read, which excludes every addBills row. Ordering
// by OrderNum makes first() the lowest number the window stored.
QList<StoredBill> tst_BillPreparation::storedBills() const
{
    const auto database = Database::open(m_app->context().ownRegister());
    auto rows = database->query(
        QStringLiteral("SELECT * FROM tblOrder WHERE OrderDate = '2026-12-12 14:05:09' ORDER BY OrderNum"));
    QList<StoredBill> bills;
    for (rows->first(); !rows->atEnd(); rows->next()) {
        // When the stored text parses as money it is rewritten through toDecimalText, so
        // comparisons use the two-decimal form the slots expect. Otherwise the raw column text is
        // kept, so an unreadable value still shows in a failure message.
        const auto amount = Money::fromDecimalText(rows->text("Amount"));
        bills.append({rows->integer("OrderNum"), rows->text("OrderID"), rows->text("OrderDate"),
                      rows->integer("CustomerID"), rows->text("CurrencyISO"),
                      amount ? amount->toDecimalText() : rows->text("Amount"),
                      rows->integer("PaymentProviderID"), rows->integer("PaymentStatusID"),
                      rows->value("HiddenComment"), rows->value("PublicComment")});
    }
    return bills;
}

// The window is shown before it is returned, so every slot starts from the state the window takes
// when it opens on screen, with its widgets visible to the shows checks.
std::unique_ptr<PrepPayment> tst_BillPreparation::openWindow()
{
    auto window = std::make_unique<PrepPayment>(m_app->context(), m_state);
    window->show();
    return window;
}

// All customer picks go through the ComboCust box, as a merchant would pick from the list.
void tst_BillPreparation::pickCustomer(PrepPayment& window, const QString& name)
{
    pick(window, "ComboCust", name);
}

void tst_BillPreparation::firstBillOfAnEmptyRegister()
{
    // An empty register and a zero NextOrderNum give reference 0000000000-1.
    const auto window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Payment Processing"));
    QCOMPARE(child<QLineEdit>(*window, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000000-1"));
    QCOMPARE(child<QLineEdit>(*window, "txtPP")->text(), QStringLiteral("Cardia"));
    QCOMPARE(child<QLineEdit>(*window, "txtCurrSymb")->text(), QStringLiteral("kr"));
    QCOMPARE(child<QLineEdit>(*window, "txtDefLang")->text(), QStringLiteral("( no ) Norsk"));
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QString());
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->lineEdit()->placeholderText(),
             QStringLiteral("Select Customer"));
    // Four entries: every customer from addCustomers is listed, including the one without an
    // e-mail.
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->count(), 4);
    // Before storing, only the editing buttons show. cmdNewPayment, cmdClose and the search frame
    // Frame5 stay hidden until their turn.
    for (const char* name : {"cmdProcess", "cmdSaveReqPayment", "cmdCancel", "cmdSearch"})
        QVERIFY2(shows(*window, name), name);
    for (const char* name : {"cmdNewPayment", "cmdClose", "Frame5"})
        QVERIFY2(!shows(*window, name), name);

    pickCustomer(*window, QStringLiteral("Anna Lund"));
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QStringLiteral("Fjord AS"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("anna@fjord.no"));
    // The full stop is read as a decimal mark here, so 12.50 is stored and 12,50 is shown under
    // the Norwegian locale.
    type(*window, "txtAmount", QStringLiteral("12.5"));
    child<QPlainTextEdit>(*window, "txtComment")->setPlainText(QStringLiteral("Levert"));
    click(*window, "cmdSaveReqPayment");
    // An empty prompt record means the save asked nothing and warned of nothing.
    QVERIFY(m_app->prompt.shown().isEmpty());

    const QList<StoredBill> bills = storedBills();
    QCOMPARE(bills.size(), 1);
    const StoredBill& bill = bills.first();
    QCOMPARE(bill.number, 0);
    QCOMPARE(bill.orderId, QStringLiteral("0000000000-1"));
    QCOMPARE(bill.date, QStringLiteral("2026-12-12 14:05:09"));
    QCOMPARE(bill.customerId, 1);
    QCOMPARE(bill.currency, QStringLiteral("NOK"));
    QCOMPARE(bill.amount, QStringLiteral("12.50"));
    QCOMPARE(bill.provider, 1);
    QCOMPARE(bill.status, 2);
    QCOMPARE(bill.hiddenComment.toString(), QStringLiteral("Levert"));
    QCOMPARE(bill.publicComment.toString(), QString());

    // The stored state.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QStringLiteral("12,50"));
    // Once the bill is stored, txtDataBase no longer carries the reference number but a fixed
    // caption; the reference is checked through storedBills instead.
    QCOMPARE(child<QLineEdit>(*window, "txtDataBase")->text(), QStringLiteral("VAZ Pay Processor"));
    for (const char* name : {"cmdNewPayment", "cmdClose"})
        QVERIFY2(shows(*window, name), name);
    for (const char* name : {"cmdProcess", "cmdSaveReqPayment", "cmdCancel", "cmdSearch"})
        QVERIFY2(!shows(*window, name), name);
    // The editing boxes are disabled after storing, so a stored bill cannot be changed in the
    // window; cmdNewPayment is the way on to another bill.
    for (const char* name : {"ComboCust", "txtAmount", "txtComment", "txtMessage"})
        QVERIFY2(!findNamed(*window, name)->isEnabled(), name);
    QVERIFY(window->isStored());
}

void tst_BillPreparation::nextNumberFollowsTheHighestStored()
{
    QList<qint64> numbers;
    for (int number = 0; number <= 41; ++number)
        numbers.append(number);
    // Shuffled so the next number has to come from the highest stored value and not from the last
    // row inserted. With 0 to 41 present, the next number is 42.
    std::shuffle(numbers.begin(), numbers.end(), *QRandomGenerator::global());
    addBills(numbers);
    const auto window = openWindow();
    QCOMPARE(window->PrepareId(), QStringLiteral("0000000042"));
    QCOMPARE(child<QLineEdit>(*window, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000042-1"));
    window->close();

    // Never below the number begun earlier in the run.
    m_state.NextOrderNum = 50;
    const auto again = openWindow();
    QCOMPARE(again->PrepareId(), QStringLiteral("0000000050"));
}

namespace {

// What the amount box says of an amount it cannot read, with its example.
QString incorrectValue(const QString& example)
{
    // The CR LF splits the message over two lines. Slots compare it exactly, with the example
    // written in the locale's own format: 1, a no-break space and 250,50 under Norwegian, 1,250.50
    // under American.
    return QStringLiteral("Incorrect value. \r\nThe Amount box takes an amount such as %1, with at most two "
                          "decimals.")
        .arg(example);
}

} // namespace

// typed goes into txtAmount. message is the one prompt expected at save, or empty for none. shown
// is txtAmount after the save attempt: reformatted when accepted, left as typed when refused.
// stored is the Amount read back, or empty when nothing is stored.
void tst_BillPreparation::amountRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    // The Norwegian locale groups thousands with U+00A0, so the expected shown text uses it rather
    // than a plain space.
    const QString nbsp = QStringLiteral("\u00a0");
    const QString refused = incorrectValue("1" + nbsp + "250,50");
    QTest::newRow("full stop as decimal") << "12.5"
                                          << ""
                                          << "12,50"
                                          << "12.50";
    QTest::newRow("comma as decimal") << "12,5"
                                      << ""
                                      << "12,50"
                                      << "12.50";
    // The full stop groups thousands before a decimal comma, as Norwegians write it.
    QTest::newRow("grouping with full stop") << "1.234,50"
                                             << ""
                                             << "1" + nbsp + "234,50"
                                             << "1234.50";
    QTest::newRow("grouping twice with full stops") << "1.234.567,5"
                                                    << ""
                                                    << "1" + nbsp + "234" + nbsp + "567,50"
                                                    << "1234567.50";
    // Refused because a group after a full stop must have three digits, and 23 has two.
    QTest::newRow("full stop grouping two") << "1.23,50" << refused << "1.23,50"
                                            << "";
    QTest::newRow("grouped with blanks") << "1 234,5"
                                         << ""
                                         << "1" + nbsp + "234,50"
                                         << "1234.50";
    QTest::newRow("grouped with the locale's separator") << "1" + nbsp + "234" + nbsp + "567"
                                                         << ""
                                                         << "1" + nbsp + "234" + nbsp + "567,00"
                                                         << "1234567.00";
    // A single full stop followed by two digits is taken as the decimal mark even under the
    // comma-decimal locale, so 1250.50 is stored as written.
    QTest::newRow("full stop and two decimals") << "1250.50"
                                                << ""
                                                << "1" + nbsp + "250,50"
                                                << "1250.50";
    // A blank-separated group also needs exactly three digits, so four (1250 500) and two (1
    // 25,50) are both refused.
    QTest::newRow("group of four") << "1250 500" << refused << "1250 500"
                                   << "";
    QTest::newRow("group of two") << "1 25,50" << refused << "1 25,50"
                                  << "";
    // A first group that starts with 0 is no grouped number: read as one, it
    // would be a thousand times too large.
    QTest::newRow("zero group") << "0 500" << refused << "0 500"
                                << "";
    QTest::newRow("zero group with decimals") << "0 500,50" << refused << "0 500,50"
                                              << "";
    QTest::newRow("two zeros group") << "00 250" << refused << "00 250"
                                     << "";
    // Leading zeros are accepted when nothing is grouped: 0500 is read as 500.
    QTest::newRow("ungrouped leading zeros") << "0500"
                                             << ""
                                             << "500,00"
                                             << "500.00";
    // The largest accepted amount. One krone more, 20000000, gets the too-big message, which is
    // compared exactly, trailing blanks included.
    QTest::newRow("largest") << "19999999,99"
                             << ""
                             << "19" + nbsp + "999" + nbsp + "999,99"
                             << "19999999.99";
    QTest::newRow("too big") << "20000000"
                             << "The amount is too big, the maximum allowed amount is 19 999 999,99 kr  "
                             << "20000000"
                             << "";
    // An 18-digit amount gets the same too-big message as 20000000, not the incorrect-value one.
    QTest::newRow("far too big") << "200000000000000000"
                                 << "The amount is too big, the maximum allowed amount is 19 999 999,99 kr  "
                                 << "200000000000000000"
                                 << "";
    // A small positive amount stores with no question. Only zero asks, as
    // commentsKeepApostrophesAsAcute shows.
    QTest::newRow("half a krone asks nothing") << "0,50"
                                               << ""
                                               << "0,50"
                                               << "0.50";
    // Norwegian writes the minus sign as U+2212.
    QTest::newRow("negative") << "-5"
                              << "" << QStringLiteral("\u22125,00") << "-5.00";
    // Three decimals, two decimal marks, letters and blanks alone are all refused with the
    // incorrect-value message, and each time the box keeps exactly what was typed.
    QTest::newRow("three decimals") << "2,345" << refused << "2,345"
                                    << "";
    QTest::newRow("two decimal separators") << "1,2,3" << refused << "1,2,3"
                                            << "";
    QTest::newRow("letters") << "12kr" << refused << "12kr"
                             << "";
    QTest::newRow("blanks only") << "   " << refused << "   "
                                 << "";
    // Empty text gets its own message. It does not count as a wrong amount in amountRules, and no
    // hint is shown for it.
    QTest::newRow("empty") << ""
                           << "Please enter amount. "
                           << ""
                           << "";
}

void tst_BillPreparation::amountRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    // The amount is typed before any save, because the hint label below is checked as it stands
    // after typing.
    type(*window, "txtAmount", typed);
    // A wrong amount is said beside the box as it is typed, before any save.
    const bool wrong = message.startsWith(QLatin1String("Incorrect value")) ||
                       message.startsWith(QLatin1String("The amount is too big"));
    // A right one is shown as it is read, in the user's format, before it
    // is stored or sent.
    QCOMPARE(shows(*window, "lblAmountHint"), !typed.isEmpty());
    // A refused amount may have any hint except one starting with Read as. An accepted one is
    // shown as it will be stored, in the shown format, followed by kr.
    const QString hint = child<QLabel>(*window, "lblAmountHint")->text();
    if (wrong)
        QVERIFY2(!hint.startsWith(QLatin1String("Read as")), qPrintable(hint));
    else if (!typed.isEmpty())
        QCOMPARE(hint, QStringLiteral("Read as %1 kr").arg(shown));
    // The save is clicked in every row, so the rows that are refused also prove that saving
    // refuses and keeps the typed text.
    click(*window, "cmdSaveReqPayment");

    // Whether saved or refused, the box now holds shown: the reformatted amount, or the typed text
    // unchanged.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), shown);
    if (message.isEmpty()) {
        QVERIFY(m_app->prompt.shown().isEmpty());
        QCOMPARE(storedBills().size(), 1);
        QCOMPARE(storedBills().first().amount, stored);
    } else {
        // Exactly one prompt, a warning, with focus back in the amount box for a correction. The
        // save button still shows because nothing was stored.
        QCOMPARE(m_app->prompt.texts(), QStringList{message});
        QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Warning);
        QCOMPARE(window->focusWidget(), findNamed(*window, "txtAmount"));
        QVERIFY(storedBills().isEmpty());
        QVERIFY(shows(*window, "cmdSaveReqPayment"));
    }
}

void tst_BillPreparation::amountHangingOnOneMarkIsConfirmed_data()
{
    // Each row runs under its own locale, so the same single mark is a grouping mark in one row
    // and would be a decimal mark in another.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("stored");
    const QLocale norwegian(QLocale::NorwegianBokmal, QLocale::Norway);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Norwegian full stop") << norwegian << "1.250"
                                         << "1\u00a0250,00"
                                         << "1250.00";
    QTest::newRow("Norwegian full stop, larger") << norwegian << "12.345"
                                                 << "12\u00a0345,00"
                                                 << "12345.00";
    QTest::newRow("American comma") << american << "1,250"
                                    << "1,250.00"
                                    << "1250.00";
    // A minus sign does not change the reading: -250,000 with one comma is still taken as a
    // thousands group and asked about.
    QTest::newRow("American comma, negative") << american << "-250,000"
                                              << "-250,000.00"
                                              << "-250000.00";
}

// "1,250" or "1.250" is a thousand to one reader and one and a quarter to
// another: read as a thousand, it is stored only once the merchant has
// confirmed it, and Enter alone does not confirm.
void tst_BillPreparation::amountHangingOnOneMarkIsConfirmed()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, stored);
    // Replaces the Norwegian default set by init for this row; cleanup puts the C locale back
    // afterwards.
    QLocale::setDefault(locale);
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", typed);
    // First save with no answer scripted. The question's default answer is No, so pressing Enter
    // would leave the bill unstored, and nothing is stored.
    click(*window, "cmdSaveReqPayment");
    // The question names the currency code NOK where the hint elsewhere says kr.
    QCOMPARE(m_app->prompt.texts(), QStringList{QStringLiteral("Read as %1 NOK. Is that right?").arg(read)});
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::No));
    QVERIFY(storedBills().isEmpty());
    // The typed text is left as it was, not reformatted, so the merchant still sees what they
    // typed while deciding.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), typed);
    QCOMPARE(window->focusWidget(), findNamed(*window, "txtAmount"));

    // The record is emptied so the count below covers only the second save: one question, answered
    // Yes, and then the bill is stored.
    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::Yes});
    click(*window, "cmdSaveReqPayment");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().amount, stored);
}

void tst_BillPreparation::amountRulesWhereTheFullStopIsDecimal_data()
{
    // Run under the American locale: shown is txtAmount after the save attempt, and for refused
    // rows it is exactly the typed text.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("decimal point") << "12.5"
                                   << "12.50"
                                   << "12.50";
    // A decimal point after a grouped thousand leaves nothing ambiguous, so no question is asked,
    // unlike the single-mark rows of amountHangingOnOneMarkIsConfirmed.
    QTest::newRow("grouped") << "1,234.5"
                             << "1,234.50"
                             << "1234.50";
    QTest::newRow("grouped twice") << "1,234,567"
                                   << "1,234,567.00"
                                   << "1234567.00";
    QTest::newRow("comma and two decimals") << "1250,50"
                                            << "1,250.50"
                                            << "1250.50";
    // With no grouping, a comma followed by one or two digits is taken as the decimal mark even
    // under the American locale. Followed by three digits after a group of four or five, it is
    // refused.
    QTest::newRow("comma and one decimal") << "12,5"
                                           << "12.50"
                                           << "12.50";
    // The first comma groups a thousand and the last one, followed by two digits, is taken as
    // decimal: 1,250,50 becomes 1250.50.
    QTest::newRow("grouped, then comma and two decimals") << "1,250,50"
                                                          << "1,250.50"
                                                          << "1250.50";
    QTest::newRow("comma and three digits after four") << "1250,500"
                                                       << "1250,500"
                                                       << "";
    QTest::newRow("comma and three digits after five") << "12345,678"
                                                       << "12345,678"
                                                       << "";
    QTest::newRow("three decimals") << "1250.500"
                                    << "1250.500"
                                    << "";
    // A first group of 0 or 00 before a three-digit group is refused here as well, whatever the
    // digits, and whatever follows them.
    QTest::newRow("zero group") << "0,500"
                                << "0,500"
                                << "";
    QTest::newRow("zero group of three quarters") << "0,750"
                                                  << "0,750"
                                                  << "";
    QTest::newRow("zero group of a thousandth") << "0,001"
                                                << "0,001"
                                                << "";
    QTest::newRow("two zeros group") << "00,250"
                                     << "00,250"
                                     << "";
    QTest::newRow("zero group, then decimals") << "0,500.25"
                                               << "0,500.25"
                                               << "";
    // An ordinary decimal: unlike 0,500 it has two digits after the mark and no group.
    QTest::newRow("half a dollar") << "0.50"
                                   << "0.50"
                                   << "0.50";
    // Norwegian-style input is refused under the American locale, and so is a group that comes
    // after decimals.
    QTest::newRow("European grouping") << "1.234,50"
                                       << "1.234,50"
                                       << "";
    QTest::newRow("group after the decimals") << "1.50,000"
                                              << "1.50,000"
                                              << "";
}

void tst_BillPreparation::amountRulesWhereTheFullStopIsDecimal()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", typed);
    const QString hint = child<QLabel>(*window, "lblAmountHint")->text();
    // The hint starts with Read as exactly when the row stores; refused rows show no reading at
    // all.
    QCOMPARE(hint.startsWith(QLatin1String("Read as")), !stored.isEmpty());
    if (!stored.isEmpty())
        QCOMPARE(hint, QStringLiteral("Read as %1 kr").arg(shown));
    click(*window, "cmdSaveReqPayment");
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), shown);
    if (stored.isEmpty()) {
        // Refused rows get the incorrect-value message with its example in American form.
        QCOMPARE(m_app->prompt.texts(), QStringList{incorrectValue("1,250.50")});
        QVERIFY(storedBills().isEmpty());
    } else {
        // Accepted rows ask nothing, which proves that none of them is taken for a single-mark
        // amount.
        QVERIFY(m_app->prompt.shown().isEmpty());
        QCOMPARE(storedBills().first().amount, stored);
    }
}

void tst_BillPreparation::customerWithoutEmailCannotBeStored()
{
    const auto window = openWindow();
    type(*window, "txtAmount", QStringLiteral("100"));
    click(*window, "cmdSaveReqPayment");
    // Saving with no customer picked asks with no icon, unlike the amount warnings.
    QCOMPARE(m_app->prompt.texts(), QStringList{"Please select a customer from the list. "});
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::None);

    m_app->prompt.clear();
    pickCustomer(*window, QStringLiteral("Ingen Epost"));
    // The complaint comes at pick time. The company is still filled in, but the next save is
    // refused as if no customer had been picked.
    QCOMPARE(m_app->prompt.texts(), QStringList{"Invalid use of Null. Please select Customer."});
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QStringLiteral("Uten AS"));
    m_app->prompt.clear();
    click(*window, "cmdSaveReqPayment");
    QCOMPARE(m_app->prompt.texts(), QStringList{"Please select a customer from the list. "});
    QVERIFY(storedBills().isEmpty());

    // A customer without a company is picked without complaint.
    m_app->prompt.clear();
    pickCustomer(*window, QStringLiteral("Sean O´Brien"));
    QVERIFY(m_app->prompt.shown().isEmpty());
    // The company box is emptied rather than keeping the company of the customer picked before.
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QString());
}

void tst_BillPreparation::pickingAnotherCustomerLeavesNothingOfTheFirst()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("anna@fjord.no"));
    pickCustomer(*window, QStringLiteral("Ingen Epost"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QString());
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QStringLiteral("Uten AS"));

    // Neither Store nor Process Payment can use the first customer's address.
    type(*window, "txtAmount", QStringLiteral("100"));
    m_app->prompt.clear();
    // An empty handler only records whether the payment window opened; handled() staying false
    // shows that cmdProcess stopped before opening it.
    ModalHandler payment("ProcessPayment", [](QWidget&) {});
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.texts(), QStringList{"Please select a customer from the list. "});
    QVERIFY(!payment.handled());
    QVERIFY(storedBills().isEmpty());

    // A customer gone from the register since the list was filled.
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    // Deleted after the window's list was filled, so the name is still in the combo box while its
    // row is gone.
    QVERIFY(Database::open(m_app->context().ownRegister())
                ->execute(QStringLiteral("DELETE FROM tblCustomer WHERE Name = 'Øyvind Åsheim'")));
    m_app->prompt.clear();
    pickCustomer(*window, QStringLiteral("Øyvind Åsheim"));
    QCOMPARE(m_app->prompt.texts(), QStringList{"No current record. Please select Customer."});
    // All three boxes are emptied, so nothing of the customer picked just before stays behind.
    for (const char* box : {"txtCustID", "txtCompany", "txtCustEmail"})
        QCOMPARE(child<QLineEdit>(*window, box)->text(), QString());
}

void tst_BillPreparation::typedLineBreaksAreStoredWithCrLf()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("100"));
    auto* message = child<QPlainTextEdit>(*window, "txtMessage");
    message->setFocus();
    // Typed with key events rather than setPlainText, so the line break is the one the Return key
    // makes; the stored PublicComment must have CR LF between the lines.
    QTest::keyClicks(message, QStringLiteral("Hei;"));
    QTest::keyClick(message, Qt::Key_Return);
    QTest::keyClicks(message, QStringLiteral("Takk"));
    click(*window, "cmdSaveReqPayment");
    QCOMPARE(storedBills().value(0).publicComment.toString(), QStringLiteral("Hei;\r\nTakk"));
}

void tst_BillPreparation::textAtTheLimitKeepsWholeCharacters()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("100"));
    auto* comment = child<QPlainTextEdit>(*window, "txtComment");
    comment->setFocus();
    // The comment box holds at most 250 UTF-16 units. 248 leave room for exactly one emoji, which
    // takes two units as a surrogate pair.
    comment->setPlainText(QString(248, u'a'));
    comment->moveCursor(QTextCursor::End);
    // Two emoji typed: the first fits as the 249th and 250th units, the second not.
    for (int emoji = 0; emoji < 2; ++emoji) {
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("😀"));
        // Sent as input-method commits, the way typed emoji arrive. The second emoji would need
        // units 251 and 252, so it is dropped whole.
        QCoreApplication::sendEvent(comment, &typed);
    }
    const QString shown = comment->toPlainText();
    QCOMPARE(shown, QString(248, u'a') + QStringLiteral("😀"));
    comment->clear();
    // Set in code, 249 units plus 2 make 251, over the limit. The emoji is dropped whole, leaving
    // 249 units rather than 250 with half a surrogate pair.
    comment->setPlainText(QString(249, u'a') + QStringLiteral("😀"));
    QCOMPARE(comment->toPlainText(), QString(249, u'a'));
    click(*window, "cmdSaveReqPayment");
    // The stored text is what the box kept, 249 units.
    QCOMPARE(storedBills().value(0).hiddenComment.toString(), QString(249, u'a'));
}

void tst_BillPreparation::commentsKeepApostrophesAsAcute()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    // Zero is the amount that raises a Yes/No question before storing.
    type(*window, "txtAmount", QStringLiteral("0"));
    auto* comment = child<QPlainTextEdit>(*window, "txtComment");
    auto* message = child<QPlainTextEdit>(*window, "txtMessage");
    comment->setPlainText(QStringLiteral("it's the customer's"));
    message->setPlainText(QString(300, u'x'));
    // Text over the limit is cut to 250 characters in the box as soon as it is set, before any
    // save.
    QCOMPARE(message->toPlainText().size(), 250);

    // Zero asks first; No stores nothing and keeps the formatted text.
    m_app->prompt.script({Prompt::Answer::No});
    click(*window, "cmdSaveReqPayment");
    // Compared exactly, the two blanks included.
    QCOMPARE(m_app->prompt.texts(), QStringList{"0 kr  ???"});
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Question);
    QCOMPARE(m_app->prompt.shown().first().buttons, Prompt::Buttons::YesNo);
    // Answering No still leaves the amount reformatted to 0,00, with focus back in the amount box.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QStringLiteral("0,00"));
    QCOMPARE(window->focusWidget(), findNamed(*window, "txtAmount"));
    QVERIFY(storedBills().isEmpty());

    m_app->prompt.script({Prompt::Answer::Yes});
    click(*window, "cmdSaveReqPayment");
    // On the save that stores, each apostrophe becomes an acute accent, U+00B4, both in the box
    // and in HiddenComment.
    QCOMPARE(comment->toPlainText(), QStringLiteral("it´s the customer´s"));
    const StoredBill bill = storedBills().value(0);
    QCOMPARE(bill.amount, QStringLiteral("0.00"));
    QCOMPARE(bill.hiddenComment.toString(), QStringLiteral("it´s the customer´s"));
    QCOMPARE(bill.publicComment.toString(), QString(250, u'x'));
    // Every question asked was answered by the script; none fell back to a default.
    QCOMPARE(m_app->prompt.unscriptedQuestions(), 0);
}

void tst_BillPreparation::newAfterSaveKeepsTheCustomerList()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Øyvind Åsheim"));
    type(*window, "txtAmount", QStringLiteral("99"));
    click(*window, "cmdSaveReqPayment");
    // cmdNewPayment after a save: the next reference is 1, and the customer box is empty and
    // enabled but still lists all four customers.
    click(*window, "cmdNewPayment");
    QCOMPARE(child<QLineEdit>(*window, "txtDataBase")->text(), QStringLiteral("Ref. No.: 0000000001-1"));
    auto* customers = child<QComboBox>(*window, "ComboCust");
    QCOMPARE(customers->count(), 4);
    QCOMPARE(customers->currentText(), QString());
    QCOMPARE(customers->lineEdit()->placeholderText(), QStringLiteral("Select Customer"));
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QString());
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QString());
    QVERIFY(customers->isEnabled());

    // Cancel on a new, unfilled bill hides the window without asking anything.
    click(*window, "cmdCancel");
    QVERIFY(!window->isVisible());
    const auto reopened = openWindow();
    QCOMPARE(child<QComboBox>(*reopened, "ComboCust")->count(), 4);
    QCOMPARE(child<QComboBox>(*reopened, "ComboCust")->itemText(0), QStringLiteral("Anna Lund"));
    // The reopened window numbers from the register's highest bill, 0, so it offers 1 again. The
    // bill begun with New was never stored.
    QCOMPARE(reopened->PrepareId(), QStringLiteral("0000000001"));
}

void tst_BillPreparation::registerGoesOnPast32767()
{
    // Four and a half years of bills at 20 a day.
    addBills({32767});
    const auto window = openWindow();
    // 32768 is one past the largest signed 16-bit value; the number, and the OrderID built from
    // it, must go on without wrapping.
    QCOMPARE(window->PrepareId(), QStringLiteral("0000032768"));
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("10"));
    click(*window, "cmdSaveReqPayment");
    QVERIFY(m_app->prompt.shown().isEmpty());
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().orderId, QStringLiteral("0000032768-1"));

    click(*window, "cmdNewPayment");
    // New after the save counts on from the stored bill.
    QCOMPARE(window->PrepareId(), QStringLiteral("0000032769"));
}

void tst_BillPreparation::registerFullAtTenDigits()
{
    // Leaves exactly one ten-digit number free.
    addBills({9999999998});
    const auto window = openWindow();
    QCOMPARE(window->PrepareId(), QStringLiteral("9999999999"));
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("10"));
    click(*window, "cmdSaveReqPayment");
    QVERIFY(m_app->prompt.shown().isEmpty());
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().orderId, QStringLiteral("9999999999-1"));

    click(*window, "cmdNewPayment");
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("10"));
    // The next bill would need eleven digits: the window refuses it with one message, stores
    // nothing and stays in the unstored state.
    click(*window, "cmdSaveReqPayment");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"The bill register is full: bill numbers end at 9999999999. No bill was stored. "});
    QCOMPARE(storedBills().size(), 1);
    QVERIFY(!window->isStored());
}

void tst_BillPreparation::processPaymentStoresFirst()
{
    // A non-zero value before processing lets the slot see both outcomes: a refused amount leaves
    // it at 3, a processed bill sets it to 0.
    m_state.LbOperateNum = 3;
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("abc"));
    // Process Payment checks the amount the same way Save does, with the same message.
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.texts(), QStringList{incorrectValue(QStringLiteral("1\u00a0250,50"))});
    QCOMPARE(m_state.LbOperateNum, 3);
    QVERIFY(storedBills().isEmpty());

    type(*window, "txtAmount", QStringLiteral("250"));
    QString caption;
    // The handler only records the caption and does nothing else, so no payment is made; the
    // outcome label then reports the bill as not sent.
    ModalHandler payment(QStringLiteral("ProcessPayment"),
                         [&caption](QWidget& opened) { caption = opened.windowTitle(); });
    click(*window, "cmdProcess");
    QVERIFY(payment.handled());
    // Compared exactly, with the two leading blanks.
    QCOMPARE(caption, QStringLiteral("  Process Payment at 0000000000-1"));
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(m_state.LbOperateNum, 0);
    // The merchant sees how it ended, with the bill's number, until the next action.
    QVERIFY(shows(*window, "lblPaymentOutcome"));
    QCOMPARE(
        child<QLabel>(*window, "lblPaymentOutcome")->text(),
        QStringLiteral("Ref. No.: 0000000000-1: not sent to payment; it can be paid later from the list"));
    click(*window, "cmdNewPayment");
    // The outcome label lasts only until the next action; New hides it.
    QVERIFY(!shows(*window, "lblPaymentOutcome"));
}

void tst_BillPreparation::billWithoutAReceiptAddressIsAskedFirst()
{
    // A doubled @ makes the customer's stored e-mail no valid address.
    QVERIFY(Database::open(m_app->context().ownRegister())
                ->execute(QStringLiteral(
                    "INSERT INTO tblCustomer (Name, Email) VALUES ('Per Feil', 'per@@bakken.no')")));
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Per Feil"));
    type(*window, "txtAmount", QStringLiteral("250"));
    ModalHandler payment(QStringLiteral("ProcessPayment"), [](QWidget&) {});
    // The receipt-address question is left unscripted, so nothing answers Yes: the payment window
    // never opens, yet the bill is stored.
    click(*window, "cmdProcess");
    // No (Enter's answer) stores the bill and sends nothing.
    QCOMPARE(
        m_app->prompt.texts(),
        QStringList{"The customer e-mail address of order 0000000000-1, \"per@@bakken.no\", is not a valid "
                    "address, so the customer gets no receipt of the payment. Send the payment request "
                    "anyway?"});
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::No));
    QVERIFY(!payment.handled());
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().status, 2);
    QCOMPARE(
        child<QLabel>(*window, "lblPaymentOutcome")->text(),
        QStringLiteral("Ref. No.: 0000000000-1: not sent to payment; it can be paid later from the list"));
}

void tst_BillPreparation::declinedBillIsOfferedAgain()
{
    // The simulated gateway is told to decline, and it records each request by path, so the slot
    // can count the requests afterwards.
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "decline"});
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("250"));
    // Sent again after the first decline; after the second, no more.
    m_app->prompt.script({Prompt::Answer::Yes, Prompt::Answer::No});

    int conversations = 0;
    std::unique_ptr<ModalHandler> next;
    // The std::function is captured by reference so the handler can install a copy of itself for
    // the second payment window. That must happen before the first window closes, because the
    // retry question and the second window come after it.
    std::function<void(QWidget&)> declineAndClose = [&](QWidget& opened) {
        auto& payment = static_cast<ProcessPayment&>(opened);
        // Waits up to 30 seconds for the gateway's decline to reach the window before counting the
        // conversation and pressing Escape.
        QTRY_COMPARE_WITH_TIMEOUT(payment.locationName(), QStringLiteral("unauthorised"), 30000);
        ++conversations;
        if (conversations == 1)
            next = std::make_unique<ModalHandler>(QStringLiteral("ProcessPayment"), declineAndClose);
        QTest::keyClick(&payment, Qt::Key_Escape);
    };
    ModalHandler first(QStringLiteral("ProcessPayment"), declineAndClose);
    click(*window, "cmdProcess");
    QVERIFY(first.handled());
    QVERIFY(next && next->handled());
    QCOMPARE(conversations, 2);

    const QString question = QStringLiteral(
        "The payment of Ref. No.: 0000000000-1 was declined. Send the same bill to the gateway again?");
    // The retry question follows each decline: the scripted Yes sends again and the scripted No
    // ends it.
    QCOMPARE(m_app->prompt.texts(), (QStringList{question, question}));
    // One bill, sent twice, declined twice, marked nowhere.
    QCOMPARE(storedBills().size(), 1);
    // The status stays 2, the value a stored but unpaid bill has in the other slots.
    QCOMPARE(storedBills().first().status, 2);
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 2);
    QStringList outcomes;
    for (const auto& entry : PaymentJournal(m_app->context().folder.paymentJournal()).entries())
        outcomes.append(PaymentJournal::outcomeName(entry.outcome));
    // Each request is journalled as sent, then with its decline, in that order.
    QCOMPARE(outcomes, (QStringList{"sent", "unauthorised", "sent", "unauthorised"}));
    QVERIFY(shows(*window, "lblPaymentOutcome"));
}

void tst_BillPreparation::billIsStoredThenSentByLink()
{
    const auto gateway =
        GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM), {});
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    // Blank grouping under the Norwegian locale; the bill is stored as 1234.56.
    type(*window, "txtAmount", QStringLiteral("1 234,56"));
    QString url;
    ModalHandler link(QStringLiteral("SendPaymentLink"), [&url](QWidget& dialog) {
        auto* address = child<QLineEdit>(dialog, "txtLinkUrl");
        // Waits up to 20 seconds for the dialog to fill in the link from the gateway. The e-mail
        // box is filled from the picked customer.
        QTest::qWaitFor([address] { return !address->text().isEmpty(); }, 20000);
        url = address->text();
        QCOMPARE(child<QLineEdit>(dialog, "txtLinkEmail")->text(), QStringLiteral("anna@fjord.no"));
        click(dialog, "cmdLinkClose");
    });
    click(*window, "cmdSendLink");
    QVERIFY(link.handled());
    QVERIFY(!url.isEmpty());
    // Stored once, for the amount typed, and sent to payment by its link.
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().amount, QStringLiteral("1234.56"));
    // Status 5 here, unlike the 2 of a stored but unsent bill.
    QCOMPARE(storedBills().first().status, 5);
    const auto made = gateway->requests(QStringLiteral("/api/links"));
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first().value("request").toObject().value("amount").toString(), QStringLiteral("1234.56"));
    QCOMPARE(made.first().value("request").toObject().value("reference").toString(),
             QStringLiteral("0000000000-1"));
    // The link path sends nothing to the form-post endpoint that cmdProcess uses.
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    QCOMPARE(child<QLabel>(*window, "lblPaymentOutcome")->text(),
             QStringLiteral("Ref. No.: 0000000000-1: payment link sent, waiting for the customer"));
}

void tst_BillPreparation::saveQueuedTwiceStoresOneBill()
{
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("250"));
    // Two clicks queued behind each other, as on a busy desk.
    auto* save = child<QPushButton>(*window, "cmdSaveReqPayment");
    // Both clicks wait in the event queue and run one after the other once the event loop turns,
    // as two quick presses would.
    QMetaObject::invokeMethod(save, &QAbstractButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(save, &QAbstractButton::click, Qt::QueuedConnection);
    // QTRY_COMPARE turns the event loop until the first queued click has stored its bill, or until
    // its default timeout.
    QTRY_COMPARE(storedBills().size(), 1);
    // Gives the second queued click time to run; it must not store a second bill.
    QTest::qWait(200);
    QCOMPARE(storedBills().size(), 1);
    // The merchant reads the number the bill got.
    QVERIFY(shows(*window, "lblPaymentOutcome"));
    QCOMPARE(child<QLabel>(*window, "lblPaymentOutcome")->text(), QStringLiteral("Stored as 0000000000-1"));
    QVERIFY(m_app->prompt.texts().isEmpty());
}

void tst_BillPreparation::processPaymentQueuedTwiceSendsOneRequest()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "decline"});
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("250"));
    // Not sent again after the decline.
    m_app->prompt.script({Prompt::Answer::No, Prompt::Answer::No});
    int conversations = 0;
    QTimer closer;
    closer.setInterval(10);
    // Polls every 10 ms for a payment window that is modal, visible and showing the decline, then
    // closes it with Escape and counts one conversation.
    connect(&closer, &QTimer::timeout, this, [&conversations] {
        auto* payment = qobject_cast<ProcessPayment*>(QApplication::activeModalWidget());
        if (!payment || !payment->isVisible() || payment->locationName() != QLatin1String("unauthorised"))
            return;
        ++conversations;
        QTest::keyClick(payment, Qt::Key_Escape);
    });
    closer.start();
    // The second click waits in the queue while the first one's payment
    // window is open.
    auto* process = child<QPushButton>(*window, "cmdProcess");
    QMetaObject::invokeMethod(process, &QAbstractButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(process, &QAbstractButton::click, Qt::QueuedConnection);
    // Up to 30 seconds for the first conversation to end and no modal window to remain.
    QTRY_VERIFY_WITH_TIMEOUT(conversations == 1 && !QApplication::activeModalWidget(), 30000);
    // Gives the second queued click time to act; the counts must still show one conversation, one
    // bill and one gateway request.
    QTest::qWait(500);
    QCOMPARE(conversations, 1);
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
}

void tst_BillPreparation::processPaymentNeedsAnAccountAndAnAmount_data()
{
    // settingsChange is SQL run on the settings database before the window opens, or empty for
    // none. said is the text the final prompt must start with.
    QTest::addColumn<QString>("settingsChange");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("said");
    QTest::newRow("no merchant ID")
        << "UPDATE tblPProvider SET merchantID = '' WHERE ID = 1"
        << "250"
        << "There is no merchant ID for Cardia. Please enter it in Settings before you "
           "send a payment request.";
    // With the provider row deleted, the message quotes the register's own error text.
    QTest::newRow("provider row gone")
        << "DELETE FROM tblPProvider WHERE ID = 1"
        << "250"
        << "The payment provider of this order (number 1) could not be read: No current record";
    // Zero first raises the zero question, which the scripted Yes answers; the refusal then comes
    // from the payment step.
    QTest::newRow("zero")
        << ""
        << "0"
        << "The amount of order 0000000000-1 is 0,00: a payment request for 0,00 or less is "
           "never sent.";
    QTest::newRow("below zero") << ""
                                << "-5"
                                << QStringLiteral("The amount of order 0000000000-1 is \u22125,00: a payment "
                                                  "request for 0,00 or less is never sent.");
}

void tst_BillPreparation::processPaymentNeedsAnAccountAndAnAmount()
{
    QFETCH(QString, settingsChange);
    QFETCH(QString, amount);
    QFETCH(QString, said);
    if (!settingsChange.isEmpty())
        QVERIFY(Database::open(m_app->context().folder.settingsDatabase())->execute(settingsChange));
    const auto window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", amount);
    // One Yes answers the zero question of the zero row. The other rows ask nothing before their
    // message.
    m_app->prompt.script({Prompt::Answer::Yes});
    ModalHandler payment(QStringLiteral("ProcessPayment"), [](QWidget&) {});
    click(*window, "cmdProcess");
    QVERIFY(!payment.handled());
    // last() is used because the zero row has the zero question before this message. Every row's
    // message ends with the line that the bill is stored and nothing was sent, after a CR LF.
    QCOMPARE(m_app->prompt.texts().last(),
             said + QStringLiteral("\r\nThe bill is stored; nothing was sent."));
    // Each refusal comes after the bill is stored, so there is always exactly one bill.
    QCOMPARE(storedBills().size(), 1);
    QVERIFY(window->isStored());
    QCOMPARE(
        child<QLabel>(*window, "lblPaymentOutcome")->text(),
        QStringLiteral("Ref. No.: 0000000000-1: not sent to payment; it can be paid later from the list"));
}

void tst_BillPreparation::unstoredBillIsNotClosedWithoutAWord()
{
    // Nothing filled in: Escape closes at once.
    auto window = openWindow();
    // With nothing filled in there is nothing to lose, so Escape closes the window without a
    // prompt.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(m_app->prompt.shown().isEmpty());

    // Filled in: Escape asks; Cancel, Enter's answer, goes on with the bill.
    window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("250"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // A filled-in bill is not dropped by Escape: the window asks, offers Save, Discard and Cancel,
    // and Cancel is the default answer.
    QCOMPARE(m_app->prompt.texts(), QStringList{"The bill 0000000000-1 is not stored. Save it?"});
    QCOMPARE(m_app->prompt.shown().first().buttons, Prompt::Buttons::SaveDiscardCancel);
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::Cancel));
    QVERIFY(window->isVisible());
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QStringLiteral("250"));
    // Discard, from the Cancel button, closes and stores nothing.
    m_app->prompt.script({Prompt::Answer::Discard});
    // cmdCancel asks the same question; the scripted Discard closes the window without storing.
    click(*window, "cmdCancel");
    QVERIFY(!window->isVisible());
    QVERIFY(storedBills().isEmpty());

    // Save stores the bill as the window closes.
    window = openWindow();
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("250"));
    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::Save});
    // Save answered to the Escape question stores the bill and closes the window; 250 is stored as
    // 250.00.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(storedBills().size(), 1);
    QCOMPARE(storedBills().first().amount, QStringLiteral("250.00"));
}

void tst_BillPreparation::keyboardUse()
{
    const auto window = openWindow();
    // The focus checks need an active window; without one no widget has the focus, whatever the
    // window does.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The customer box has the focus when the window opens.
    QVERIFY(child<QComboBox>(*window, "ComboCust")->hasFocus());
    // "Select Customer" is a prompt, not text to type after.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zq"));
    // Only the typed letters are there, so the placeholder was never text in the box.
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QStringLiteral("Zq"));

    // Tab leaves a multi-line box instead of typing into it.
    auto* comment = child<QPlainTextEdit>(*window, "txtComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Hei"));
    // Tab moves the focus on and adds no tab character to the comment.
    QTest::keyClick(comment, Qt::Key_Tab);
    QCOMPARE(comment->toPlainText(), QStringLiteral("Hei"));
    QVERIFY(!comment->hasFocus());

    // The search opens with its last words selected, so typing replaces
    // them; Down goes into the hits, and Enter picks the highlighted
    // customer, as a click does; so does Space.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        click(*window, "cmdSearch");
        auto* search = child<QLineEdit>(*window, "txtSearch");
        QVERIFY(search->hasFocus());
        // On the second pass the earlier "lund" is selected, so typing replaces it rather than
        // adding to it.
        QCOMPARE(search->selectedText(), search->text());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lund"));
        QCOMPARE(search->text(), QStringLiteral("lund"));
        // Return in the search box runs the search.
        QTest::keyClick(search, Qt::Key_Return);
        auto* hits = child<QListWidget>(*window, "ListSrc");
        QCOMPARE(hits->count(), 1);
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(hits->hasFocus());
        QCOMPARE(hits->currentRow(), 0);
        // Emptied so the check below proves that the key itself picked the customer again.
        child<QLineEdit>(*window, "txtCustEmail")->clear();
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(!shows(*window, "Frame5"));
        QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("anna@fjord.no"));
    }
}

void tst_BillPreparation::searchFramePicksACustomer()
{
    const auto window = openWindow();
    click(*window, "cmdSearch");
    QVERIFY(shows(*window, "Frame5"));
    QCOMPARE(child<QLineEdit>(*window, "txtDataBaseS")->text(), QStringLiteral("VAZ Pay Processor"));
    // The lower-case word finds the customer whose company begins with a capital Æ, so the search
    // ignores case.
    type(*window, "txtSearch", QStringLiteral("ærlig"));
    click(*window, "cmdSearchtxt");
    auto* hits = child<QListWidget>(*window, "ListSrc");
    QCOMPARE(hits->count(), 1);
    QCOMPARE(child<QLineEdit>(*window, "txtSrcMatch")->text(), QStringLiteral("1 Match"));

    // Clicked on the list's viewport at the centre of the hit's rectangle, since that is where
    // mouse events for list items arrive.
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, hits->visualItemRect(hits->item(0)).center());
    QVERIFY(!shows(*window, "Frame5"));
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QStringLiteral("Øyvind Åsheim"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("oyvind@aerlig.no"));

    // A hit whose customer has no e-mail keeps the frame open.
    click(*window, "cmdSearch");
    // This word finds the customer without an e-mail, whose pick is refused.
    type(*window, "txtSearch", QStringLiteral("uten"));
    click(*window, "cmdSearchtxt");
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, hits->visualItemRect(hits->item(0)).center());
    QCOMPARE(m_app->prompt.texts(), QStringList{"Invalid use of Null. Please select Customer."});
    QVERIFY(shows(*window, "Frame5"));
    click(*window, "CloseFr5");
    QVERIFY(!shows(*window, "Frame5"));
}

void tst_BillPreparation::searchMessages()
{
    const auto window = openWindow();
    click(*window, "cmdSearch");
    type(*window, "txtSearch", QStringLiteral("a"));
    click(*window, "cmdSearchtxt");
    // A single letter matches every customer, in one field or another.
    QCOMPARE(child<QLineEdit>(*window, "txtSrcMatch")->text(), QStringLiteral("4 Matches"));

    // Six words, one more than the search allows.
    type(*window, "txtSearch", QStringLiteral("a b c d e f"));
    click(*window, "cmdSearchtxt");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QCOMPARE(m_app->prompt.shown().first().text,
             QStringLiteral(
                 "If you have more than five search criteria, the search becomes too narrow.  Please use "
                 "fewer search words."));
    QCOMPARE(m_app->prompt.shown().first().title, QStringLiteral("Incorrect procedure"));
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Warning);
    // The list and the count keep what they had.
    QCOMPARE(child<QListWidget>(*window, "ListSrc")->count(), 4);

    m_app->prompt.clear();
    // Clicking into the search box empties it.
    QTest::mouseClick(findNamed(*window, "txtSearch"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(*window, "txtSearch")->text(), QString());
    // An empty search informs, then empties both the hit list and the match count.
    click(*window, "cmdSearchtxt");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"Please enter one or more search words, separated by spaces..."});
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Information);
    QCOMPARE(child<QListWidget>(*window, "ListSrc")->count(), 0);
    QCOMPARE(child<QLineEdit>(*window, "txtSrcMatch")->text(), QString());

    type(*window, "txtSearch", QStringLiteral("zebra"));
    click(*window, "cmdSearchtxt");
    // A word that matches nobody gives "No Match" in the count box.
    QCOMPARE(child<QLineEdit>(*window, "txtSrcMatch")->text(), QStringLiteral("No Match"));
}

void tst_BillPreparation::newCustomerIsStoredAndPicked()
{
    const auto window = openWindow();
    // A customer picked first leaves nothing behind once the new one is taken.
    pickCustomer(*window, QStringLiteral("Anna Lund"));
    type(*window, "txtAmount", QStringLiteral("350"));
    ModalHandler adding(QStringLiteral("NewCustomer"), [this](QWidget& dialog) {
        // The dialog opens with the focus in the name box, so typing goes straight into it.
        QCOMPARE(dialog.focusWidget(), findNamed(dialog, "txtNewName"));
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("Åse Ærlig"));
        type(dialog, "txtNewCompany", QStringLiteral("Røros Mat"));
        // An address with nothing after the @ is refused inside the dialog, which stays open for a
        // correction.
        type(dialog, "txtNewEmail", QStringLiteral("ase@"));
        click(dialog, "cmdNewSave");
        QCOMPARE(m_app->prompt.texts(),
                 QStringList{"ase@ is not an e-mail address: the gateway's receipt could not reach it."});
        QVERIFY(dialog.isVisible());
        type(dialog, "txtNewEmail", QStringLiteral("ase@rorosmat.no"));
        // The dialog fills in the company and e-mail from what was typed and picks the new
        // customer in the window.
        click(dialog, "cmdNewSave");
    });
    click(*window, "cmdNewCust");
    QVERIFY(adding.handled());

    const auto database = Database::open(m_app->context().ownRegister());
    // The new customer is looked up by name so its CustomerID can be compared with the bill's
    // below.
    const auto stored = database->queryRow(
        QStringLiteral("SELECT CustomerID, Company, Email FROM tblCustomer WHERE Name = ?"), {"Åse Ærlig"});
    QVERIFY(stored);
    QCOMPARE(stored->text("Company"), QStringLiteral("Røros Mat"));
    QCOMPARE(stored->text("Email"), QStringLiteral("ase@rorosmat.no"));
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QStringLiteral("Åse Ærlig"));
    QVERIFY(child<QComboBox>(*window, "ComboCust")->findText(QStringLiteral("Åse Ærlig")) >= 0);
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QStringLiteral("Røros Mat"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("ase@rorosmat.no"));
    // The amount typed before is kept, and the bill is the new customer's.
    click(*window, "cmdSaveReqPayment");
    const QList<StoredBill> bills = storedBills();
    QCOMPARE(bills.size(), 1);
    // The bill goes to the new customer's CustomerID, not to the one picked before the dialog.
    QCOMPARE(bills.first().customerId, stored->integer("CustomerID"));
    QCOMPARE(bills.first().amount, QStringLiteral("350.00"));
}

void tst_BillPreparation::newCustomerOfAStoredNameOverwritesNothing()
{
    const auto window = openWindow();
    // Types a name already stored with a different e-mail, then tries to save it as a new
    // customer.
    const auto fillIn = [](QWidget& dialog) {
        type(dialog, "txtNewName", QStringLiteral("Anna Lund"));
        type(dialog, "txtNewEmail", QStringLiteral("anna@annet.no"));
        click(dialog, "cmdNewSave");
    };
    // No: the dialog stays for another name; Cancel then adds nothing.
    m_app->prompt.script({Prompt::Answer::No});
    ModalHandler declined(QStringLiteral("NewCustomer"), [&fillIn](QWidget& dialog) {
        fillIn(dialog);
        QVERIFY(dialog.isVisible());
        click(dialog, "cmdNewCancel");
    });
    click(*window, "cmdNewCust");
    QVERIFY(declined.handled());
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"A customer named Anna Lund is stored already, with the e-mail anna@fjord.no. Take "
                         "that customer for the bill?"});
    QVERIFY(child<QLineEdit>(*window, "txtCustEmail")->text().isEmpty());

    // Yes: the stored customer is picked as it is.
    m_app->prompt.script({Prompt::Answer::Yes});
    ModalHandler taken(QStringLiteral("NewCustomer"), fillIn);
    click(*window, "cmdNewCust");
    QVERIFY(taken.handled());
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("anna@fjord.no"));
    const auto database = Database::open(m_app->context().ownRegister());
    // One row for the name, and its e-mail unchanged, so neither answer added or overwrote
    // anything.
    const auto annas = database->queryRow(
        QStringLiteral("SELECT COUNT(*) AS n, MAX(Email) AS e FROM tblCustomer WHERE Name = 'Anna Lund'"));
    QCOMPARE(annas->integer("n"), 1);
    QCOMPARE(annas->text("e"), QStringLiteral("anna@fjord.no"));
}

void tst_BillPreparation::newCustomerByKeyboard()
{
    const auto window = openWindow();
    // Keys go where the dialog's focus is, whether or not the (offscreen)
    // desktop has made it the active window yet.
    // Escape leaves the dialog and adds nobody.
    ModalHandler escaped(QStringLiteral("NewCustomer"), [](QWidget& dialog) {
        QTest::keyClicks(dialog.focusWidget(), QStringLiteral("Per Hansen"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        // The dialog is closed when Escape returns, and no customer is picked.
        QVERIFY(!dialog.isVisible());
    });
    click(*window, "cmdNewCust");
    QVERIFY(escaped.handled());
    QVERIFY(child<QLineEdit>(*window, "txtCustEmail")->text().isEmpty());

    // Name, Tab, company, Tab, e-mail, Enter: stored and picked.
    ModalHandler typed(QStringLiteral("NewCustomer"), [](QWidget& dialog) {
        // A Tab after each of the three fields, so Return comes once the focus has moved past the
        // e-mail box.
        for (const QString& text : {QStringLiteral("Per Hansen"), QStringLiteral("Hansen Bygg"),
                                    QStringLiteral("per@hansenbygg.no")}) {
            QTest::keyClicks(dialog.focusWidget(), text);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        }
        // Return stores the customer and closes the dialog.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    click(*window, "cmdNewCust");
    QVERIFY(typed.handled());
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QStringLiteral("Per Hansen"));
    QCOMPARE(child<QLineEdit>(*window, "txtCompany")->text(), QStringLiteral("Hansen Bygg"));
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), QStringLiteral("per@hansenbygg.no"));
    // The amount is next.
    QCOMPARE(window->focusWidget(), findNamed(*window, "txtAmount"));
}

// tst_BillPreparation declares Q_OBJECT in this source file, so the moc output for it is included
// right after this line.
VAZPAY_TEST_MAIN(tst_BillPreparation)
#include "tst_billpreparation.moc"
