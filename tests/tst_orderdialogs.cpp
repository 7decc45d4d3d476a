/*
 * Tests the order status and comment code against demo databases rebuilt for every test function:
 * the pure marker rewrite in StatusChange::UpdateImStr, StatusChange::write and read for each
 * order source, OrderComments save and read, and the ChangeStatus and GetDetails dialogs, both
 * opened directly and from the OperatePayment window. init creates a new TestApp and demo program
 * folder and stores the database paths in m_at, and cleanup drops the app and resets the locale,
 * so no test sees another test's writes. The file-local helpers rowOf and run send SQL straight to
 * a database path, both to set up rows and to check what the code under test stored. orderOf
 * builds a SelectedOrder for source numbers 1 to 4, and passwordOf gives the password that only
 * source 3 needs.
 */
#include "DemoProgramFolder.h"
#include "GatewayProcess.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "data/Database.h"
#include "orders/ChangeStatus.h"
#include "orders/GetDetails.h"
#include "orders/OperatePayment.h"
#include "orders/OrderComments.h"
#include "orders/OrderListModel.h"
#include "orders/StatusChange.h"
#include "ui/LimitedTextEdit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTextCursor>

using StatusChange::Result;

namespace {

// Opens the database at path, runs the query, moves to the first row and returns the row set, so
// callers can read columns by name. A failed query ends the whole test run through qFatal, because
// every later check would rest on rows that were never read.
RowSet rowOf(const QString& path, const QString& sql, const QVariantList& values = {})
{
    auto rows = Database::open(path)->query(sql, values);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    rows->first();
    return *rows;
}

// Runs a statement that returns no rows. A failure is fatal for the same reason as in rowOf: the
// tests that follow would start from setup data that is not there.
void run(const QString& path, const QString& sql, const QVariantList& values = {})
{
    if (const auto done = Database::open(path)->execute(sql, values); !done)
        qFatal("%s", qPrintable(done.error()));
}

} // namespace

// Each private slot is a QtTest test function, run between init and cleanup. A slot ending in
// _data fills the data table for the slot of the same name, which then runs once for each row.
class tst_OrderDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void markerRewrite_data();
    void markerRewrite();
    void statusWrites_data();
    void statusWrites();
    void easyFakturaFirstHistoryRowIsZero();
    void bookingMarkedAndPaidInOneGo();
    void heldOrDeletedOrderIsReported();
    void changeStatusDialog();
    void typingNeverChangesAStatus();
    void commentsRoundTrip_data();
    void commentsRoundTrip();
    void bookingCommentsShowLinesAndSaveNotes();
    void commentsDialog();
    void fullCommentBoxRefusesWhatDoesNotFit();
    void loneHalfOfAPairLeavesTheBoxToo();
    void fromTheOperateWindows();

private:
    // Builds the order passed to StatusChange, OrderComments and the dialogs, with a source, a
    // key, the reference text and the database path.
    SelectedOrder orderOf(int source, const QString& key) const;
    QString passwordOf(int source) const;
    // Resets one booking in the source 4 database to known notes, a known amount paid and a single
    // invoice line.
    void setBooking(int id, const QVariant& notes, double amountPayed);

    // Recreated in init for each test function; cleanup destroys it, closing the app before the
    // next test's folder is prepared.
    std::unique_ptr<TestApp> m_app;
    // Paths of the demo databases for sources 2 to 4, read after prepare has built the folder.
    DemoProgramFolder::Locations m_at;
};

void tst_OrderDialogs::init()
{
    // Sets the default locale before TestApp is built, so locale-dependent text does not depend on
    // the machine running the tests; cleanup sets it back to C.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    // prepare reports failure as a message and success as an empty string. Comparing with
    // QString() prints that message when setup fails.
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {40, 300}),
             QString());
    m_at = DemoProgramFolder::locations(m_app->context().folder);
}

void tst_OrderDialogs::cleanup()
{
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

SelectedOrder tst_OrderDialogs::orderOf(int source, const QString& key) const
{
    SelectedOrder order;
    // The result of sourceNumbered is dereferenced without a check, so callers must pass a source
    // number that it knows.
    order.source = *sourceNumbered(source);
    order.key = key;
    // Source 1 shows the bare key and every other source adds "-N". For example, orderOf(2,
    // "SF100005") gives "Ref. No.: SF100005-2", the text the GetDetails title is checked against.
    order.referenceText =
        QStringLiteral("Ref. No.: ") + key + (source == 1 ? QString() : QStringLiteral("-%1").arg(source));
    // Sources 2, 3 and 4 each have their demo database. Any other number, including 1, uses the
    // app's own register.
    order.databasePath = source == 2   ? m_at.salesManager
                         : source == 3 ? m_at.easyFaktura
                         : source == 4 ? m_at.hotelReservation
                                       : m_app->context().ownRegister();
    return order;
}

QString tst_OrderDialogs::passwordOf(int source) const
{
    // Only source 3 is opened with a password, taken from the app settings. Every other source
    // gets an empty string.
    return source == 3 ? m_app->settings.easyFakturaPassword() : QString();
}

void tst_OrderDialogs::setBooking(int id, const QVariant& notes, double amountPayed)
{
    // Total2ndTax is fixed at 10. The 260 expected after marking the booking paid matches 2 × 100
    // = 200, plus 25 % = 250, plus those 10.
    run(m_at.hotelReservation,
        QStringLiteral("UPDATE Booking SET Notes = ?, AmountPayed = ?, Total2ndTax = 10 WHERE ID = ?"),
        {notes, amountPayed, id});
    // The old lines are deleted before the insert, so every call leaves exactly one invoice line
    // however often it runs.
    run(m_at.hotelReservation, QStringLiteral("DELETE FROM InvoiceLine WHERE BookingID = ?"), {id});
    run(m_at.hotelReservation,
        QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage, "
                       "Name) VALUES (?, 2, 100, 25, 'Double room')"),
        {id});
}

void tst_OrderDialogs::markerRewrite_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("paidInFull");
    QTest::addColumn<QString>("rewritten");
    QTest::addColumn<bool>("newPaid");
    QTest::addColumn<bool>("wasPaid");
    // The stamp follows the marker word after a single space. Its backslash is one character in
    // the stored text.
    const QString stamp = QStringLiteral("12.12.2026/Cardia\\ Late.");
    // These rows pin the codes to markers: code 3 writes PAYD, code 4 writes DENIED, code 6 writes
    // REFUND, and code 2 removes the marker. newPaid and wasPaid report the paid state after and
    // before the change.
    QTest::newRow("waiting set paid") << "WAIT " + stamp << 3 << false << "PAYD " + stamp << true << false;
    QTest::newRow("paid set back to not paid") << "PAYD " + stamp << 2 << true << stamp << false << true;
    // With no marker present, the new marker and one space go in front and the two leading blanks
    // stay, giving three blanks before "Late.".
    QTest::newRow("no marker set denied") << "  Late." << 4 << false << "DENIED   Late." << false << false;
    // Code 2 writes no marker, yet leading blanks are trimmed while the trailing blank is kept.
    QTest::newRow("no marker set not paid loses leading blanks")
        << "  Late. " << 2 << false << "Late. " << false << false;
    // wasPaid is true here because paidInFull was passed in. The notes come back unchanged.
    QTest::newRow("paid in full set paid again")
        << "PAYD " + stamp << 3 << true << "PAYD " + stamp << true << true;
    // A marker found inside the text is replaced where it stands, and the text around it is kept.
    QTest::newRow("marker inside the notes")
        << "Note: WAIT x" << 6 << false << "Note: REFUND x" << false << false;
    // Only DENIED, the later of the two markers, is replaced. WAIT stays as it was.
    QTest::newRow("two markers: the last in the order decides")
        << "WAIT a DENIED b" << 3 << false << "WAIT a PAYD b" << true << false;
}

void tst_OrderDialogs::markerRewrite()
{
    QFETCH(QString, notes);
    QFETCH(int, code);
    QFETCH(bool, paidInFull);
    QFETCH(QString, rewritten);
    QFETCH(bool, newPaid);
    QFETCH(bool, wasPaid);
    // UpdateImStr works on the notes text alone and touches no database, so its result can be
    // checked field by field.
    const auto marking = StatusChange::UpdateImStr(notes, code, paidInFull);
    QCOMPARE(marking.notes, rewritten);
    QCOMPARE(marking.newPaid, newPaid);
    QCOMPARE(marking.wasPaid, wasPaid);
}

void tst_OrderDialogs::statusWrites_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("statusSql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own register paid")
        << 1 << "0000000005-1" << 3 << "SELECT PaymentStatusID AS Status FROM tblOrder WHERE OrderID = ?"
        << "3";
    QTest::newRow("SalesManager paid, with the time")
        << 2 << "SF100005" << 3
        << "SELECT PaymentStatusID || ' ' || PaymentStatusUpdateDateTime AS Status FROM [Order] WHERE "
           "OrderID = ?"
        << "3 2026-12-12 10:30:00";
    QTest::newRow("Easy Faktura Betalt, today")
        << 3 << "10004" << 6
        << "SELECT Status || ' ' || StatusDato AS Status FROM Faktura WHERE Fakturanr = ?"
        << "6 2026-12-12 00:00:00";
}

void tst_OrderDialogs::statusWrites()
{
    QFETCH(int, source);
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(QString, statusSql);
    QFETCH(QString, expected);
    const SelectedOrder order = orderOf(source, key);
    // Source 3 keys on a numeric invoice number, so its key is bound as a number. The other
    // sources bind it as text.
    const QVariant keyValue = source == 3 ? QVariant(key.toLongLong()) : QVariant(key);
    // The comment is read before any write, to show later that a status-only write leaves it
    // alone.
    const QString noteBefore = StatusChange::read(order, passwordOf(source))->comment;
    // The history table of the source 3 database is counted for every row, but the count is
    // checked only when source is 3.
    const int history =
        rowOf(m_at.easyFaktura, QStringLiteral("SELECT count(*) AS n, max(StatusId) AS m FROM FakturaStatus"))
            .integer("n");
    const int highest =
        rowOf(m_at.easyFaktura, QStringLiteral("SELECT max(StatusId) AS m FROM FakturaStatus")).integer("m");

    // write returns a wrapper holding either a Result or an error. Dereferencing it here assumes
    // success, and QCOMPARE then checks which Result came back.
    QCOMPARE(*StatusChange::write(order, passwordOf(source), code, m_app->clock.now()), Result::Written);
    QCOMPARE(rowOf(order.databasePath, statusSql, {keyValue}).text("Status"), expected);
    // The comment is never written here.
    QCOMPARE(StatusChange::read(order, passwordOf(source))->comment, noteBefore);
    if (source == 3) {
        // Each status change on source 3 also adds exactly one history row.
        QCOMPARE(
            rowOf(m_at.easyFaktura, QStringLiteral("SELECT count(*) AS n FROM FakturaStatus")).integer("n"),
            history + 1);
        const RowSet newest = rowOf(
            m_at.easyFaktura, QStringLiteral("SELECT * FROM FakturaStatus ORDER BY StatusId DESC LIMIT 1"));
        // The new history id is the previous highest plus one, and the row holds the status as
        // text ("Betalt" for code 6) with the day of the change.
        QCOMPARE(newest.integer("StatusId"), highest + 1);
        QCOMPARE(newest.text("Status"), QStringLiteral("Betalt"));
        QCOMPARE(newest.text("StatusDato"), QStringLiteral("2026-12-12 00:00:00"));
    }
    // The same state again writes nothing.
    QCOMPARE(*StatusChange::write(order, passwordOf(source), code, m_app->clock.now().addDays(1)),
             Result::Unchanged);
    QCOMPARE(rowOf(order.databasePath, statusSql, {keyValue}).text("Status"), expected);
    // With a comment the merchant changed, only the comment.
    const QString comment = QStringLiteral("Betalt kontant i butikken,\r\nkvittering gitt");
    // The comment includes CRLF so the line break is stored and read back as it was given.
    QCOMPARE(*StatusChange::write(order, passwordOf(source), code, m_app->clock.now().addDays(1), comment),
             Result::CommentOnly);
    QCOMPARE(rowOf(order.databasePath, statusSql, {keyValue}).text("Status"), expected);
    QCOMPARE(StatusChange::read(order, passwordOf(source))->comment, comment);
    // A state and a comment go together: a failing state write leaves the comment.
    const SelectedOrder gone =
        orderOf(source, source == 3 ? QStringLiteral("99999") : QStringLiteral("gone"));
    QVERIFY(!StatusChange::write(gone, passwordOf(source), 2, m_app->clock.now(), QStringLiteral("x")));
}

void tst_OrderDialogs::easyFakturaFirstHistoryRowIsZero()
{
    // With the history table emptied, there is no previous highest id to add one to.
    run(m_at.easyFaktura, QStringLiteral("DELETE FROM FakturaStatus"));
    QVERIFY(StatusChange::write(orderOf(3, "10002"), passwordOf(3), 12, m_app->clock.now()));
    const RowSet history = rowOf(m_at.easyFaktura, QStringLiteral("SELECT * FROM FakturaStatus"));
    // The first history row gets id 0, and code 12 is stored as the text "Online Avvist".
    QCOMPARE(history.integer("StatusId"), 0);
    QCOMPARE(history.text("Status"), QStringLiteral("Online Avvist"));
}

void tst_OrderDialogs::bookingMarkedAndPaidInOneGo()
{
    // Booking 2 in the source 4 database. Bookings are opened without a password.
    const SelectedOrder booking = orderOf(4, "2");
    setBooking(2, QStringLiteral("WAIT 12.12.2026/Cardia\\ Late."), 0);
    const auto bookingRow = [&] {
        return rowOf(m_at.hotelReservation, QStringLiteral("SELECT * FROM Booking WHERE ID = 2"));
    };

    // Code 3 on a waiting booking replaces WAIT with PAYD and sets AmountPayed to the booking
    // total.
    QCOMPARE(*StatusChange::write(booking, {}, 3, m_app->clock.now()), Result::Written);
    QCOMPARE(bookingRow().text("Notes"), QStringLiteral("PAYD 12.12.2026/Cardia\\ Late."));
    QCOMPARE(bookingRow().value("AmountPayed").toDouble(), 260.0);
    // Paid in full already: paid again writes nothing.
    QCOMPARE(*StatusChange::write(booking, {}, 3, m_app->clock.now()), Result::Unchanged);
    // Code 2 removes the marker and sets the amount paid back to zero.
    QCOMPARE(*StatusChange::write(booking, {}, 2, m_app->clock.now()), Result::Written);
    QCOMPARE(bookingRow().text("Notes"), QStringLiteral("12.12.2026/Cardia\\ Late."));
    QCOMPARE(bookingRow().value("AmountPayed").toDouble(), 0.0);
    QCOMPARE(*StatusChange::write(booking, {}, 4, m_app->clock.now()), Result::Written);
    QCOMPARE(bookingRow().text("Notes"), QStringLiteral("DENIED 12.12.2026/Cardia\\ Late."));
    // The notes are the marker's: a comment given for a booking is not written over them.
    QCOMPARE(*StatusChange::write(booking, {}, 4, m_app->clock.now(), QStringLiteral("no marker")),
             Result::Unchanged);
    QCOMPARE(bookingRow().text("Notes"), QStringLiteral("DENIED 12.12.2026/Cardia\\ Late."));
}

void tst_OrderDialogs::heldOrDeletedOrderIsReported()
{
    // The block below keeps the second connection open only while the lock is held, so it is
    // closed before the delete further down.
    const SelectedOrder order = orderOf(2, "SF100006");
    {
        const auto backOffice = Database::open(m_at.salesManager);
        // An exclusive transaction that has written a row keeps the database locked for other
        // connections until the rollback.
        QVERIFY(backOffice->execute(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(backOffice->execute(QStringLiteral("UPDATE [Order] SET Currency1 = Currency1")));
        const auto held = StatusChange::write(order, {}, 3, m_app->clock.now());
        // A locked database is reported as its own kind of failure, separate from an ordinary
        // error.
        QVERIFY(held.isLocked());
        QVERIFY(backOffice->execute(QStringLiteral("ROLLBACK")));
    }
    // Once the row is deleted, both writers report the same "No current record" error text.
    run(m_at.salesManager, QStringLiteral("DELETE FROM [Order] WHERE OrderID = 'SF100006'"));
    QCOMPARE(StatusChange::write(order, {}, 3, m_app->clock.now()).error(),
             QStringLiteral("No current record"));
    QCOMPARE(OrderComments::save(order, {}, {QStringLiteral("x"), QStringLiteral("y")}).error(),
             QStringLiteral("No current record"));
    // The history row of an Easy Faktura change goes with it or not at all.
    run(m_at.easyFaktura, QStringLiteral("DROP TABLE FakturaStatus"));
    QVERIFY(!StatusChange::write(orderOf(3, "10004"), passwordOf(3), 6, m_app->clock.now()));
    // The comparison checks only that the status is not 6, because the demo data's starting status
    // for this invoice is not fixed here.
    QCOMPARE(rowOf(m_at.easyFaktura, QStringLiteral("SELECT Status FROM Faktura WHERE Fakturanr = 10004"))
                     .integer("Status") == 6,
             false);
}

void tst_OrderDialogs::changeStatusDialog()
{
    const SelectedOrder order = orderOf(1, "0000000005-1");
    // The stored comment of 400 characters is longer than the dialog's typing limit, and status 2
    // is the starting point for this test.
    run(order.databasePath,
        QStringLiteral("UPDATE tblOrder SET PaymentStatusID = 2, HiddenComment = ? WHERE OrderID = ?"),
        {QString(400, u'x'), order.key});
    // The dialog shows the current status text and picture it is given; it does not read them from
    // the database.
    ChangeStatus dialog(m_app->context(), order, {}, QStringLiteral("Not Paid"),
                        QStringLiteral("notpay.gif"));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" Change Status at Ref. No.: 0000000005-1"));
    QCOMPARE(child<QLabel>(dialog, "txtOrderId")->text(),
             QStringLiteral("Current  staus at Ref. No.: 0000000005-1 is: Not Paid"));
    // A stored comment longer than the typing limit is shown whole.
    QCOMPARE(child<QPlainTextEdit>(dialog, "txtComment")->toPlainText().size(), 400);
    // The status list for source 3 is not shown for a source 1 order.
    QVERIFY(!shows(dialog, "cboChngStatusEF"));
    // The pixmap cache key is compared later to detect that a different picture is shown.
    const qint64 pictureBefore = child<QLabel>(dialog, "picStatus")->pixmap().cacheKey();

    // Picking a status asks for confirmation first: the list and Close are hidden and the picture
    // changes, but nothing is written yet.
    pick(dialog, "cboChngStatus", QStringLiteral("Paid"));
    QCOMPARE(child<QLabel>(dialog, "txtNewStatus")->text(),
             QStringLiteral("Set new staus at Ref. No.: 0000000005-1 to: Paid ?"));
    QVERIFY(!shows(dialog, "cboChngStatus"));
    QVERIFY(!shows(dialog, "cmdClose"));
    QVERIFY(child<QLabel>(dialog, "picStatus")->pixmap().cacheKey() != pictureBefore);
    // Cancel restores the list, Close and the first picture, and leaves the stored status at 2.
    click(dialog, "cmdCancel");
    QVERIFY(shows(dialog, "cboChngStatus"));
    QVERIFY(shows(dialog, "cmdClose"));
    QCOMPARE(child<QLabel>(dialog, "picStatus")->pixmap().cacheKey(), pictureBefore);
    QCOMPARE(rowOf(order.databasePath,
                   QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000005-1'"))
                 .integer("PaymentStatusID"),
             2);

    // Confirming with Save writes code 3, closes the dialog as accepted and shows no prompt.
    pick(dialog, "cboChngStatus", QStringLiteral("Paid"));
    click(dialog, "cmdSave");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(rowOf(order.databasePath,
                   QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000005-1'"))
                 .integer("PaymentStatusID"),
             3);
    QVERIFY(m_app->prompt.shown().isEmpty());
}

void tst_OrderDialogs::typingNeverChangesAStatus()
{
    const SelectedOrder order = orderOf(1, "0000000005-1");
    // The stored status is 3 while the dialog is told "Not Paid". Only a confirmed pick may change
    // what is stored.
    run(order.databasePath, QStringLiteral("UPDATE tblOrder SET PaymentStatusID = 3 WHERE OrderID = ?"),
        {order.key});
    ChangeStatus dialog(m_app->context(), order, {}, QStringLiteral("Not Paid"),
                        QStringLiteral("notpay.gif"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* list = child<QComboBox>(dialog, "cboChngStatus");
    list->setFocus();
    // Down moves the list to "Not Paid", which asks for confirmation and shows Save.
    QTest::keyClick(list, Qt::Key_Down); // "Not Paid"
    QVERIFY(shows(dialog, "cmdSave"));
    // The merchant goes on typing a comment: neither a blank nor Enter answers the question.
    QVERIFY(QApplication::focusWidget() != findNamed(dialog, "cmdSave"));
    // Space, Return and Enter all go to the widget that has the focus, which is not Save, so the
    // question stays open and status 3 stays stored.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY(dialog.isVisible());
    QCOMPARE(rowOf(order.databasePath,
                   QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000005-1'"))
                 .integer("PaymentStatusID"),
             3);
    // OK answers it when the merchant puts the focus there.
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), findNamed(dialog, "cmdSave"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!dialog.isVisible());
    // The stored status becomes 2, the code of "Not Paid".
    QCOMPARE(rowOf(order.databasePath,
                   QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000005-1'"))
                 .integer("PaymentStatusID"),
             2);
}

void tst_OrderDialogs::commentsRoundTrip_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("key");
    // Sources 1 to 3 only. Bookings are tested on their own because their comments come from other
    // fields.
    const QList<std::pair<int, const char*>> orders{{1, "0000000005-1"}, {2, "SF100005"}, {3, "10004"}};
    for (const auto& [source, key] : orders)
        QTest::addRow("source %d", source) << source << QString::fromLatin1(key);
}

void tst_OrderDialogs::commentsRoundTrip()
{
    QFETCH(int, source);
    QFETCH(QString, key);
    const SelectedOrder order = orderOf(source, key);
    // The comment holds non-ASCII letters, a double quote, a U+0000 character, CRLF and 400
    // further characters. The message holds an acute accent and CRLF.
    const OrderComments::Texts texts{QStringLiteral("Ærlig \"Øl\" på Å") + QChar(u'\0') +
                                         QStringLiteral("\r\n") + QString(400, u'y'),
                                     QStringLiteral("Takk´ for handelen\r\nHilsen")};
    QVERIFY(OrderComments::save(order, passwordOf(source), texts));
    const auto read = OrderComments::read(order, passwordOf(source));
    // A server's register cannot keep the character U+0000; the rest is kept.
    QString comment = texts.comment;
    // Registers that Database::namesServer reports as server-hosted drop U+0000, so it is removed
    // from the expected text for them only.
    if (Database::namesServer(order.databasePath))
        comment.remove(QChar(u'\0'));
    QCOMPARE(read->comment, comment);
    QCOMPARE(read->message, texts.message);
}

void tst_OrderDialogs::bookingCommentsShowLinesAndSaveNotes()
{
    const SelectedOrder booking = orderOf(4, "3");
    // The booking's notes act as its comment, and its invoice lines are removed so that the
    // message starts out empty.
    run(m_at.hotelReservation, QStringLiteral("UPDATE Booking SET Notes = 'WAIT x' WHERE ID = 3"));
    run(m_at.hotelReservation, QStringLiteral("DELETE FROM InvoiceLine WHERE BookingID = 3"));
    // Without invoice lines the notes are still there to read, and kept.
    QCOMPARE(OrderComments::read(booking, {})->comment, QStringLiteral("WAIT x"));
    QCOMPARE(OrderComments::read(booking, {})->message, QString());
    for (const char* name : {"Room 12", "Breakfast", "Parking"})
        run(m_at.hotelReservation,
            QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, "
                           "TaxRatePercentage, Name) VALUES (3, 1, 10, 0, ?)"),
            {QString::fromLatin1(name)});
    // The message is built from the invoice line names, each followed by CRLF, in the order they
    // were inserted.
    QCOMPARE(OrderComments::read(booking, {})->message,
             QStringLiteral("Room 12\r\nBreakfast\r\nParking\r\n"));
    // For a booking only the comment is saved, into the notes. The message is ignored and the
    // invoice lines stay, three of them.
    QVERIFY(OrderComments::save(booking, {}, {QStringLiteral("WAIT y"), QStringLiteral("ignored")}));
    QCOMPARE(OrderComments::read(booking, {})->comment, QStringLiteral("WAIT y"));
    QCOMPARE(rowOf(m_at.hotelReservation,
                   QStringLiteral("SELECT count(*) AS n FROM InvoiceLine WHERE BookingID = 3"))
                 .integer("n"),
             3);
}

void tst_OrderDialogs::commentsDialog()
{
    const SelectedOrder order = orderOf(2, "SF100005");
    // The 300-character comment is already over the box limit, and ShippingComment is set to NULL.
    run(m_at.salesManager,
        QStringLiteral("UPDATE [Order] SET PaymentComment = ?, ShippingComment = NULL WHERE OrderID = "
                       "'SF100005'"),
        {QString(300, u'z')});
    GetDetails dialog(m_app->context(), order, {});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ref. No.: SF100005-2 Details"));
    auto* comment = child<QPlainTextEdit>(dialog, "txtComment");
    auto* message = child<QPlainTextEdit>(dialog, "txtMessage");
    // The dialog opens read-only, and Save stays hidden until Edit is clicked.
    QVERIFY(!comment->isEnabled());
    QCOMPARE(comment->toPlainText().size(), 300);
    QVERIFY(!shows(dialog, "cmdSave"));

    click(dialog, "cmdEdit");
    QVERIFY(comment->isEnabled() && message->isEnabled());
    message->setFocus();
    QTest::keyClicks(message, QStringLiteral("it's"));
    QTest::keyClick(message, Qt::Key_Return);
    QTest::keyClicks(message, QStringLiteral("ok"));
    click(dialog, "cmdSave");
    // The typed apostrophe is stored as an acute accent. The box shows a line break as \n, but it
    // is stored and read back as CRLF.
    QCOMPARE(message->toPlainText(), QStringLiteral("it´s\nok"));
    QVERIFY(!message->isEnabled());
    const auto stored = OrderComments::read(order, {});
    QCOMPARE(stored->message, QStringLiteral("it´s\r\nok"));
    QCOMPARE(stored->comment, QString(300, u'z'));

    // A full comment box takes nothing more: nothing changed, nothing asked.
    click(dialog, "cmdEdit");
    // The comment box is full, so the typed text is not taken and the dialog has no change to ask
    // about when closed.
    QTest::keyClicks(comment, QStringLiteral("more"));
    click(dialog, "cmdclose");
    QVERIFY(m_app->prompt.shown().isEmpty());
    QCOMPARE(OrderComments::read(order, {})->comment, QString(300, u'z'));

    // Closed with changes not saved, it asks; Cancel, Enter's answer, goes on typing.
    GetDetails edited(m_app->context(), order, {});
    edited.show();
    click(edited, "cmdEdit");
    message = child<QPlainTextEdit>(edited, "txtMessage");
    message->setFocus();
    message->moveCursor(QTextCursor::End);
    QTest::keyClicks(message, QStringLiteral(" more"));
    // No answer is scripted, so after the prompt the dialog stays open with the typed text kept.
    QTest::keyClick(message, Qt::Key_Escape);
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"The comments of order SF100005 were changed and not saved. Save them?"});
    // The prompt offers Save, Discard and Cancel, with Cancel as its default answer.
    QCOMPARE(m_app->prompt.shown().first().buttons, Prompt::Buttons::SaveDiscardCancel);
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::Cancel));
    QVERIFY(edited.isVisible());
    QCOMPARE(message->toPlainText(), QStringLiteral("it´s\nok more"));
    // Discard closes and leaves the order as it was.
    m_app->prompt.script({Prompt::Answer::Discard});
    click(edited, "cmdclose");
    QVERIFY(!edited.isVisible());
    QCOMPARE(OrderComments::read(order, {})->message, QStringLiteral("it´s\r\nok"));
    // Save stores what was typed as the dialog closes.
    GetDetails again(m_app->context(), order, {});
    again.show();
    click(again, "cmdEdit");
    auto* againMessage = child<QPlainTextEdit>(again, "txtMessage");
    againMessage->setFocus();
    againMessage->moveCursor(QTextCursor::End);
    QTest::keyClicks(againMessage, QStringLiteral(" again"));
    m_app->prompt.script({Prompt::Answer::Save});
    // With Save scripted, Escape stores the typed text and closes the dialog.
    QTest::keyClick(againMessage, Qt::Key_Escape);
    QVERIFY(!again.isVisible());
    QCOMPARE(OrderComments::read(order, {})->message, QStringLiteral("it´s\r\nok again"));

    // A booking gone meanwhile: the dialog says why it cannot open.
    run(m_at.hotelReservation, QStringLiteral("DELETE FROM Booking WHERE ID = 4"));
    GetDetails gone(m_app->context(), orderOf(4, "4"), {});
    QVERIFY(gone.unreadable());
    QCOMPARE(gone.unreadable()->english(), QStringLiteral("Order 4 could not be read: No current record"));
}

void tst_OrderDialogs::fullCommentBoxRefusesWhatDoesNotFit()
{
    // The older payment stamps sit at the end, behind the newer ones.
    const QString stamps = QString(230, u's') + QStringLiteral("OLDEST");
    run(m_at.salesManager, QStringLiteral("UPDATE [Order] SET PaymentComment = ? WHERE OrderID = 'SF100005'"),
        {stamps});
    GetDetails dialog(m_app->context(), orderOf(2, "SF100005"), {});
    dialog.show();
    click(dialog, "cmdEdit");
    auto* comment = child<LimitedTextEdit>(dialog, "txtComment");
    QSignalSpy refused(comment, &LimitedTextEdit::refused);
    comment->setFocus();
    comment->moveCursor(QTextCursor::Start);

    // Typed at the start: what fits goes in at the cursor, the rest is refused.
    QTest::keyClicks(comment, QStringLiteral("Called the customer today"));
    // Of the 25 characters typed, only the first 14 fit: "Called the cus", placed before the
    // stamps with the cursor right after them at 14.
    QCOMPARE(comment->toPlainText(), QStringLiteral("Called the cus") + stamps);
    QCOMPARE(comment->textCursor().position(), 14);
    QVERIFY(!refused.isEmpty());
    QCOMPARE(refused.last().first().toString(),
             QStringLiteral("This box holds 250 characters: what did not fit was left out."));

    // Pasted in the middle of a full box: nothing goes in, nothing goes out.
    refused.clear();
    QTextCursor middle = comment->textCursor();
    middle.setPosition(100);
    comment->setTextCursor(middle);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted words"));
    comment->paste();
    QCOMPARE(comment->toPlainText(), QStringLiteral("Called the cus") + stamps);
    QCOMPARE(refused.size(), 1);

    // A selection replaced by a longer text takes what fits in its place.
    middle.setPosition(0);
    middle.setPosition(6, QTextCursor::KeepAnchor);
    comment->setTextCursor(middle);
    comment->paste();
    QCOMPARE(comment->toPlainText(), QStringLiteral("pasted the cus") + stamps);

    // Saving stores the edited text exactly as the box shows it.
    click(dialog, "cmdSave");
    QCOMPARE(OrderComments::read(orderOf(2, "SF100005"), {})->comment,
             QStringLiteral("pasted the cus") + stamps);
}

void tst_OrderDialogs::loneHalfOfAPairLeavesTheBoxToo()
{
    GetDetails dialog(m_app->context(), orderOf(1, "0000000005-1"), {});
    dialog.show();
    click(dialog, "cmdEdit");
    auto* message = child<LimitedTextEdit>(dialog, "txtMessage");
    message->setFocus();
    message->selectAll();
    // Half of an emoji pasted from elsewhere, between whole characters.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c😀"));
    message->paste();
    // The lone surrogate is dropped and the complete pair is kept.
    QCOMPARE(message->toPlainText(), QStringLiteral("abc😀"));
    click(dialog, "cmdSave");
    QCOMPARE(OrderComments::read(orderOf(1, "0000000005-1"), {})->message, message->toPlainText());
}

void tst_OrderDialogs::fromTheOperateWindows()
{
    // Selects database 3 in the user definitions before launch, so the operate window opens for
    // source 3.
    UserDefinitions userdef = configuredUserdef();
    userdef.txtDBid = QStringLiteral("3");
    userdef.txtDataBase = QStringLiteral("Easy Faktura");
    m_app->programFolder.writeUserdef(userdef);
    const auto mainWindow = m_app->launch();
    click(*mainWindow, "cmdGetOperate");
    auto* window = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_3"));
    QVERIFY(window && window->isVisible());
    // Waits up to 20 seconds for the order list to finish loading before reading its rows.
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    QVERIFY(window->list().rowCount() > 0);
    auto* grid = child<QTableView>(*window, "dbgOrder");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    // The invoice number in column 0 of the first row, which is the row clicked just before.
    const QString invoice = window->list().value(0, 0).toString();

    // The state is chosen and the comment typed after it, as the focus goes.
    ModalHandler dialog("ChangeStatus", [](QWidget& status) {
        QVERIFY(shows(status, "cboChngStatusEF"));
        pick(status, "cboChngStatusEF", QStringLiteral("Betalt"));
        auto* comment = child<QPlainTextEdit>(status, "txtComment");
        QTRY_VERIFY(comment->hasFocus());
        comment->moveCursor(QTextCursor::End);
        QTest::keyClicks(comment, QStringLiteral(" Betalt kontant."));
        click(status, "cmdSave");
    });
    click(*window, "cmdChStatus");
    QVERIFY(dialog.handled());
    const RowSet written =
        rowOf(m_at.easyFaktura, QStringLiteral("SELECT Status, EgneNotater FROM Faktura WHERE Fakturanr = ?"),
              {invoice.toLongLong()});
    QCOMPARE(written.integer("Status"), 6);
    // The typed text is appended to the stored notes, so only the end of the field is checked.
    QVERIFY(written.text("EgneNotater").endsWith(QStringLiteral(" Betalt kontant.")));
    // The status line says what was done by hand.
    QVERIFY(shows(*window, "lblPaymentOutcome"));
    QCOMPARE(child<QLabel>(*window, "lblPaymentOutcome")->text(),
             QStringLiteral("Order %1 set to \"Betalt\" by hand, with its comment.").arg(invoice));
    // The list is read again: the invoice has left the unpaid list.
    QVERIFY(QTest::qWaitFor([window] { return !window->list().isLoading(); }, 20000));
    // Once paid, the invoice no longer appears in the reloaded list.
    for (int row = 0; row < window->list().rowCount(); ++row)
        QVERIFY(window->list().value(row, 0).toString() != invoice);

    // The comments of the invoice now picked, as its database holds them.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    const QString shownInvoice = window->list().value(0, 0).toString();
    run(m_at.easyFaktura,
        QStringLiteral("UPDATE Faktura SET EgneNotater = ?, Kommentar = ? WHERE Fakturanr = ?"),
        {QStringLiteral("Ringt kunden\r\nto ganger"), QStringLiteral("Takk for handelen"),
         shownInvoice.toLongLong()});
    QString caption;
    QString comment;
    QString message;
    ModalHandler comments("GetDetails", [&](QWidget& details) {
        caption = details.windowTitle();
        comment = child<QPlainTextEdit>(details, "txtComment")->toPlainText();
        message = child<QPlainTextEdit>(details, "txtMessage")->toPlainText();
    });
    click(*window, "cmdShowDetails");
    QVERIFY(comments.handled());
    QCOMPARE(caption, QStringLiteral("Ref. No.: %1-3 Details").arg(shownInvoice));
    // The stored CRLF is shown as \n in the box, and the title carries the "-3" source suffix.
    QCOMPARE(comment, QStringLiteral("Ringt kunden\nto ganger"));
    QCOMPARE(message, QStringLiteral("Takk for handelen"));

    // The invoice deleted in its program meanwhile: each dialog says so over
    // the list and does not open.
    run(m_at.easyFaktura, QStringLiteral("DELETE FROM Faktura WHERE Fakturanr = ?"),
        {shownInvoice.toLongLong()});
    for (const char* button : {"cmdChStatus", "cmdShowDetails"}) {
        // The prompt log is cleared for each button, so each check sees only that button's
        // message.
        m_app->prompt.clear();
        ModalHandler opened(QString::fromLatin1(button) == QLatin1String("cmdChStatus") ? "ChangeStatus"
                                                                                        : "GetDetails",
                            [](QWidget&) {});
        click(*window, button);
        // The dialog is never opened; the warning prompt is shown over the list instead.
        QVERIFY2(!opened.handled(), button);
        QCOMPARE(
            m_app->prompt.texts(),
            QStringList{QStringLiteral("Order %1 could not be read: No current record").arg(shownInvoice)});
        QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Warning);
    }
}

VAZPAY_TEST_MAIN(tst_OrderDialogs)
#include "tst_orderdialogs.moc"
