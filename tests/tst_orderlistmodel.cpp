/*
 * Tests OrderListModel, which reads a statement's rows from a database file without blocking and
 * reports the result through its loaded signal, whose first argument is an error text. Each test
 * starts a load, waits on a QSignalSpy for loaded, and compares the model with a direct
 * Database::query of the same SQL and values. The tests cover reloading, a new load replacing an
 * unfinished one, stopping an endless read, destroying the model mid-load, and leaving the file
 * writable afterwards. initTestCase writes the one fixture file all slots share. cleanup restores
 * the C locale after slots that change it.
 */
#include "SourceFixtures.h"

#include "data/CompactRows.h"
#include "data/Database.h"
#include "orders/OrderListModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace OrderListQueries;

namespace {

// A fixed day rather than the current date, so the fixture's orders and the periods built from it
// give the same rows on every run.
const QDate kToday(2026, 12, 13);
// The sixty days up to kToday, wide enough that the first test can demand more than 5000 listed
// orders.
const Period kShowAll{kToday.addDays(-60), kToday};
// A read that never ends unless it is stopped.
const Statement kEndless{QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                                        "SELECT x FROM n WHERE x < 0"),
                         {}};

} // namespace

class tst_OrderListModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void listsWhatTheStatementLists();
    void sourceStaysWritableWhileTheListIsShown();
    void newLoadReplacesAnUnfinishedOne();
    void failingStatementIsReported();
    void stoppingALoadAnswersAtOnce();
    void goingAwayWhileLoading();
    void compactRowsReadBackWhatTheyGot();

private:
    QTemporaryDir m_dir;
    QString m_shop;
};

void tst_OrderListModel::initTestCase()
{
    m_shop = m_dir.filePath(QStringLiteral("sm.mdb"));
    // writeSalesManager gives an empty text on success and the error otherwise, so comparing with
    // QString() stops the run and prints that error.
    QCOMPARE(SourceFixtures(11, kToday).writeSalesManager(m_shop, {300, 6000}), QString());
}

void tst_OrderListModel::cleanup()
{
    // Slots may set a Norwegian default locale; putting C back keeps one slot's formatting from
    // reaching the next.
    QLocale::setDefault(QLocale::c());
}

void tst_OrderListModel::listsWhatTheStatementLists()
{
    // The amount column must follow the user's locale, not C; the expected text below is formatted
    // under the same default, so both sides use these settings.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const Statement statement = salesManager(kShowAll, 0);
    const auto expected = Database::open(m_shop)->query(statement.sql, statement.values);

    OrderListModel model(columns(Source::SalesManager));
    QSignalSpy loaded(&model, &OrderListModel::loaded);
    model.load(m_shop, {}, statement);
    // load returns before the rows are in, so the model reports loading at once and the result
    // arrives only through loaded.
    QVERIFY(model.isLoading());
    QVERIFY(loaded.wait(20000));
    // An empty error text means the read succeeded.
    QCOMPARE(loaded.first().first().toString(), QString());
    QVERIFY(!model.isLoading());
    // With thousands of rows, the count comparison shows the whole result reached the model, not
    // just its first batch.
    QVERIFY(expected->rowCount() > 5000);
    QCOMPARE(model.rowCount(), expected->rowCount());
    QCOMPARE(model.columnCount(), 8);
    // Headed in words, with the field's name in the tooltip.
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("TotalIncTax"));

    // A copy of the reference rows moved to the last one, so the model's last row can be checked
    // against it.
    RowSet rows = *expected;
    rows.last();
    const int last = model.rowCount() - 1;
    QCOMPARE(model.value(last, 0).toString(), rows.text(QStringLiteral("OrderID")));
    // The amount column shows "#,##0.00" in the user's settings.
    const QString shown = model.data(model.index(last, 4)).toString();
    QCOMPARE(shown, Money::fromDecimalText(rows.text(QStringLiteral("TotalIncTax")))->toDisplayText());
    QCOMPARE(model.data(model.index(last, 4), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // Read again, as a refresh does: the same rows, once.
    model.load(m_shop, {}, statement);
    QVERIFY(loaded.wait(20000));
    // The same count as before, not twice it: a reload replaces the earlier rows rather than
    // adding to them.
    QCOMPARE(model.rowCount(), expected->rowCount());
    QCOMPARE(model.value(last, 0).toString(), rows.text(QStringLiteral("OrderID")));
}

// A finished load must leave nothing open that locks the file: a writer's transaction has to
// begin, change a row and commit while the model still shows its rows.
void tst_OrderListModel::sourceStaysWritableWhileTheListIsShown()
{
    OrderListModel model(columns(Source::SalesManager));
    QSignalSpy loaded(&model, &OrderListModel::loaded);
    model.load(m_shop, {}, salesManager(kShowAll, 0));
    QVERIFY(loaded.wait(20000));
    // The back office, or the payment recording, writes while the list is on screen.
    const auto backOffice = Database::open(m_shop);
    QVERIFY(backOffice->execute(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(backOffice->execute(QStringLiteral("UPDATE [Order] SET PaymentComment = 'x' WHERE OrderID = ?"),
                                {model.value(0, 0)}));
    QVERIFY(backOffice->execute(QStringLiteral("COMMIT")));
}

void tst_OrderListModel::newLoadReplacesAnUnfinishedOne()
{
    OrderListModel model(columns(Source::SalesManager));
    QSignalSpy loaded(&model, &OrderListModel::loaded);
    model.load(m_shop, {}, salesManager(kShowAll, 0));
    // The second load starts before the first can finish, so the first must be dropped without a
    // signal.
    model.load(m_shop, {}, salesManager({kToday, kToday}, 0));
    QVERIFY(loaded.wait(20000));
    // Waiting longer gives a late signal from the dropped load time to arrive and be counted.
    QTest::qWait(200);
    QCOMPARE(loaded.size(), 1);
    const Statement today = salesManager({kToday, kToday}, 0);
    // The count matches the single-day statement, so the rows shown come from the second load.
    QCOMPARE(model.rowCount(), Database::open(m_shop)->query(today.sql, today.values)->rowCount());
}

void tst_OrderListModel::failingStatementIsReported()
{
    OrderListModel model(columns(Source::SalesManager));
    QSignalSpy loaded(&model, &OrderListModel::loaded);
    // No file exists at this path; the failure comes back through loaded and the model stays
    // empty.
    model.load(m_dir.filePath(QStringLiteral("gone.mdb")), {}, salesManager(kShowAll, 0));
    QVERIFY(loaded.wait(10000));
    QVERIFY(loaded.first().first().toString().startsWith(QStringLiteral("Could not find file")));
    QCOMPARE(model.rowCount(), 0);

    // The file opens but the statement fails; the database's own message is passed on, and
    // QVERIFY2 prints it if the check fails.
    model.load(m_shop, {}, {QStringLiteral("SELECT * FROM NoSuchTable"), {}});
    QVERIFY(loaded.wait(10000));
    QVERIFY2(loaded.last().first().toString().contains(QStringLiteral("no such table")),
             qPrintable(loaded.last().first().toString()));
}

void tst_OrderListModel::stoppingALoadAnswersAtOnce()
{
    OrderListModel model(columns(Source::SalesManager));
    QSignalSpy loaded(&model, &OrderListModel::loaded);
    model.load(m_shop, {}, kEndless);
    // The endless read never yields a row or ends by itself, so no signal comes within 100 ms.
    QVERIFY(!loaded.wait(100));
    QVERIFY(model.isLoading());
    // The period changes meanwhile: the running read is stopped, not waited for.
    const Statement today = salesManager({kToday, kToday}, 0);
    model.load(m_shop, {}, today);
    QVERIFY(loaded.wait(20000));
    // One signal only: the stopped read reports neither rows nor an error.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().first().toString(), QString());
    QCOMPARE(model.rowCount(), Database::open(m_shop)->query(today.sql, today.values)->rowCount());
}

void tst_OrderListModel::goingAwayWhileLoading()
{
    // Reads at every stage: opening, the first batch, an endless statement.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto model = std::make_unique<OrderListModel>(columns(Source::SalesManager));
        QSignalSpy loaded(model.get(), &OrderListModel::loaded);
        model->load(m_shop, {}, salesManager(kShowAll, 0));
        // Pauses of 0, 3, 6, 9 and 12 ms make each attempt destroy the model at a different point
        // of its reads.
        QTest::qWait(attempt * 3);
        model->load(m_shop, {}, kEndless);
        QTest::qWait(attempt * 3);
        model.reset();
        // Destroying a model while it loads must not emit loaded for either read.
        QVERIFY(loaded.isEmpty());
    }
    QTest::qWait(50); // batches already on their way find no model
    // No read is left behind: the back office can take its file at once.
    const auto backOffice = Database::open(m_shop);
    // An exclusive transaction is granted only when no other connection holds the file, so success
    // shows every read from the destroyed models has ended.
    QVERIFY(backOffice->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(backOffice->execute(QStringLiteral("COMMIT")));
}

void tst_OrderListModel::compactRowsReadBackWhatTheyGot()
{
    // Mixed kinds: a negative integer, a sum that is not exact in binary, a null, and text with
    // letters outside ASCII, an emoji and a quote.
    const QList<QVariant> first{QVariant(qlonglong(-42)), QVariant(0.1 + 0.2), QVariant(),
                                QStringLiteral("Øya 😀 O'Brien")};
    // 9007199254740993 is one more than 2 to the 53rd, which a double cannot hold exactly, so
    // integers must be kept as integers; the row ends with an empty text and a null text.
    const QList<QVariant> second{QVariant(qlonglong(9007199254740993)), QVariant(614.83), QStringLiteral(""),
                                 QVariant(QMetaType::fromType<QString>())};
    CompactRows rows(4);
    rows.append(first);
    CompactRows more(4);
    more.append(second);
    rows.append(more);
    QCOMPARE(rows.rowCount(), 2);
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(rows.value(0, column), first.at(column));
        QCOMPARE(rows.value(1, column).isNull(), second.at(column).isNull());
    }
    QCOMPARE(rows.value(1, 0).toLongLong(), 9007199254740993LL);
    QCOMPARE(rows.value(1, 1).toDouble(), 614.83);
    QCOMPARE(rows.value(1, 2).toString(), QString());
    // Asking past the last row gives an invalid QVariant rather than failing.
    QVERIFY(!rows.value(2, 0).isValid());
}

QTEST_GUILESS_MAIN(tst_OrderListModel)
#include "tst_orderlistmodel.moc"
