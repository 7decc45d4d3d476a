/*
 * Qt Test cases that drive the payment window (OperatePayment) through the main window. They run
 * against a prepared demo program folder with one database per order source, and against a gateway
 * simulator process whose answer each test chooses. init builds a fresh TestApp under the
 * Norwegian locale and selects source 2; cleanup destroys it, so every case starts from untouched
 * databases. While a window is open, the cases often change a source database, the settings or the
 * payment journal behind it. They then check four things: what the app's prompt stub recorded, how
 * many requests reached the gateway, what the source database now holds, and what the widgets
 * show. The window reads its order list asynchronously, so after any action that reads it again,
 * the cases wait on isLoading() or on a count of OrderListModel::loaded signals before they
 * inspect the list.
 */
#include "CsvReader.h"
#include "DemoProgramFolder.h"
#include "GatewayProcess.h"
#include "HeldDatabase.h"
#include "JournalFixture.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "payment/OutcomeRecording.h"
#include "payment/PaymentGuard.h"
#include "payment/PaymentJournal.h"
#include "payment/ProcessPayment.h"
#include "sources/OperateSource.h"
#include "sources/OrderListQueries.h"
#include "sources/StatusVocabulary.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

// Each private slot is one Qt Test case, run between init and cleanup. A slot ending in _data
// fills the table of rows for the slot of the same name without that suffix.
class tst_Operate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void salesManagerOrderPaidFromTheList();
    void staleRowIsNotSentAgain();
    void periodByCalendarAndShowAll();
    void periodBoundsUnderATwoDigitYear();
    void easyFakturaHeldByItsProgram();
    void easyFakturaAmountAndProviderRefusal();
    void switchingBetweenSources();
    void orderButtonsWaitForAPick();
    void keyboardInTheList();
    void listShowsDatesStatusesAndProvidersAsTexts();
    void bookingsShowTheirStateInWords();
    void sharedSymbolsShowTheirCodes();
    void keysAndDatesAreShownWholeAndWidthsStay();
    void acceptedPaymentIsSaidAndItsOrderStaysPicked();
    void headerClickSortsAndThePickFollows();
    void changeSourceWhileTheListIsReadLeavesNoOrderToPay();
    void acceptanceNotMarkedIsToldOnce();
    void payingFromTheList_data();
    void payingFromTheList();
    void unrecognisedIMagicFileLeavesOnlyClose();
    void failingListSaysWhy();
    void guardRefusesPendingOrdersAndMissingAccounts();
    void orderChangedMeanwhileIsShownBeforeItIsSent_data();
    void orderChangedMeanwhileIsShownBeforeItIsSent();
    void orderPaidMeanwhileIsRefused_data();
    void orderPaidMeanwhileIsRefused();
    void orderWithoutAReceiptAddressIsAskedFirst_data();
    void orderWithoutAReceiptAddressIsAskedFirst();
    void amountThatCannotBeReadIsNeverSent();
    void bookingIsChargedWhatIsLeftToTheOre();
    void missingProviderRowIsRefused();
    void easyFakturaHoldingItsFileMeanwhile();
    void switchToAHeldSourceKeepsTheWindow();
    void exportWritesTheListAsShown();
    void refreshLooksThroughALargeJournalInTheBackground();

private:
    void useSource(int source, const QString& name);
    OperatePayment* openOperate(PayProc_index& mainWindow, int source);
    void pickRow(OperatePayment& window, int row);
    QString sourceDatabase(int source) const;
    QVariant salesManagerValue(const QString& orderId, const QString& column) const;

    std::unique_ptr<TestApp> m_app;
    DemoProgramFolder::Locations m_at;
};

// Starts every case from scratch: a new app, a demo folder prepared for 2026 around the app
// clock's today, and user definitions that point at source 2.
void tst_Operate::init()
{
    // Dates are compared as dd.MM.yyyy text in many cases. That holds only under the Norwegian
    // Bokmål default locale, so it is set before anything formats a date.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    // prepare reports failure as text, so comparing with an empty QString passes on success and
    // prints the reason as the failure otherwise.
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {150, 2500}),
             QString());
    m_at = DemoProgramFolder::locations(m_app->context().folder);
    // Cases that need another source call useSource again before launch and overwrite this choice.
    useSource(2, QStringLiteral("Sales Manager"));
}

// The app is released first, so its windows and connections go before the locale is reset. The C
// locale is restored so that the locale set by init, or by a case such as
// periodBoundsUnderATwoDigitYear, does not outlast the case.
void tst_Operate::cleanup()
{
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

// Starts from configuredUserdef() and replaces only the source number and its display name. Every
// caller does this before m_app->launch().
void tst_Operate::useSource(int source, const QString& name)
{
    UserDefinitions userdef = configuredUserdef();
    userdef.txtDBid = QString::number(source);
    userdef.txtDataBase = name;
    m_app->programFolder.writeUserdef(userdef);
}

// Opens the window for a source the way the merchant does, from the main window's cmdGetOperate
// button. It returns null when the window named OperatePayment_<source> is missing or hidden, or
// when its first list read has not ended within 20 seconds. Callers QVERIFY the result, and
// easyFakturaHeldByItsProgram expects the null.
OperatePayment* tst_Operate::openOperate(PayProc_index& mainWindow, int source)
{
    click(mainWindow, "cmdGetOperate");
    // Each source has its own window, found by object name, so the number in the name must match
    // the source the user definitions select.
    auto* window = mainWindow.findChild<OperatePayment*>(QStringLiteral("OperatePayment_%1").arg(source));
    if (!window || !window->isVisible())
        return nullptr;
    if (!QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000))
        return nullptr;
    return window;
}

// Picks a row with a real mouse click, so the pick goes through the grid's selection handling as
// it would for the merchant.
void tst_Operate::pickRow(OperatePayment& window, int row)
{
    auto* grid = child<QTableView>(window, "dbgOrder");
    const QModelIndex cell = grid->model()->index(row, 0);
    // Without scrolling first, a row below the visible area would have a visualRect outside the
    // viewport and the click would miss it.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// Maps a source number to the database file a case changes behind the window. Sources 2, 3 and 4
// have their own demo databases; any other number, source 1 included, falls to the own register.
QString tst_Operate::sourceDatabase(int source) const
{
    switch (source) {
    case 2:
        return m_at.salesManager;
    case 3:
        return m_at.easyFaktura;
    case 4:
        return m_at.hotelReservation;
    default:
        return m_app->context().ownRegister();
    }
}

// Reads one column of one source 2 order through a connection of its own, apart from the window's.
// The column name is pasted into the SQL text and only the order id is bound, so callers pass
// fixed column names.
QVariant tst_Operate::salesManagerValue(const QString& orderId, const QString& column) const
{
    auto rows = Database::open(m_at.salesManager)
                    ->query(QStringLiteral("SELECT %1 AS Value FROM [Order] WHERE OrderID = ?").arg(column),
                            {orderId});
    rows->first();
    return rows->value(QStringLiteral("Value"));
}

// The whole round trip for a source 2 order: the default list, a pick, sending with the gateway
// set to approve, the stored outcome, and the order seen again under Show All.
void tst_Operate::salesManagerOrderPaidFromTheList()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    // The title has two spaces after "Operate", and the assertion keeps them.
    QCOMPARE(window->windowTitle(), QStringLiteral("Operate  - Current Source: Sales Manager"));
    QVERIFY(mainWindow->state().SmIndexRet);
    // The default period runs from 14 days before the clock's today through today, written in the
    // Norwegian short date form.
    QCOMPARE(child<QLineEdit>(*window, "txtStartDate")->text(), QStringLiteral("28.11.2026"));
    QCOMPARE(child<QLineEdit>(*window, "txtEndDate")->text(), QStringLiteral("12.12.2026"));

    // The last 14 days, not paid.
    OrderListModel& list = window->list();
    QVERIFY(list.rowCount() > 20);
    // Column 3 holds the raw status code. Every listed row has code 2, whose word this case later
    // reads as "Not Paid".
    for (int row = 0; row < list.rowCount(); ++row)
        QCOMPARE(list.value(row, 3).toInt(), 2);

    pickRow(*window, 3);
    const QString orderId = list.value(3, 0).toString();
    // The reference box shows the order id followed by "-2".
    QCOMPARE(child<QLineEdit>(*window, "txtDataBase")->text(), QStringLiteral("Ref. No.: %1-2").arg(orderId));
    // The amount box must show the same text as the grid's display role for column 4, not the raw
    // value.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), list.data(list.index(3, 4)).toString());
    QVERIFY(!child<QLineEdit>(*window, "txtCurrSymb")->text().isEmpty());
    QVERIFY(shows(*window, "picStatus"));
    QCOMPARE(child<QLabel>(*window, "picStatus")->toolTip(), QStringLiteral("Not Paid"));
    // A screen reader reads the status picture as its word.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(child<QLabel>(*window, "picStatus"))->text(QAccessible::Name),
        QStringLiteral("Not Paid"));

    click(*window, "cmdProcess");
    // Exactly one request reaches the gateway's prep script. The order's stored status then
    // becomes 5, shown as "Waiting for Auth" further down.
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
    QCOMPARE(salesManagerValue(orderId, "PaymentStatusID").toInt(), 5);
    // The stored comment begins with the clock's date, a slash, the provider's name and a
    // backslash followed by a space.
    QVERIFY(salesManagerValue(orderId, "PaymentComment")
                .toString()
                .startsWith(QStringLiteral("12.12.2026/Cardia\\ ")));

    // The list is read again: the order has left the not paid list.
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    for (int row = 0; row < list.rowCount(); ++row)
        QVERIFY(list.value(row, 0).toString() != orderId);
    QVERIFY(m_app->prompt.shown().isEmpty());

    // Under Show All, up to today by the end calendar, it stands waiting and cannot be sent again.
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    click(*window, "cmdEndDate");
    QVERIFY(shows(*window, "TimeFrameEnd"));
    emit child<QCalendarWidget>(*window, "MonthViewEnd")->clicked(m_app->clock.today());
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    int paidRow = -1;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.value(row, 0).toString() == orderId)
            paidRow = row;
    }
    QVERIFY(paidRow >= 0);
    // The order is still listed, now with status code 5.
    QCOMPARE(list.value(paidRow, 3).toInt(), 5);
    pickRow(*window, paidRow);
    QCOMPARE(child<QLabel>(*window, "picStatus")->toolTip(), QStringLiteral("Waiting for Auth"));
    // cmdProcess is hidden for an order waiting for authorisation, so it cannot be sent twice.
    QVERIFY(!shows(*window, "cmdProcess"));
    click(*window, "cmdClose");
    QVERIFY(!window->isVisible());
}

// The window checks the order again at the moment Process Payment is pressed, not only when the
// list was read.
void tst_Operate::staleRowIsNotSentAgain()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    pickRow(*window, 0);
    const QString orderId = window->list().value(0, 0).toString();
    // The merchant marks it paid in the back office meanwhile.
    QVERIFY(
        Database::open(m_at.salesManager)
            ->execute(QStringLiteral("UPDATE [Order] SET PaymentStatusID = 3 WHERE OrderID = ?"), {orderId}));
    click(*window, "cmdProcess");
    // One prompt, naming the order as "Paid" now, and no request to the gateway.
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(
        m_app->prompt.texts().first().startsWith(QStringLiteral("Order %1 is \"Paid\" now").arg(orderId)),
        qPrintable(m_app->prompt.texts().first()));
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
}

// The start calendar changes the period, Show All matches the query OrderListQueries builds for
// that period, and a start after the end empties the list.
void tst_Operate::periodByCalendarAndShowAll()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    const QDate today = m_app->clock.today();

    click(*window, "cmdStartDate");
    // While the start calendar is open, the end date button is hidden, so only one calendar can be
    // open at a time.
    QVERIFY(shows(*window, "TimeFrameStart"));
    QVERIFY(!shows(*window, "cmdEndDate"));
    // A click on a day closes the calendar, writes the date into the start box and starts a new
    // read. With today's date, three days back shows as 09.12.2026 in the box.
    emit child<QCalendarWidget>(*window, "MonthViewStart")->clicked(today.addDays(-3));
    QVERIFY(!shows(*window, "TimeFrameStart"));
    QCOMPARE(child<QLineEdit>(*window, "txtStartDate")->text(), QStringLiteral("09.12.2026"));
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));

    auto* filter = child<QComboBox>(*window, "cboChngStatus");
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QVERIFY(filter);
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // The window's row count is checked against the same query run straight on the database, for
    // the same period and with 0 as its second argument, the value this case pairs with Show All.
    const auto expected = OrderListQueries::salesManager({today.addDays(-3), today}, 0);
    QCOMPARE(window->list().rowCount(),
             Database::open(m_at.salesManager)->query(expected.sql, expected.values)->rowCount());

    // A start after the end lists nothing.
    click(*window, "cmdStartDate");
    // A start one day after the end leaves no date that can match.
    emit child<QCalendarWidget>(*window, "MonthViewStart")->clicked(today.addDays(1));
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // QTRY_ is used because the empty label may appear only after the load has ended.
    QTRY_VERIFY(shows(*window, "txtGridIsEmpty"));
    QCOMPARE(child<QLabel>(*window, "txtGridIsEmpty")->text(),
             QStringLiteral("There is no match on this period."));
    QVERIFY(!shows(*window, "dbgOrder"));
    QVERIFY(!shows(*window, "cmdProcess"));
}

// Orders placed around both ends of the period, plus one a hundred years earlier, show which
// stored times the default and the picked periods include under a locale whose boxes print
// two-digit years.
void tst_Operate::periodBoundsUnderATwoDigitYear()
{
    // US English shows dates with two-digit years ("11/28/26"): the period
    // must still be 2026's, whatever the boxes show.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto shop = Database::open(m_at.salesManager);
    QVERIFY(shop);
    // The default period runs from the start day at 00:00:00 up to the end day. The expected list
    // shows that the end reaches the next midnight (00:00:00) and stops before the second after it
    // (00:00:01). The row one second before the start day is left out. The row a century back
    // would be listed if the two-digit year were read back as 19xx.
    const QList<std::pair<QString, QString>> edges{
        {"EDGE-BEFORE", "2026-11-27 23:59:59"}, {"EDGE-START", "2026-11-28 00:00:00"},
        {"EDGE-END", "2026-12-12 23:59:59"},    {"EDGE-MIDNIGHT", "2026-12-13 00:00:00"},
        {"EDGE-AFTER", "2026-12-13 00:00:01"},  {"EDGE-CENTURY", "1926-12-01 12:00:00"},
    };
    // Each edge order borrows the lowest existing CustomerID, so it joins the customer table like
    // a real order. Status 2 keeps it under the default not-paid filter.
    for (const auto& [orderId, stored] : edges)
        QVERIFY(shop->execute(
            QStringLiteral("INSERT INTO [Order] (OrderID, OrderDate, CustomerID, PaymentStatusID, "
                           "TotalIncTax, Currency1) SELECT ?, ?, min(CustomerID), 2, 100, "
                           "'NOK' FROM Customer"),
            {orderId, stored}));
    // Keeps only the inserted EDGE- ids and sorts them, so the comparisons do not depend on the
    // list's sort order or on the fixture's own orders.
    const auto listedEdges = [](OperatePayment& window) {
        QStringList listed;
        for (int row = 0; row < window.list().rowCount(); ++row) {
            if (const QString id = window.list().value(row, 0).toString();
                id.startsWith(QLatin1String("EDGE-")))
                listed.append(id);
        }
        listed.sort();
        return listed;
    };

    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    QCOMPARE(child<QLineEdit>(*window, "txtStartDate")->text(), QStringLiteral("11/28/26"));
    QCOMPARE(child<QLineEdit>(*window, "txtEndDate")->text(), QStringLiteral("12/12/26"));
    QCOMPARE(listedEdges(*window), (QStringList{"EDGE-END", "EDGE-MIDNIGHT", "EDGE-START"}));

    // A period picked by the calendars moves with the days picked, not a century.
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    click(*window, "cmdStartDate");
    // Both picks move the period one day earlier. The day-before row (23:59:59) now falls inside.
    // The end-day row at 23:59:59 and the midnight row fall outside, because the new end is a day
    // earlier.
    emit child<QCalendarWidget>(*window, "MonthViewStart")->clicked(QDate(2026, 11, 27));
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 1, 20000);
    click(*window, "cmdEndDate");
    emit child<QCalendarWidget>(*window, "MonthViewEnd")->clicked(QDate(2026, 12, 11));
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 2, 20000);
    QCOMPARE(child<QLineEdit>(*window, "txtStartDate")->text(), QStringLiteral("11/27/26"));
    QCOMPARE(listedEdges(*window), (QStringList{"EDGE-BEFORE", "EDGE-START"}));
}

// A source 3 database held by another program keeps its window from opening, and says so once.
void tst_Operate::easyFakturaHeldByItsProgram()
{
    useSource(3, QStringLiteral("Easy Faktura"));
    const auto mainWindow = m_app->launch();
    const auto easyFaktura = Database::open(m_at.easyFaktura);
    // BEGIN EXCLUSIVE followed by an update that changes nothing makes this connection hold the
    // database's write lock until ROLLBACK.
    QVERIFY(easyFaktura->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(easyFaktura->execute(QStringLiteral("UPDATE Faktura SET Status = Status")));
    QVERIFY(!openOperate(*mainWindow, 3));
    // The lock is released right after the open attempt and before the prompt checks. A failing
    // check returns from the case, and it would otherwise leave the file locked.
    QVERIFY(easyFaktura->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(m_app->prompt.shown().size(), 1);
    // The prompt ends with a CRLF and a Norwegian sentence, and contains the English words "locked
    // by another program".
    QVERIFY(m_app->prompt.texts().first().endsWith(QStringLiteral("\r\nVennligst lukk Easy Faktura.")));
    QVERIFY(m_app->prompt.texts().first().contains(QStringLiteral("locked by another program")));
    // The main window stays usable.
    QVERIFY(!QApplication::activeModalWidget());
}

// A source 3 invoice's amount is added up by OrderListQueries::easyFakturaAmount. With provider
// number 3 set, the currency is refused before anything is sent.
void tst_Operate::easyFakturaAmountAndProviderRefusal()
{
    useSource(3, QStringLiteral("Easy Faktura"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 3);
    QVERIFY(window);
    QVERIFY(window->list().rowCount() > 0);
    pickRow(*window, 0);
    // Column 4 of a source 3 row holds the invoice number that easyFakturaAmount takes, read as a
    // 64-bit integer.
    const qint64 invoice = window->list().value(0, 4).toLongLong();
    const auto amount = OrderListQueries::easyFakturaAmount(*Database::open(m_at.easyFaktura), invoice);
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), amount->toDisplayText());
    QCOMPARE(child<QLineEdit>(*window, "txtCurrSymb")->text(), QStringLiteral("Nkr"));

    // The provider number is changed in the running state, not in the stored user definitions, so
    // this click alone uses provider 3.
    mainWindow->state().userdef.txtPPNum = QStringLiteral("3");
    click(*window, "cmdProcess");
    // The whole list of prompts is compared, so the refusal must be the only box shown.
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"Sorry, Cardia don't support the currency: (NOK) Norwegian Kroner\r\n Please change "
                         "Payment Provider to process this order."});
}

// Switching sources hides one window and shows another. Returning keeps the first window's period,
// reads its list again and drops the pick.
void tst_Operate::switchingBetweenSources()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* shop = openOperate(*mainWindow, 2);
    QVERIFY(shop);
    // The first source window opens application-modal over the main window.
    QCOMPARE(shop->windowModality(), Qt::ApplicationModal);
    // The merchant narrows the shop's period before switching.
    QSignalSpy shopLoads(&shop->list(), &OrderListModel::loaded);
    click(*shop, "cmdStartDate");
    emit child<QCalendarWidget>(*shop, "MonthViewStart")->clicked(m_app->clock.today().addDays(-2));
    QTRY_VERIFY_WITH_TIMEOUT(shopLoads.size() == 1, 20000);
    // The loaded signal's first argument is empty for this read, which succeeded. takeFirst
    // empties the spy, so the count of 1 checked later is the read after the return.
    QCOMPARE(shopLoads.takeFirst().at(0).toString(), QString());
    QVERIFY(shop->list().rowCount() > 0);
    const QString paidMeanwhile = shop->list().value(0, 0).toString();

    click(*shop, "cmdChangeSource");
    // The source list shows in place of the grid and the status filter, and takes the keyboard
    // focus.
    QVERIFY(shows(*shop, "ComboDB"));
    // The list takes the focus from the button it replaces.
    QVERIFY(findNamed(*shop, "ComboDB")->hasFocus());
    QVERIFY(!shows(*shop, "dbgOrder"));
    QVERIFY(!shows(*shop, "cboChngStatus"));
    const auto* sources = child<QComboBox>(*shop, "ComboDB");
    QStringList listed;
    for (int entry = 0; entry < sources->count(); ++entry)
        listed.append(sources->itemText(entry));
    // Exactly these four source names, in this order.
    QCOMPARE(listed, (QStringList{"Easy Faktura", "iMagic Software", "Sales Manager", "VAZ Pay Processor"}));
    pick(*shop, "ComboDB", QStringLiteral("Easy Faktura"));
    // Picking another source opens that source's own window, also application-modal, and hides the
    // current one.
    auto* invoices = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_3"));
    QVERIFY(invoices && invoices->isVisible());
    QVERIFY(!shop->isVisible());
    QCOMPARE(invoices->windowModality(), Qt::ApplicationModal);

    // Meanwhile the shop's back office settles one of the listed orders.
    QVERIFY(Database::open(m_at.salesManager)
                ->execute(QStringLiteral("UPDATE [Order] SET PaymentStatusID = 3 WHERE OrderID = ?"),
                          {paidMeanwhile}));

    // Back to the shop: shown again without blocking, its period kept, its list read afresh.
    click(*invoices, "cmdChangeSource");
    pick(*invoices, "ComboDB", QStringLiteral("Sales Manager"));
    QVERIFY(shop->isVisible());
    QVERIFY(!invoices->isVisible());
    QCOMPARE(shop->windowModality(), Qt::NonModal);
    QCOMPARE(child<QLineEdit>(*shop, "txtStartDate")->text(), QStringLiteral("10.12.2026"));
    // One new read after the return, without an error, and the order settled meanwhile is gone
    // from it.
    QTRY_VERIFY_WITH_TIMEOUT(shopLoads.size() == 1, 20000);
    QCOMPARE(shopLoads.takeFirst().at(0).toString(), QString());
    QVERIFY(shop->list().rowCount() > 0);
    for (int row = 0; row < shop->list().rowCount(); ++row)
        QVERIFY(shop->list().value(row, 0).toString() != paidMeanwhile);

    // Its own source switches nothing.
    click(*shop, "cmdChangeSource");
    pick(*shop, "ComboDB", QStringLiteral("Sales Manager"));
    QVERIFY(shop->isVisible());
    QVERIFY(!shows(*shop, "ComboDB"));
    QVERIFY(shows(*shop, "cmdStartDate"));
    QVERIFY(m_app->prompt.shown().isEmpty());
}

// Process Payment and Change Status are disabled until a row is picked, and again after any read
// of the list, which clears the pick.
void tst_Operate::orderButtonsWaitForAPick()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    QVERIFY(window->list().rowCount() > 0);
    const auto enabled = [window](const char* name) {
        return child<QPushButton>(*window, name)->isEnabled();
    };
    QVERIFY(!enabled("cmdProcess"));
    QVERIFY(!enabled("cmdChStatus"));

    pickRow(*window, 0);
    QVERIFY(enabled("cmdProcess"));
    QVERIFY(enabled("cmdChStatus"));

    // A list read again forgets the pick, and so do the buttons.
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 1, 20000);
    QVERIFY(!enabled("cmdProcess"));
    QVERIFY(!enabled("cmdChStatus"));
    QVERIFY(m_app->prompt.shown().isEmpty());
}

// Keyboard handling in and around the grid: arrows pick, Enter moves the focus on, Tab leaves, and
// Escape closes the inner calendar before the window.
void tst_Operate::keyboardInTheList()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    // Focus checks are reliable only once the window is the active window.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* grid = child<QTableView>(*window, "dbgOrder");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(window->selectedOrder().has_value());

    // Enter picks the row and hands the focus to Process Payment; nothing is sent.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "cmdProcess"));
    QVERIFY(window->isVisible());
    QVERIFY(m_app->prompt.shown().isEmpty());

    // Tab leaves the list.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);

    // Enter elsewhere opens no calendar.
    child<QComboBox>(*window, "cboChngStatus")->setFocus();
    // Return on the status filter opens neither calendar frame.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!shows(*window, "TimeFrameStart"));
    QVERIFY(!shows(*window, "TimeFrameEnd"));
    QVERIFY(m_app->prompt.shown().isEmpty());

    // Escape closes an open calendar before the window.
    click(*window, "cmdStartDate");
    QVERIFY(shows(*window, "TimeFrameStart"));
    // If no widget has the focus, the key goes to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    // The first Escape closes only the open start calendar and brings the end date button back.
    // The second one closes the window.
    QVERIFY(!shows(*window, "TimeFrameStart"));
    QVERIFY(window->isVisible());
    QVERIFY(shows(*window, "cmdEndDate"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// The model keeps raw codes behind value() and gives display text through data(), so the window's
// rules read codes while the grid shows words.
void tst_Operate::listShowsDatesStatusesAndProvidersAsTexts()
{
    useSource(1, QStringLiteral("VAZ Pay Processor"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 1);
    QVERIFY(window);
    const OrderListModel& list = window->list();
    QVERIFY(list.rowCount() > 0);
    const auto shown = [&list](int column) { return list.data(list.index(0, column)).toString(); };
    // The codes stay in the model for the rules that read them.
    const QString stored = list.value(0, 1).toString();
    // The stored date uses a space between date and time. Replacing it with 'T' makes it ISO 8601
    // text that Qt::ISODate can parse, for example "2026-12-01 10:00:00" becomes
    // "2026-12-01T10:00:00".
    const QDateTime ordered = QDateTime::fromString(QString(stored).replace(u' ', u'T'), Qt::ISODate);
    QVERIFY2(ordered.isValid(), qPrintable(stored));
    // The date is shown in the default locale's short format, which under this case's Norwegian
    // locale means dd.MM.yyyy and a time.
    QCOMPARE(shown(1), QLocale().toString(ordered, QLocale::ShortFormat));
    QCOMPARE(list.value(0, 3).toInt(), 2);
    QCOMPARE(shown(3), QStringLiteral("Not Paid"));
    // Column 8 holds the provider's ID. The grid shows the name the settings database gives that
    // ID.
    const auto provider = SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {})
                              ->providerById(list.value(0, 8).toInt());
    QVERIFY(provider);
    QCOMPARE(shown(8), provider->name);
    // The amount column is aligned right and vertically centred.
    QCOMPARE(list.data(list.index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
}

// Kroner of three countries share "kr": beside the amount the code tells
// them apart, while the payment page keeps the symbol.
void tst_Operate::sharedSymbolsShowTheirCodes()
{
    useSource(1, QStringLiteral("VAZ Pay Processor"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 1);
    QVERIFY(window);
    QHash<QString, QString> shownFor;
    // Picks the first row of each ISO code in column 5 and records what the currency box shows for
    // it.
    for (int row = 0; row < window->list().rowCount(); ++row) {
        const QString iso = window->list().value(row, 5).toString();
        if (shownFor.contains(iso))
            continue;
        pickRow(*window, row);
        shownFor.insert(iso, child<QLineEdit>(*window, "txtCurrSymb")->text());
    }
    // The case needs at least two codes, one of them NOK or SEK, for the shared-symbol rule to be
    // tested at all. The codes found are printed on failure.
    QVERIFY2(shownFor.size() >= 2 &&
                 (shownFor.contains(QStringLiteral("NOK")) || shownFor.contains(QStringLiteral("SEK"))),
             qPrintable(QStringList(shownFor.keys()).join(u' ')));
    const auto settings = SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {});
    for (auto shown = shownFor.cbegin(); shown != shownFor.cend(); ++shown) {
        const QString symbol = settings->currencyByIso(shown.key())->symbol;
        // For example, if NOK's symbol is shared in the settings, the box must show "NOK"; if the
        // symbol is not shared, it shows the symbol.
        QCOMPARE(shown.value(), *settings->symbolIsShared(symbol) ? shown.key() : symbol);
    }
}

// A booking's state is its word, as its sums and marker make it; its
// arrival, a day without a time, shows no time.
void tst_Operate::bookingsShowTheirStateInWords()
{
    useSource(4, QStringLiteral("iMagic Software"));
    const auto mainWindow = m_app->launch();
    OperatePayment* bookings = openOperate(*mainWindow, 4);
    QVERIFY(bookings);
    const OrderListModel& booked = bookings->list();
    QVERIFY(booked.rowCount() > 0);
    // Each row's raw values are read back into a SelectedOrder with an empty currency code. Its
    // booking part decides the word expected in column 5.
    for (int row = 0; row < booked.rowCount(); ++row) {
        const SelectedOrder booking = OperateSource::readColumns(Source::IMagic, booked.rowValues(row), {});
        QCOMPARE(booked.data(booked.index(row, 5)).toString(),
                 StatusVocabulary::GetsStatus(booking.booking).text);
        // The arrival column's display text contains no colon, so no time is shown.
        QVERIFY(!booked.data(booked.index(row, 1)).toString().contains(u':'));
    }
}

// Order keys and dates fit their columns, the status column is wide enough for longer states, and
// a width the merchant sets survives a new read.
void tst_Operate::keysAndDatesAreShownWholeAndWidthsStay()
{
    useSource(1, QStringLiteral("VAZ Pay Processor"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 1);
    QVERIFY(window);
    auto* grid = child<QTableView>(*window, "dbgOrder");
    const OrderListModel& list = window->list();
    QVERIFY(list.rowCount() > 0);
    // Measured with the grid's own font: the first row's key (column 0) and date (column 1) must
    // be narrower than their columns.
    for (const int column : {0, 1}) {
        const QString text = list.data(list.index(0, column)).toString();
        QVERIFY2(grid->fontMetrics().horizontalAdvance(text) < grid->columnWidth(column), qPrintable(text));
    }
    // The unpaid list shows "Not Paid" only, yet its status column takes the
    // longest state an order may come to, read in a later refresh.
    for (const QString& state : {QStringLiteral("Waiting for Auth"), QStringLiteral("Refunded")})
        QVERIFY2(grid->fontMetrics().horizontalAdvance(state) < grid->columnWidth(3), qPrintable(state));
    // When the columns are wider than the view, a horizontal scroll bar appears rather than the
    // columns being squeezed.
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // A width the merchant sets survives a change of filter.
    grid->horizontalHeader()->resizeSection(2, 333);
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 1, 20000);
    QCOMPARE(grid->columnWidth(2), 333);
}

// An accepted payment is reported below the list, and after the list is read again the same order
// stays picked with its new status.
void tst_Operate::acceptedPaymentIsSaidAndItsOrderStaysPicked()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    // Under Show All, the first row with status 2 is used, so the paid order is still in the list
    // after the read that follows the payment.
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 1, 20000);
    int row = -1;
    for (int candidate = 0; candidate < window->list().rowCount() && row < 0; ++candidate) {
        if (window->list().value(candidate, 3).toInt() == 2)
            row = candidate;
    }
    QVERIFY(row >= 0);
    pickRow(*window, row);
    const QString orderId = window->selectedOrder()->key;

    click(*window, "cmdProcess");
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
    // The outcome line joins the reference text ("Ref. No.: " followed by the id and "-2") with
    // the words for an accepted request.
    QCOMPARE(child<QLabel>(*window, "lblPaymentOutcome")->text(),
             QStringLiteral("Ref. No.: %1-2: accepted, waiting for authorisation").arg(orderId));
    QVERIFY(shows(*window, "lblPaymentOutcome"));
    // Read again, the order is still listed under Show All: picked, in its new state.
    QTRY_VERIFY_WITH_TIMEOUT(loads.size() == 2, 20000);
    QVERIFY(window->selectedOrder().has_value());
    QCOMPARE(window->selectedOrder()->key, orderId);
    QCOMPARE(window->selectedOrder()->statusCode, 5);
    QCOMPARE(child<QLabel>(*window, "picStatus")->toolTip(), QStringLiteral("Waiting for Auth"));
    QVERIFY(shows(*window, "lblPaymentOutcome"));
}

// Clicking the date header sorts the list through a new read, and the pick moves with its order to
// the order's new row.
void tst_Operate::headerClickSortsAndThePickFollows()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    const OrderListModel& list = window->list();
    QVERIFY(list.rowCount() > 5);
    pickRow(*window, 3);
    const QString picked = window->selectedOrder()->key;
    // The header is clicked in the middle of the date column (section 1), so the click lands on
    // that section.
    auto* header = child<QTableView>(*window, "dbgOrder")->horizontalHeader();
    const auto dates = [&list] {
        QStringList values;
        for (int row = 0; row < list.rowCount(); ++row)
            values.append(list.value(row, 1).toString());
        return values;
    };
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    // The first click sorts ascending and the second descending. The sort indicator must follow
    // each one.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 20000);
        loads.clear();
        // The expected order is the list's own dates sorted as text. Stored dates begin with the
        // year, so text order is date order.
        QStringList expected = dates();
        std::sort(expected.begin(), expected.end());
        if (order == Qt::DescendingOrder)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(dates(), expected);
        QCOMPARE(header->sortIndicatorOrder(), order);
        QVERIFY(window->selectedOrder().has_value());
        QCOMPARE(window->selectedOrder()->key, picked);
    }
}

// A read that ends after the source list has been opened must not bring back a picked order or its
// buttons.
void tst_Operate::changeSourceWhileTheListIsReadLeavesNoOrderToPay()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* shop = openOperate(*mainWindow, 2);
    QVERIFY(shop);
    pickRow(*shop, 3);
    QVERIFY(shop->selectedOrder().has_value());
    // A header click reads the list again, the pick to follow; before that
    // read ends, the merchant opens the list of sources.
    QSignalSpy loads(&shop->list(), &OrderListModel::loaded);
    auto* header = child<QTableView>(*shop, "dbgOrder")->horizontalHeader();
    // Five pixels into the date section is enough to hit it. The click starts a read at once,
    // which the next line checks before the read can end.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QVERIFY(shop->list().isLoading());
    click(*shop, "cmdChangeSource");
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 20000);
    // A short wait lets the window finish handling the read's end before the checks.
    QTest::qWait(50);
    // The read that ended meanwhile brings back no order, nor anything to
    // press for one.
    QVERIFY(!shop->selectedOrder().has_value());
    QCOMPARE(child<QLineEdit>(*shop, "txtCustomer")->text(), QString());
    QCOMPARE(child<QLineEdit>(*shop, "txtAmount")->text(), QString());
    // The grid and every button that acts on an order stay hidden while the source list is open.
    for (const char* hidden : {"dbgOrder", "cmdProcess", "cmdChStatus", "cmdShowDetails"})
        QVERIFY2(!shows(*shop, hidden), hidden);
    // Alt+P opens no dialog besides the window itself and shows no prompt.
    QTest::keyClick(shop, Qt::Key_P, Qt::AltModifier);
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == shop);
    QVERIFY(m_app->prompt.shown().isEmpty());

    // The same source picked again: its list is back, nothing picked.
    pick(*shop, "ComboDB", QStringLiteral("Sales Manager"));
    QTRY_VERIFY_WITH_TIMEOUT(!shop->list().isLoading() && shows(*shop, "dbgOrder"), 20000);
    QVERIFY(!shop->selectedOrder().has_value());
}

// The gateway simulator accepts, but marking the order in the source database fails while another
// program holds it. The merchant gets one message and the journal keeps one pending entry.
void tst_Operate::acceptanceNotMarkedIsToldOnce()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "interactive"});
    const auto mainWindow = m_app->launch();
    OperatePayment* shop = openOperate(*mainWindow, 2);
    QVERIFY(shop);
    pickRow(*shop, 0);
    const QString key = shop->selectedOrder()->key;
    // The customer pays on the card page just as the shop's back office
    // holds its database.
    std::optional<HeldDatabase> backOffice;
    QTimer payer;
    // Every 50 ms the timer looks for the payment dialog showing its card page. The first time it
    // finds one, it takes hold of the source 2 database and clicks the page's pay button by
    // JavaScript. The backOffice check makes this happen only once.
    connect(&payer, &QTimer::timeout, this, [&] {
        auto* payment = qobject_cast<ProcessPayment*>(QApplication::activeModalWidget());
        if (backOffice || !payment || payment->locationName() != QLatin1String("Card payment"))
            return;
        backOffice.emplace(m_at.salesManager);
        payment->browser().page()->runJavaScript(QStringLiteral("document.getElementById('pay').click()"));
    });
    payer.start(50);
    // The timer must fire while this click is still running, because backOffice is checked right
    // after it.
    click(*shop, "cmdProcess");
    payer.stop();
    QVERIFY(backOffice);
    // The hold is released before the checks.
    backOffice.reset();
    // One box says it, and the line below the list does not call the order
    // waiting for authorisation.
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(
                 QStringLiteral("The gateway accepted the payment request of order %1, but").arg(key)),
             qPrintable(m_app->prompt.texts().first()));
    QVERIFY2(child<QLabel>(*shop, "lblPaymentOutcome")->text().contains(QStringLiteral("not yet marked")),
             qPrintable(child<QLabel>(*shop, "lblPaymentOutcome")->text()));
    // The unmarked acceptance stays in the payment journal as exactly one pending entry.
    QCOMPARE(PaymentJournal(m_app->context().folder.paymentJournal()).pending().size(), 1);
}

// Export writes exactly the rows and order the grid shows. It handles a cancelled file choice, a
// semicolon-separated form with decimal commas, and a target that is one of the app's own
// databases.
void tst_Operate::exportWritesTheListAsShown()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    // Every status, sorted by date the other way round, as the merchant set it.
    QSignalSpy loads(&window->list(), &OrderListModel::loaded);
    pick(*window, "cboChngStatus", QStringLiteral("Show All"));
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 20000);
    auto* header = child<QTableView>(*window, "dbgOrder")->horizontalHeader();
    // Two clicks on the date header: the first sorts ascending and the second descending, so the
    // export must follow the descending order.
    for (int click = 0; click < 2; ++click) {
        loads.clear();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 20000);
    }
    const OrderListModel& list = window->list();
    QStringList shownKeys;
    for (int row = 0; row < list.rowCount(); ++row)
        shownKeys.append(list.value(row, 0).toString());
    QVERIFY(shownKeys.size() > 20);

    // Cancelled: nothing is written.
    click(*window, "cmdExport");
    QVERIFY(m_app->prompt.suggestedFile().endsWith(QStringLiteral(".csv")));
    // The chosen name holds a comma, a space and non-ASCII letters.
    const QString file = QDir(m_app->context().folder.root()).filePath(QStringLiteral("liste, æøå.csv"));
    QVERIFY(!QFile::exists(file));

    m_app->prompt.chooseFile(file);
    click(*window, "cmdExport");
    // The export reports through the outcome line, so the case waits for that line rather than for
    // the button.
    QTRY_VERIFY_WITH_TIMEOUT(shows(*window, "lblPaymentOutcome"), 20000);
    // The message counts the rows written and shows the path with native separators.
    QCOMPARE(
        child<QLabel>(*window, "lblPaymentOutcome")->text(),
        QStringLiteral("%1 orders exported to %2").arg(shownKeys.size()).arg(QDir::toNativeSeparators(file)));
    QVERIFY(child<QPushButton>(*window, "cmdExport")->isEnabled());

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const auto rows = readCsv(written.readAll());
    QVERIFY(rows);
    // The first CSV row is the fixed header. The first field of every later row is the order key,
    // in the grid's order.
    QCOMPARE(rows->first(), (QStringList{"Order", "Date", "Customer", "Status", "Amount", "Currency"}));
    QStringList writtenKeys;
    for (qsizetype row = 1; row < rows->size(); ++row)
        writtenKeys.append(rows->at(row).first());
    QCOMPARE(writtenKeys, shownKeys);
    QVERIFY(m_app->prompt.shown().isEmpty());

    // For a spreadsheet under Norwegian settings: semicolons and decimal commas.
    m_app->prompt.chooseFile(file, CsvSeparator::Semicolon);
    click(*window, "cmdExport");
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(*window, "cmdExport")->isEnabled(), 20000);
    QFile semicolons(file);
    QVERIFY(semicolons.open(QIODevice::ReadOnly));
    const auto european = readCsv(semicolons.readAll(), u';');
    QVERIFY(european);
    QCOMPARE(european->size(), rows->size());
    // The amount field of the first order is the comma-separated export's text with '.' replaced
    // by ','. For example, "100.50" becomes "100,50".
    QCOMPARE(european->at(1).at(4), QString(rows->at(1).at(4)).replace(u'.', u','));

    // A slip that picks the web shop's database: refused, the database as it was.
    const QByteArray shop = [this] {
        QFile database(m_at.salesManager);
        return database.open(QIODevice::ReadOnly) ? database.readAll() : QByteArray();
    }();
    m_app->prompt.chooseFile(m_at.salesManager);
    click(*window, "cmdExport");
    // The refusal is the only prompt, and the database file is left exactly as it was.
    QCOMPARE(m_app->prompt.texts(),
             QStringList{
                 QStringLiteral("The list was not exported: %1 is a database VAZ Pay works with; an export "
                                "never replaces it.")
                     .arg(QDir::toNativeSeparators(m_at.salesManager))});
    QFile database(m_at.salesManager);
    QVERIFY(database.open(QIODevice::ReadOnly));
    QCOMPARE(database.readAll(), shop);
}

// A refresh with a journal too large to read on the window's thread returns at once. The pending
// acceptance is then marked in the background and the list is read again without it.
void tst_Operate::refreshLooksThroughALargeJournalInTheBackground()
{
    // Years of journal and no checkpoint yet, as after an update, with an
    // acceptance of a shop order still pending in it.
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    // JournalFixture::write returns an empty string on success. Its entries point at a path under
    // "elsewhere", not at a source 2 database.
    QCOMPARE(JournalFixture::write(journal.path(), {20000, 100}, m_app->clock.today().addDays(-1),
                                   m_app->context().folder.path(QStringLiteral("elsewhere"))),
             QString());
    // The newest unpaid source 2 order becomes the subject of a pending, sent acceptance by the
    // provider named in the entry.
    auto unpaid = Database::open(m_at.salesManager)
                      ->query(QStringLiteral("SELECT OrderID FROM [Order] WHERE PaymentStatusID = 2 ORDER BY "
                                             "OrderDate DESC LIMIT 1"));
    QVERIFY(unpaid && unpaid->rowCount() > 0);
    unpaid->first();
    const QString orderId = unpaid->value(0).toString();
    PaymentJournal::Entry accepted;
    accepted.id = QStringLiteral("c1");
    accepted.time = m_app->clock.now();
    accepted.context = Context::SalesManager;
    accepted.reference = orderId;
    accepted.provider = QStringLiteral("Cardia");
    accepted.databasePath = m_at.salesManager;
    accepted.sent = true;
    // append returns an empty result on success, hence the negation.
    QVERIFY(!journal.append(accepted));

    SharedState state;
    state.userdef = configuredUserdef();
    // Built directly with its own SharedState and no main window, so load() and dbgRefresh() run
    // without the main window around them.
    OperatePayment window(m_app->context(), state, Source::SalesManager);
    QVERIFY(window.load());
    QTRY_VERIFY_WITH_TIMEOUT(!window.list().isLoading(), 20000);
    // As after a payment or a change of status: the journal is too large to
    // read on the window's thread, so the refresh returns at once, the order
    // is marked once the look is through, and the list is read again without it.
    window.dbgRefresh();
    // Back before the look through the journal is done: it has left no
    // checkpoint yet, and the order is not marked.
    QVERIFY(!QFile::exists(journal.checkpointPath()));
    QCOMPARE(salesManagerValue(orderId, "PaymentStatusID").toInt(), 2);
    // Within 30 seconds the background pass marks the order with status 5 and leaves a checkpoint
    // file.
    QTRY_COMPARE_WITH_TIMEOUT(salesManagerValue(orderId, "PaymentStatusID").toInt(), 5, 30000);
    QVERIFY(QFile::exists(journal.checkpointPath()));
    const auto listHoldsTheOrder = [&] {
        for (int row = 0; row < window.list().rowCount(); ++row)
            if (window.list().value(row, 0).toString() == orderId)
                return true;
        return false;
    };
    // The list read after the marking still has rows, but not this order.
    QTRY_VERIFY_WITH_TIMEOUT(
        !window.list().isLoading() && window.list().rowCount() > 0 && !listHoldsTheOrder(), 20000);
    QVERIFY2(m_app->prompt.shown().isEmpty(), qPrintable(m_app->prompt.texts().join("\n")));
    // pendingIfQuick now finds nothing pending, since the acceptance has been marked.
    QVERIFY(journal.pendingIfQuick()->entries.isEmpty());
}

// Switching to a source held by another program keeps the current window open and creates no
// window for the held source.
void tst_Operate::switchToAHeldSourceKeepsTheWindow()
{
    const auto mainWindow = m_app->launch();
    OperatePayment* shop = openOperate(*mainWindow, 2);
    QVERIFY(shop);
    const auto easyFaktura = Database::open(m_at.easyFaktura);
    QVERIFY(easyFaktura->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(easyFaktura->execute(QStringLiteral("UPDATE Faktura SET Status = Status")));
    click(*shop, "cmdChangeSource");
    // The exclusive lock is taken before the pick and released right after it, so only the switch
    // meets the lock.
    pick(*shop, "ComboDB", QStringLiteral("Easy Faktura"));
    QVERIFY(easyFaktura->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY(m_app->prompt.texts().first().endsWith(QStringLiteral("Vennligst lukk Easy Faktura.")));
    QVERIFY(shop->isVisible());
    // No child named OperatePayment_3 exists, so a failed switch leaves no hidden window behind.
    QVERIFY(!mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_3")));
}

// One row per source. It gives the status text stored as waiting for authorisation and the start
// of the note written with it. Source 4 leaves the status empty and marks the note with "WAIT".
void tst_Operate::payingFromTheList_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("waitingStatus");
    QTest::addColumn<QString>("notePrefix");
    QTest::newRow("own register") << 1 << "VAZ Pay Processor"
                                  << "5"
                                  << "12.12.2026/";
    QTest::newRow("Easy Faktura") << 3 << "Easy Faktura"
                                  << "11"
                                  << "12.12.2026/Cardia\\ ";
    QTest::newRow("iMagic Hotel Reservation") << 4 << "iMagic Software"
                                              << ""
                                              << "WAIT 12.12.2026/Cardia\\ ";
}

// Pays the first listed order of each source and reads back what was stored. For source 4 it then
// sets the booking Paid by hand.
void tst_Operate::payingFromTheList()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, waitingStatus);
    QFETCH(QString, notePrefix);
    useSource(source, name);
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, source);
    QVERIFY(window);
    QVERIFY2(window->list().rowCount() > 0, "nothing to pay in the fixture's last 14 days");
    pickRow(*window, 0);
    QVERIFY(window->selectedOrder());
    const SelectedOrder order = *window->selectedOrder();
    QVERIFY(shows(*window, "cmdProcess"));
    click(*window, "cmdProcess");
    QVERIFY2(m_app->prompt.shown().isEmpty(), qPrintable(m_app->prompt.texts().join("\n")));

    // The stored outcome is read through OutcomeRecording::snapshot for this source's context, key
    // and database. Source 3 also needs its password from the settings.
    const auto marked = OutcomeRecording::snapshot({contextOf(*sourceNumbered(source)),
                                                    order.key,
                                                    window->databasePath(),
                                                    m_app->settings.easyFakturaPassword(),
                                                    {}});
    QCOMPARE(marked->status, waitingStatus);
    QVERIFY2(marked->note.startsWith(notePrefix), qPrintable(marked->note));
    const auto posts = gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));
    QCOMPARE(posts.size(), 1);
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    for (int row = 0; row < window->list().rowCount(); ++row)
        QVERIFY(window->list().value(row, 0).toString() != order.key);
    // Only source 4 goes on to the manual step.
    if (source != 4)
        return;

    // Confirmed by the provider, the booking is set Paid by hand from the waiting list.
    pick(*window, "cboChngStatus", QStringLiteral("Waiting for Authorization"));
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    int waitingRow = -1;
    for (int row = 0; row < window->list().rowCount(); ++row) {
        if (window->list().value(row, 0).toString() == order.key)
            waitingRow = row;
    }
    QVERIFY(waitingRow >= 0);
    const double total = window->list().value(waitingRow, 6).toDouble();
    pickRow(*window, waitingRow);
    // The handler has to exist before the click, because the ChangeStatus dialog is modal and the
    // click does not return until it closes.
    ModalHandler status("ChangeStatus", [](QWidget& dialog) {
        pick(dialog, "cboChngStatus", QStringLiteral("Paid"));
        click(dialog, "cmdSave");
    });
    click(*window, "cmdChStatus");
    QVERIFY(status.handled());
    auto booking =
        Database::open(window->databasePath())
            ->query(QStringLiteral("SELECT Notes, AmountPayed FROM Booking WHERE ID = ?"), {order.key});
    booking->first();
    // Setting Paid by hand rewrites the note's marker as "PAYD" and stores the whole total as
    // AmountPayed.
    QVERIFY2(booking->text("Notes").startsWith(QStringLiteral("PAYD 12.12.2026/Cardia\\ ")),
             qPrintable(booking->text("Notes")));
    QCOMPARE(booking->value("AmountPayed").toDouble(), total);
}

// A source 4 folder that the window cannot recognise opens the window with an information box and
// nothing to do but close it.
void tst_Operate::unrecognisedIMagicFileLeavesOnlyClose()
{
    useSource(4, QStringLiteral("iMagic Software"));
    // The program's folder is named neither Hotel nor Tour Reservation.
    const QString camping = m_app->context().folder.path(QStringLiteral("sources/Camping"));
    QVERIFY(QDir().mkpath(camping));
    // The copied database is a real booking file. Only its folder's name makes it unrecognised.
    QVERIFY(QFile::copy(m_at.hotelReservation, camping + QStringLiteral("/db.mdb")));
    QVERIFY(SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {})
                ->setSourceLocation(4, true, QDir::toNativeSeparators(camping)));
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdGetOperate");
    auto* window = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_4"));
    QVERIFY(window && window->isVisible());
    // The information text is the only prompt, shown with the Information icon.
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"We're sorry, VAZPay is Not ready for directly processing from "
                         "this iMagic Software at the moment."});
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Information);
    QCOMPARE(child<QLabel>(*window, "txtGridIsEmpty")->text(),
             QStringLiteral("There is no match on this period."));
    // Every control for the list, the period, the filter and the source is hidden, leaving
    // cmdClose.
    for (const char* hidden : {"dbgOrder", "cmdProcess", "cmdChStatus", "cmdChangeSource", "cmdStartDate",
                               "cmdEndDate", "cboChngStatus", "cmdShowDetails"})
        QVERIFY2(!shows(*window, hidden), hidden);
    click(*window, "cmdClose");
    QVERIFY(!window->isVisible());
}

// A list read that fails shows the error both in a prompt and in the place of the grid, and Read
// again recovers once the database is whole.
void tst_Operate::failingListSaysWhy()
{
    // Renaming the customer table makes the list query fail with "no such table".
    QVERIFY(
        Database::open(m_at.salesManager)->execute(QStringLiteral("ALTER TABLE Customer RENAME TO Kunder")));
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdGetOperate");
    auto* window = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_2"));
    QVERIFY(window && window->isVisible());
    // The read runs in the background, so the prompt count is polled.
    QTRY_COMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(
                 QStringLiteral("The order list could not be read: no such table")),
             qPrintable(m_app->prompt.texts().first()));
    // The list says it could not be read, not that nothing matched.
    QVERIFY(shows(*window, "txtGridIsEmpty"));
    QVERIFY2(child<QLabel>(*window, "txtGridIsEmpty")
                 ->text()
                 .startsWith(QStringLiteral("The order list could not be read: no such table")),
             qPrintable(child<QLabel>(*window, "txtGridIsEmpty")->text()));
    // The window stays usable: the merchant can pick another period or source.
    QVERIFY(shows(*window, "cmdChangeSource"));
    QVERIFY(shows(*window, "cmdClose"));

    // Once the database is whole again, Read again lists its orders.
    QVERIFY(
        Database::open(m_at.salesManager)->execute(QStringLiteral("ALTER TABLE Kunder RENAME TO Customer")));
    // After the table is renamed back, cmdReadAgain lists the orders and hides itself. No second
    // prompt appears.
    click(*window, "cmdReadAgain");
    QTRY_VERIFY_WITH_TIMEOUT(!window->list().isLoading(), 20000);
    QVERIFY(window->list().rowCount() > 0);
    QVERIFY(shows(*window, "dbgOrder"));
    QVERIFY(!shows(*window, "txtGridIsEmpty"));
    QVERIFY(!shows(*window, "cmdReadAgain"));
    QCOMPARE(m_app->prompt.shown().size(), 1);
}

// Calls PaymentGuard directly, without a window, for the journal check and the merchant account
// check.
void tst_Operate::guardRefusesPendingOrdersAndMissingAccounts()
{
    SelectedOrder order;
    order.source = Source::SalesManager;
    order.key = QStringLiteral("SF100004");
    order.databasePath = m_at.salesManager;
    QVERIFY(
        Database::open(m_at.salesManager)
            ->execute(QStringLiteral("UPDATE [Order] SET PaymentStatusID = 2 WHERE OrderID = 'SF100004'")));
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    // An unpaid order with an empty journal passes, so the check has no refusal.
    QVERIFY(!PaymentGuard::check(order, {}, journal, QStringLiteral("NOK")).refusal);

    // Accepted by the gateway, not yet marked: never offered again.
    PaymentJournal::Entry accepted;
    accepted.id = QStringLiteral("c1");
    accepted.context = Context::SalesManager;
    accepted.reference = order.key;
    accepted.databasePath = m_at.salesManager;
    QVERIFY(!journal.append(accepted));
    QVERIFY(PaymentGuard::check(order, {}, journal, QStringLiteral("NOK"))
                .refusal->english()
                .startsWith(QStringLiteral(
                    "The gateway has accepted the payment request of order SF100004 already.")));
    // The same number in another source is another order.
    order.source = Source::OwnRegister;
    order.databasePath = m_app->context().ownRegister();
    QVERIFY(!PaymentGuard::check(order, {}, journal, QStringLiteral("NOK"))
                 .refusal->english()
                 .contains(QStringLiteral("accepted")));

    const auto settings = SettingsDatabase::open(m_app->context().folder.settingsDatabase(), {});
    QVERIFY(PaymentGuard::account(settings, 1));
    // Provider 2's merchant ID is saved as blanks only, which the guard treats as no ID.
    QVERIFY(settings->saveMerchantAccount(2, true, false, QStringLiteral("  ")));
    QCOMPARE(
        PaymentGuard::account(settings, 2).refusal().english(),
        QStringLiteral("There is no merchant ID for PayPal. Please enter it in Settings before you send a "
                       "payment request."));
    // Provider 9 has no row in the settings, so reading it fails with "No current record".
    QVERIFY(PaymentGuard::account(settings, 9)
                .refusal()
                .english()
                .startsWith(QStringLiteral(
                    "The payment provider of this order (number 9) could not be read: No current record")));
}

namespace {

// A gateway request carries "fields" as an array of [name, value] pairs. The first pair with the
// name gives its value, and a missing name gives an empty string.
QString field(const QJsonObject& request, const QString& name)
{
    for (const auto& pair : request.value("fields").toArray()) {
        if (pair.toArray().at(0).toString() == name)
            return pair.toArray().at(1).toString();
    }
    return {};
}

// Another program changes an order while its list is on screen.
void change(const QString& database, const QString& sql, const QVariantList& values)
{
    const auto other = Database::open(database);
    QVERIFY2(other, qPrintable(other.error()));
    const auto changed = other->execute(sql, values);
    QVERIFY2(changed, qPrintable(changed.error()));
}

} // namespace

// Each row gives a change made to the order's data after the list is read, and the start of the
// line that the message shows for it.
void tst_Operate::orderChangedMeanwhileIsShownBeforeItIsSent_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sql"); // bound to the order's key
    QTest::addColumn<QString>("said");
    QTest::newRow("web-shop total corrected")
        << 2 << "Sales Manager"
        << "UPDATE [Order] SET TotalIncTax = TotalIncTax + 100 WHERE OrderID = ?"
        << "amount: ";
    QTest::newRow("web-shop e-mail corrected")
        << 2 << "Sales Manager"
        << "UPDATE Customer SET Email = 'ny@kunde.no' WHERE CustomerID = (SELECT CustomerID FROM [Order] "
           "WHERE OrderID = ?)"
        << "e-mail: ";
    QTest::newRow("bill corrected") << 1 << "VAZ Pay Processor"
                                    << "UPDATE tblOrder SET Amount = Amount + 100 WHERE OrderID = ?"
                                    << "amount: ";
    QTest::newRow("invoice line added")
        << 3 << "Easy Faktura"
        << "INSERT INTO FakturaVare (FakturaID, Pris, Antall, Rabatt, Moms) SELECT FakturaID, 80, 1, 0, 25 "
           "FROM Faktura WHERE Fakturanr = ?"
        << "amount: ";
    QTest::newRow("booking paid in part at the desk")
        << 4 << "iMagic Software"
        << "UPDATE Booking SET AmountPayed = coalesce(AmountPayed, 0) + 50 WHERE ID = ?"
        << "amount: ";
}

// Pressing Process Payment after the order has changed shows the change and sends nothing. The
// window then shows the order as it now is, and a second press sends the new values.
void tst_Operate::orderChangedMeanwhileIsShownBeforeItIsSent()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, sql);
    QFETCH(QString, said);
    useSource(source, name);
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, source);
    QVERIFY(window);
    QVERIFY(window->list().rowCount() > 0);
    pickRow(*window, 0);
    const SelectedOrder shown = *window->selectedOrder();
    const QString shownAmount = child<QLineEdit>(*window, "txtAmount")->text();
    // Sources 3 and 4 key their rows by integer (the invoice number and the booking ID), so their
    // key is bound as a number. Sources 1 and 2 bind it as text.
    const QVariant key = source >= 3 ? QVariant(shown.key.toLongLong()) : QVariant(shown.key);
    change(sourceDatabase(source), sql, {key});

    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    const QString message = m_app->prompt.texts().first();
    // The message names the order and puts the changed item on the next line after a CRLF, for
    // example "amount: ".
    QVERIFY2(message.startsWith(
                 QStringLiteral("Order %1 has changed since the list was read:\r\n%2").arg(shown.key, said)),
             qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("Press Process Payment again to send it.")));
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    // The window shows the order as it is now.
    const SelectedOrder now = *OperateSource::readOrder(
        *sourceNumbered(source), shown.key, window->databasePath(), m_app->settings.easyFakturaPassword(),
        mainWindow->state().userdef.txtCurrISO);
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), now.amount->toDisplayText());
    QCOMPARE(child<QLineEdit>(*window, "txtCustEmail")->text(), now.email);
    if (said == QLatin1String("amount: "))
        QVERIFY(child<QLineEdit>(*window, "txtAmount")->text() != shownAmount);
    // So does its row in the list.
    const SelectedOrder row = OperateSource::readColumns(*sourceNumbered(source), window->list().rowValues(0),
                                                         mainWindow->state().userdef.txtCurrISO);
    QCOMPARE(row.key, now.key);
    QCOMPARE(row.email, now.email);
    if (source != 3) // an invoice's amount is added up from its lines, not listed
        QCOMPARE(row.amount, now.amount);

    // Pressed again, what is sent is what the order says now.
    m_app->prompt.clear();
    click(*window, "cmdProcess");
    QVERIFY2(m_app->prompt.shown().isEmpty(), qPrintable(m_app->prompt.texts().join("\n")));
    const auto posts = gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));
    QCOMPARE(posts.size(), 1);
    // The amount field uses a decimal comma. For example, a decimal text of "125.00" is sent as
    // "125,00".
    QCOMPARE(field(posts.first(), "vazAmountVal"), now.amount->toDecimalText().replace(u'.', u','));
    QCOMPARE(field(posts.first(), "vazRecipient"), now.email);
}

// Each row settles or holds the order in its source after the list is read. The SQL is bound to
// the order's key.
void tst_Operate::orderPaidMeanwhileIsRefused_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sql"); // bound to the order's key
    // AmountPayed is set to the booking's lines with their tax added, plus Total2ndTax, so nothing
    // is left to pay.
    QTest::newRow("booking paid in full at the desk")
        << 4 << "iMagic Software"
        << "UPDATE Booking SET AmountPayed = (SELECT sum(Quantity * (Amount + Amount * TaxRatePercentage / "
           "100.0)) FROM InvoiceLine WHERE BookingID = Booking.ID) + coalesce(Total2ndTax, 0) WHERE ID = ?";
    QTest::newRow("booking waiting for another payment")
        << 4 << "iMagic Software"
        << "UPDATE Booking SET Notes = 'WAIT 01.12.2026/Cardia\\ ' WHERE ID = ?";
    QTest::newRow("invoice paid") << 3 << "Easy Faktura"
                                  << "UPDATE Faktura SET Status = 6 WHERE Fakturanr = ?";
    QTest::newRow("bill waiting") << 1 << "VAZ Pay Processor"
                                  << "UPDATE tblOrder SET PaymentStatusID = 5 WHERE OrderID = ?";
}

// An order settled or held in its source after the list was read is refused with one message, and
// the gateway gets nothing.
void tst_Operate::orderPaidMeanwhileIsRefused()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, sql);
    useSource(source, name);
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, source);
    QVERIFY(window);
    QVERIFY(window->list().rowCount() > 0);
    pickRow(*window, 0);
    const QString key = window->selectedOrder()->key;
    change(sourceDatabase(source), sql, {source >= 3 ? QVariant(key.toLongLong()) : QVariant(key)});
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(QStringLiteral("Order %1 is \"").arg(key)),
             qPrintable(m_app->prompt.texts().first()));
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
}

// Three kinds of unusable receipt address: none, one with two at signs, and one with an empty part
// in its domain.
void tst_Operate::orderWithoutAReceiptAddressIsAskedFirst_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("said");
    QTest::newRow("none") << ""
                          << "has no customer e-mail address";
    QTest::newRow("two at signs") << "per@@bakken.no"
                                  << "\"per@@bakken.no\", is not a valid address";
    QTest::newRow("an empty part") << "kari@pub..no"
                                   << "\"kari@pub..no\", is not a valid address";
}

// An order with no usable receipt address asks before sending. The default answer No sends nothing
// and writes nothing to the journal; Yes sends.
void tst_Operate::orderWithoutAReceiptAddressIsAskedFirst()
{
    QFETCH(QString, email);
    QFETCH(QString, said);
    useSource(2, QStringLiteral("Sales Manager"));
    // Every customer gets the address, so whichever order is in row 0 has it.
    change(sourceDatabase(2), QStringLiteral("UPDATE Customer SET Email = ?"), {email});
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    pickRow(*window, 0);
    const QString key = window->selectedOrder()->key;

    // Enter alone, or No, sends nothing.
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().contains(said), qPrintable(m_app->prompt.texts().first()));
    QVERIFY(m_app->prompt.texts().first().contains(key));
    QVERIFY(m_app->prompt.texts().first().endsWith(QStringLiteral("Send the payment request anyway?")));
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::No));
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).entries().isEmpty());

    // The merchant's Yes sends it.
    m_app->prompt.clear();
    // The stub answers the next question with Yes.
    m_app->prompt.script({Prompt::Answer::Yes});
    click(*window, "cmdProcess");
    QCOMPARE(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).size(), 1);
}

// An order whose amount is missing or zero is never sent, from the pick through the press.
void tst_Operate::amountThatCannotBeReadIsNeverSent()
{
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    // A web-shop order without a total: no amount, not 0,00.
    useSource(2, QStringLiteral("Sales Manager"));
    {
        const auto mainWindow = m_app->launch();
        OperatePayment* window = openOperate(*mainWindow, 2);
        QVERIFY(window);
        const QString key = window->list().value(0, 0).toString();
        change(m_at.salesManager, QStringLiteral("UPDATE [Order] SET TotalIncTax = NULL WHERE OrderID = ?"),
               {key});
        window->dbgRefresh();
        QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
        m_app->prompt.clear();
        // Picking the order with no total already shows the message, and the amount box stays
        // empty instead of showing 0,00.
        pickRow(*window, 0);
        QCOMPARE(window->selectedOrder()->key, key);
        QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QString());
        const QString unreadable =
            QStringLiteral(
                "The amount of order %1 could not be read: the order has no amount. Nothing was sent.")
                .arg(key);
        QCOMPARE(m_app->prompt.texts(), QStringList{unreadable});
        m_app->prompt.clear();
        // Pressing Process Payment repeats the same message, and nothing is sent.
        click(*window, "cmdProcess");
        QCOMPARE(m_app->prompt.texts(), QStringList{unreadable});

        // Nor does an order of 0,00 go out.
        change(m_at.salesManager, QStringLiteral("UPDATE [Order] SET TotalIncTax = 0 WHERE OrderID = ?"),
               {key});
        window->dbgRefresh();
        QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
        pickRow(*window, 0);
        m_app->prompt.clear();
        click(*window, "cmdProcess");
        QCOMPARE(
            m_app->prompt.texts(),
            QStringList{QStringLiteral("The amount of order %1 is 0,00: a payment request for 0,00 or less "
                                       "is never sent.")
                            .arg(key)});
        click(*window, "cmdClose");
    }
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
}

// A booking's amount is its lines with tax, less what the desk has taken, counted to the øre.
void tst_Operate::bookingIsChargedWhatIsLeftToTheOre()
{
    useSource(4, QStringLiteral("iMagic Software"));
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 4);
    QVERIFY(window);
    QVERIFY(window->list().rowCount() > 0);
    pickRow(*window, 0);
    const qint64 booking = window->selectedOrder()->key.toLongLong();
    // Replaces the booking's lines with one "Room" line whose quantity, amount and tax rate are
    // pasted into the SQL. It then sets what was paid and clears Total2ndTax, so the lines alone
    // decide the total.
    const auto setLines = [&](const QString& lines, const QString& payed) {
        change(sourceDatabase(4), QStringLiteral("DELETE FROM InvoiceLine WHERE BookingID = ?"), {booking});
        change(
            sourceDatabase(4),
            QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage, Name) "
                           "SELECT ?, %1, 'Room'")
                .arg(lines),
            {booking});
        change(sourceDatabase(4),
               QStringLiteral("UPDATE Booking SET AmountPayed = %1, Total2ndTax = 0 WHERE ID = ?").arg(payed),
               {booking});
    };

    // 99,90 a night for 3 nights with 12 % tax is 335,664; the desk took
    // 335,66. Nothing is left to send.
    setLines(QStringLiteral("3, 99.90, 12"), QStringLiteral("335.66"));
    m_app->prompt.clear();
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{QStringLiteral("Order %1 is \"Paid\" now, so it is not sent to payment. The list is "
                                        "refreshed.")
                             .arg(booking)});

    // A line without a quantity: the amount cannot be read, and nothing is sent.
    setLines(QStringLiteral("NULL, 4000, 25"), QStringLiteral("0"));
    window->dbgRefresh();
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    const int row = [&] {
        for (int at = 0; at < window->list().rowCount(); ++at)
            if (window->list().value(at, 0).toLongLong() == booking)
                return at;
        return -1;
    }();
    QVERIFY2(row >= 0, "a booking whose amount cannot be read is still listed as not paid");
    m_app->prompt.clear();
    pickRow(*window, row);
    // Picking the row may already show the unreadable-amount message. Clearing after the pick
    // leaves only the message from the press.
    m_app->prompt.clear();
    click(*window, "cmdProcess");
    QCOMPARE(
        m_app->prompt.texts(),
        QStringList{QStringLiteral("The amount of order %1 could not be read: a line of the booking has no "
                                   "quantity or price that can be read. Nothing was sent.")
                        .arg(booking)});
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());
}

// A provider removed from the settings after the pick is refused when Process Payment is pressed.
void tst_Operate::missingProviderRowIsRefused()
{
    useSource(2, QStringLiteral("Sales Manager"));
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 2);
    QVERIFY(window);
    pickRow(*window, 0);
    // The provider's row went from the settings meanwhile.
    change(m_app->context().folder.settingsDatabase(),
           QStringLiteral("DELETE FROM tblPProvider WHERE ID = ?"), {1});
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(QStringLiteral(
                 "The payment provider of this order (number 1) could not be read: No current record")),
             qPrintable(m_app->prompt.texts().first()));
}

// Source 3 taking its file while the list is on screen blocks reading the amount and sending. The
// list is read again once the file is free.
void tst_Operate::easyFakturaHoldingItsFileMeanwhile()
{
    useSource(3, QStringLiteral("Easy Faktura"));
    const auto gateway = GatewayProcess::startFor(m_app->context().folder, QStringLiteral(VAZPAY_GATEWAY_SIM),
                                                  {"--answer", "approve"});
    const auto mainWindow = m_app->launch();
    OperatePayment* window = openOperate(*mainWindow, 3);
    QVERIFY(window);
    const int listed = window->list().rowCount();
    QVERIFY(listed > 0);
    const QString invoice = window->list().value(0, 0).toString();

    // Easy Faktura takes its file while the list is on screen.
    const auto easyFaktura = Database::open(m_at.easyFaktura);
    // The exclusive lock is taken after the list was read, so only the pick and later steps meet
    // it.
    QVERIFY(easyFaktura->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(easyFaktura->execute(QStringLiteral("UPDATE Faktura SET Status = Status")));
    pickRow(*window, 0);
    // The amount cannot be read, so the box stays empty and one message says the file is locked.
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(), QString());
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(
                 QStringLiteral("The amount of order %1 could not be read: ").arg(invoice)),
             qPrintable(m_app->prompt.texts().first()));
    QVERIFY(m_app->prompt.texts().first().contains(QStringLiteral("locked")));
    m_app->prompt.clear();
    // The press shows one message and sends nothing.
    click(*window, "cmdProcess");
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY(gateway->requests(QStringLiteral("/cgi-bin/prep_mimeVaz.pl")).isEmpty());

    // The refresh after it fails to read the list; once the file is free, the next one lists it again.
    QTRY_VERIFY(!window->list().isLoading());
    m_app->prompt.clear();
    window->dbgRefresh();
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // A refresh while the file is locked fails and shows the empty-grid label in place of the
    // grid.
    QVERIFY(shows(*window, "txtGridIsEmpty"));
    QVERIFY(easyFaktura->execute(QStringLiteral("ROLLBACK")));
    window->dbgRefresh();
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // After ROLLBACK, the next refresh lists the same number of invoices, and the amount is added
    // up again from the database.
    QCOMPARE(window->list().rowCount(), listed);
    QVERIFY(shows(*window, "dbgOrder"));
    QVERIFY(!shows(*window, "txtGridIsEmpty"));
    pickRow(*window, 0);
    QCOMPARE(child<QLineEdit>(*window, "txtAmount")->text(),
             OrderListQueries::easyFakturaAmount(*Database::open(m_at.easyFaktura),
                                                 window->list().value(0, 4).toLongLong())
                 ->toDisplayText());
    QVERIFY(shows(*window, "cmdProcess"));
    QVERIFY(shows(*window, "cmdShowDetails"));
}

// tst_Operate is declared in this .cpp file with Q_OBJECT, so the tst_operate.moc include that
// follows is needed for its slots to run.
VAZPAY_TEST_MAIN(tst_Operate)
#include "tst_operate.moc"
