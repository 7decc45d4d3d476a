/*
 * Checks SourcePreparation, which puts the rows the processor needs into external bill and booking
 * databases: statuses in tblStatus, values in Farge, and a payment method in PaymentMethod. init()
 * builds a fresh TestProgramFolder for each test and writes two fixture databases with
 * SourceFixtures. Results are read back with count(), a one-integer SQL query. Running prepare or
 * connect twice shows that the rows are added once. A held exclusive transaction shows that a
 * locked database leaves both it and the settings untouched.
 */
#include "SourceFixtures.h"
#include "TestProgramFolder.h"

#include "core/ProgramFolder.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "sources/SourcePreparation.h"

#include <QDir>
#include <QTest>

namespace {

// A fixed date handed to SourceFixtures, so the fixture rows do not depend on the clock.
const QDate kToday(2026, 12, 12);

// Returns column "n" of the first row, so every query aliases its value as n, even plain selects
// of a Farge field. A failed query aborts the whole run through qFatal.
int count(const QString& path, const QString& sql)
{
    auto rows = Database::open(path)->query(sql);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    rows->first();
    return rows->integer(QStringLiteral("n"));
}

} // namespace

class tst_SourcePreparation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void easyFakturaGetsItsStatusesOnce();
    void missingStatusesAreAddedBesideOtherRows();
    void iMagicGetsVazPayOnce();
    void heldDatabaseStoresNothing();

private:
    // Replaced in init(), which releases the previous test's folder.
    std::unique_ptr<TestProgramFolder> m_program;
    QString m_faktura;
    QString m_hotel;
};

void tst_SourcePreparation::init()
{
    m_program = std::make_unique<TestProgramFolder>();
    // An apostrophe and Ø in a folder name are names like any other.
    m_faktura = m_program->folder().path(QStringLiteral("sources/O'Neil Ø/FaktDb.MDB"));
    m_hotel = m_program->folder().path(QStringLiteral("sources/Hotel Reservation/db.mdb"));
    SourceFixtures fixtures(5, kToday);
    // Each writer returns an error text, and an empty one means the fixture was written.
    QCOMPARE(fixtures.writeEasyFaktura(m_faktura, {10, 20}), QString());
    QCOMPARE(fixtures.writeHotelReservation(m_hotel, {10, 20}), QString());
}

void tst_SourcePreparation::easyFakturaGetsItsStatusesOnce()
{
    const auto settings = SettingsDatabase::open(m_program->folder().settingsDatabase(), {});
    const QString folder = QFileInfo(m_faktura).path();
    // connect gets the folder, not the file. Two connections still leave exactly three statuses
    // numbered 10 or above.
    for (int connection = 0; connection < 2; ++connection)
        QVERIFY(SourcePreparation::connect(*settings, Source::EasyFaktura, folder, QStringLiteral("kortal")));
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10")), 3);
    QCOMPARE(count(m_faktura,
                   QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr = 10 AND Status = "
                                  "'Online Oppgjør'")),
             1);
    // The Farge row 1 fields are compared with the exact integers that preparation writes.
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT FormBakgrunn AS n FROM Farge WHERE FargeId = 1")),
             7798903);
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT MenyTekst AS n FROM Farge WHERE FargeId = 1")), 37120);
    // Source 3 is the one connect records. Its path is kept with native separators, so it is
    // converted before the comparison.
    const auto source = settings->sourceById(3);
    QVERIFY(source->connected);
    QCOMPARE(QDir::fromNativeSeparators(*source->path), folder);
}

void tst_SourcePreparation::missingStatusesAreAddedBesideOtherRows()
{
    // The merchant has made statuses of his own, and one of VAZ Pay's is there.
    const auto faktura = Database::open(m_faktura);
    // Before prepare, the range 10 to 12 holds one row (11); afterwards it holds 3. Only 10 and 12
    // are added, 11 stays single, and the merchant's 20 and 21 are left as they are.
    QVERIFY(faktura->execute(QStringLiteral("INSERT INTO tblStatus (StatusNr, Status) VALUES (20, 'Purret'), "
                                            "(21, 'Inkasso'), (11, 'Online Sendt')")));
    QVERIFY(faktura->execute(QStringLiteral("UPDATE Farge SET FormBakgrunn = 1 WHERE FargeId = 1")));
    QVERIFY(SourcePreparation::prepare(Source::EasyFaktura, m_faktura, QStringLiteral("kortal")));
    QCOMPARE(count(m_faktura,
                   QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr BETWEEN 10 AND 12")),
             3);
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr = 11")), 1);
    // The Farge value set to 1 above is written back to the prepared value.
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT FormBakgrunn AS n FROM Farge WHERE FargeId = 1")),
             7798903);
}

void tst_SourcePreparation::iMagicGetsVazPayOnce()
{
    // Two preparations with an empty third argument still leave a single VAZPay payment method.
    for (int connection = 0; connection < 2; ++connection)
        QVERIFY(SourcePreparation::prepare(Source::IMagic, m_hotel, {}));
    QCOMPARE(
        count(m_hotel, QStringLiteral("SELECT count(*) AS n FROM PaymentMethod WHERE Method = 'VAZPay'")), 1);
}

void tst_SourcePreparation::heldDatabaseStoresNothing()
{
    const auto settings = SettingsDatabase::open(m_program->folder().settingsDatabase(), {});
    const bool connectedBefore = settings->sourceById(3)->connected;
    const auto easyFaktura = Database::open(m_faktura);
    // The transaction stays open during connect, so connect finds the file locked. It must report
    // the lock, name FaktDb.MDB in its error, add no statuses and leave source 3's connected flag
    // as it was.
    QVERIFY(easyFaktura->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(easyFaktura->execute(QStringLiteral("UPDATE Kunde SET KundeNavn = KundeNavn")));
    const auto connected = SourcePreparation::connect(*settings, Source::EasyFaktura,
                                                      QFileInfo(m_faktura).path(), QStringLiteral("kortal"));
    // Rolled back before the checks, so the count below can read the file and the fixture is left
    // unchanged.
    QVERIFY(easyFaktura->execute(QStringLiteral("ROLLBACK")));
    QVERIFY(!connected);
    QVERIFY(connected.isLocked());
    QVERIFY2(connected.error().contains(QStringLiteral("FaktDb.MDB")), qPrintable(connected.error()));
    QCOMPARE(settings->sourceById(3)->connected, connectedBefore);
    QCOMPARE(count(m_faktura, QStringLiteral("SELECT count(*) AS n FROM tblStatus WHERE StatusNr >= 10")), 0);
}

QTEST_GUILESS_MAIN(tst_SourcePreparation)
#include "tst_sourcepreparation.moc"
