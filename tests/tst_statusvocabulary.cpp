/*
 * Table-driven tests of StatusVocabulary, which turns a status code or a booking into a shown
 * text, a picture and whether payment can still be offered, per source context. Code rows run for
 * the numbered contexts 0 to 3 through contextNumbered. Booking rows derive the status from the
 * total, the amount paid and markers in the notes, including rounding to the øre. Further tests
 * cover history texts and pictures, currency symbols, and the filter and new-status lists of each
 * context.
 */
#include "TestProgramFolder.h"

#include "data/SettingsDatabase.h"
#include "sources/StatusVocabulary.h"

#include <QFileInfo>
#include <QTest>

using namespace StatusVocabulary;

class tst_StatusVocabulary : public QObject {
    Q_OBJECT

private slots:
    void codes_data();
    void codes();
    void bookings_data();
    void bookings();
    void bookingsPaidToTheOre_data();
    void bookingsPaidToTheOre();
    void picturesOfNewStates();
    void currencySymbols();
    void statusLists();
};

void tst_StatusVocabulary::codes_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("offersPayment");
    // Contexts 0, 1 and 2 share one table. An unknown code such as 7 gives "Unknown status (7)"
    // and unknownstatus.gif, with no payment offered.
    for (const int context : {0, 1, 2}) {
        // The prefix keeps row names unique across contexts, for example "context 1, 3".
        const QByteArray tag = "context " + QByteArray::number(context) + ", ";
        QTest::newRow(tag + "2") << context << 2 << "Not Paid"
                                 << "notpay.gif" << true;
        QTest::newRow(tag + "3") << context << 3 << "Paid"
                                 << "okpay.gif" << false;
        QTest::newRow(tag + "4") << context << 4 << "Denied"
                                 << "denpay.gif" << false;
        QTest::newRow(tag + "5") << context << 5 << "Waiting for Auth"
                                 << "waitpay.gif" << false;
        QTest::newRow(tag + "6") << context << 6 << "Refunded"
                                 << "refpay.gif" << false;
        QTest::newRow(tag + "unknown 7") << context << 7 << "Unknown status (7)"
                                         << "unknownstatus.gif" << false;
    }
    // Context 3 has its own table. Codes 2 and 10 share the text Registrert, while 0 and 13 fall
    // outside it and become unknown.
    const QList<std::tuple<int, QString, QString, bool>> faktura{
        {1, "Udefinert", "nostatus.gif", true},
        {2, "Registrert", "notpay.gif", true},
        {3, "Godkjent", "notpay.gif", true},
        {4, "Purret 1 gang", "firstwarning.gif", true},
        {5, "Purret 2 gang", "secwarning.gif", true},
        {6, "Betalt", "okpay.gif", false},
        {7, "Makulert", "shredding.gif", false},
        {8, "Returnert", "refpay.gif", false},
        {9, "Sendt inkasso", "collection.gif", false},
        {10, "Registrert", "notpay.gif", true},
        {11, "Til autorisasjon", "waitpay.gif", false},
        {12, "Avvist", "denpay.gif", false},
        {0, "Unknown status (0)", "unknownstatus.gif", false},
        {13, "Unknown status (13)", "unknownstatus.gif", false}};
    for (const auto& [code, text, picture, offers] : faktura)
        QTest::newRow("Easy Faktura " + QByteArray::number(code)) << 3 << code << text << picture << offers;
}

void tst_StatusVocabulary::codes()
{
    QFETCH(int, context);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(bool, offersPayment);
    // The context number is dereferenced directly, so each row must use a number that
    // contextNumbered knows.
    const Status status = GetsStatus(*contextNumbered(context), code);
    QCOMPARE(status.text, text);
    QCOMPARE(status.picture, picture);
    QCOMPARE(status.offersPayment, offersPayment);
    // Every picture is supplied.
    TestProgramFolder program;
    QVERIFY(QFileInfo::exists(program.folder().imageFile(picture)));
}

void tst_StatusVocabulary::bookings_data()
{
    QTest::addColumn<qint64>("totalCents");
    QTest::addColumn<qint64>("payedCents");
    QTest::addColumn<QVariant>("notes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offersPayment");
    // 26000 cents is 260.00. Paying all of it gives Paid whatever the notes say; paying part gives
    // Partly Paid; otherwise markers decide, with DENIED before WAIT.
    QTest::newRow("nothing paid, no notes") << 26000LL << 0LL << QVariant() << "Not Paid" << true;
    QTest::newRow("paid in part, empty notes") << 26000LL << 6000LL << QVariant("") << "Partly Paid" << true;
    QTest::newRow("paid beats any marker") << 26000LL << 26000LL << QVariant("DENIED ") << "Paid" << false;
    QTest::newRow("denied beats wait")
        << 26000LL << 0LL << QVariant("WAIT 12.12.2026/Cardia\\ DENIED ") << "Denied" << false;
    QTest::newRow("waiting") << 26000LL << 0LL << QVariant("WAIT 12.12.2026/Cardia\\ Late arrival.")
                             << "Waiting for Auth" << false;
    QTest::newRow("refunded") << 26000LL << 0LL << QVariant("REFUND ") << "Refunded" << false;
    // Markers are matched case-sensitively, so a lowercase "wait" leaves the booking Not Paid.
    QTest::newRow("markers are case-sensitive")
        << 26000LL << 0LL << QVariant("wait for the bus") << "Not Paid" << true;
}

void tst_StatusVocabulary::bookings()
{
    QFETCH(qint64, totalCents);
    QFETCH(qint64, payedCents);
    QFETCH(QVariant, notes);
    QFETCH(QString, text);
    QFETCH(bool, offersPayment);
    const Booking booking{Money::fromCents(totalCents), Money::fromCents(payedCents),
                          notes.isValid() ? std::optional<QString>(notes.toString()) : std::nullopt};
    QCOMPARE(GetsStatus(booking).text, text);
    QCOMPARE(GetsStatus(booking).offersPayment, offersPayment);
}

void tst_StatusVocabulary::bookingsPaidToTheOre_data()
{
    QTest::addColumn<QString>("total"); // empty: a line cannot be read
    QTest::addColumn<QString>("payed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left"); // empty: none that can be sent
    // 99,90 a night for 3 nights with 12 % tax, paid at the desk to the øre.
    QTest::newRow("under half an øre left") << "335.664"
                                            << "335.66"
                                            << "Paid"
                                            << "0.00";
    QTest::newRow("just under half an øre left") << "335.6649"
                                                 << "335.66"
                                                 << "Paid"
                                                 << "0.00";
    QTest::newRow("half an øre left") << "335.665"
                                      << "335.66"
                                      << "Partly Paid"
                                      << "0.01";
    // 100.0051 less 100.00 leaves 0.0051, which rounds to 0.01.
    QTest::newRow("paid half an øre too little") << "100.0051"
                                                 << "100.00"
                                                 << "Partly Paid"
                                                 << "0.01";
    // An empty total cannot be parsed, so leftToPay has no value and the booking stays Not Paid.
    QTest::newRow("a line cannot be read") << ""
                                           << "0"
                                           << "Not Paid"
                                           << "";
}

void tst_StatusVocabulary::bookingsPaidToTheOre()
{
    QFETCH(QString, total);
    QFETCH(QString, payed);
    QFETCH(QString, text);
    QFETCH(QString, left);
    // total is kept as an optional, but payed is dereferenced because every row's payed text
    // parses.
    const Booking booking{Money::fromDecimalText(total), *Money::fromDecimalText(payed), std::nullopt};
    QCOMPARE(GetsStatus(booking).text, text);
    QCOMPARE(booking.leftToPay().has_value(), !left.isEmpty());
    if (booking.leftToPay())
        QCOMPARE(booking.leftToPay()->toDecimalText(), left);
}

void tst_StatusVocabulary::picturesOfNewStates()
{
    // History texts and pictures are separate: code 10 pairs its history text with notpay.gif,
    // code 1 gives a single space, SalesManager gives an empty history, and an unknown 99 gives
    // unknownstatus.gif.
    QCOMPARE(GetsStatusPic(Context::EasyFaktura, 10).historyText, QStringLiteral("Online Oppgjør"));
    QCOMPARE(GetsStatusPic(Context::EasyFaktura, 10).picture, QStringLiteral("notpay.gif"));
    QCOMPARE(GetsStatusPic(Context::EasyFaktura, 1).historyText, QStringLiteral(" "));
    QCOMPARE(GetsStatusPic(Context::EasyFaktura, 11).historyText, QStringLiteral("Online Sendt"));
    QCOMPARE(GetsStatusPic(Context::SalesManager, 3).picture, QStringLiteral("okpay.gif"));
    QCOMPARE(GetsStatusPic(Context::SalesManager, 3).historyText, QString());
    QCOMPARE(GetsStatusPic(Context::OwnRegister, 99).picture, QStringLiteral("unknownstatus.gif"));
}

void tst_StatusVocabulary::currencySymbols()
{
    TestProgramFolder program;
    const auto settings = SettingsDatabase::open(program.folder().settingsDatabase(), {});
    QVERIFY(settings);
    const SettingsDatabase* database = &*settings;
    // BillPreparation and IMagic keep the symbol passed in, while OwnRegister and SalesManager
    // look the ISO code up in the settings database. EasyFaktura gives Nkr even for EUR.
    QCOMPARE(GetCurrSymb(Context::BillPreparation, "kr", "EUR", database), QStringLiteral("kr"));
    QCOMPARE(GetCurrSymb(Context::OwnRegister, "kr", "EUR", database), QStringLiteral("€"));
    QCOMPARE(GetCurrSymb(Context::SalesManager, "kr", "GBP", database), QStringLiteral("£"));
    QCOMPARE(GetCurrSymb(Context::EasyFaktura, "kr", "EUR", database), QStringLiteral("Nkr"));
    QCOMPARE(GetCurrSymb(Context::IMagic, "$", "EUR", database), QStringLiteral("$"));
    QString failure;
    // An ISO code with no row gives an empty symbol, and the optional out-parameter receives the
    // lookup's failure text.
    QCOMPARE(GetCurrSymb(Context::SalesManager, "kr", "XXX", database, &failure), QString());
    QCOMPARE(failure, QStringLiteral("No current record"));
}

void tst_StatusVocabulary::statusLists()
{
    // Entries become "text=value" strings so that whole lists compare in one QCOMPARE, order
    // included.
    const auto texts = [](const QList<ListEntry>& entries) {
        QStringList result;
        for (const ListEntry& entry : entries)
            result.append(QStringLiteral("%1=%2").arg(entry.text).arg(entry.value));
        return result;
    };
    // The order is fixed and not by value, with Show All=0 first; SalesManager uses the same list
    // as OwnRegister.
    QCOMPARE(texts(filterList(Context::OwnRegister)),
             (QStringList{"Show All=0", "Not Paid=2", "Waiting for Authorization=5", "Paid=3", "Denied=4",
                          "Refunded=6"}));
    QCOMPARE(texts(filterList(Context::SalesManager)), texts(filterList(Context::OwnRegister)));
    QCOMPARE(texts(filterList(Context::EasyFaktura)),
             (QStringList{"Show All=0", "Not Paid=10", "Waiting for Authorization=11", "Paid=6", "Denied=12",
                          "Refunded=8"}));
    QCOMPARE(texts(filterList(Context::IMagic)),
             (QStringList{"Show All=0", "Not Paid=1", "Waiting for Authorization=2", "Paid=3", "Denied=4",
                          "Refunded=5"}));
    // New-status lists have no Show All. For IMagic they carry the codes 2, 5, 3, 4, 6, while the
    // IMagic filter uses 1 to 5.
    QCOMPARE(texts(newStatusList(Context::IMagic)),
             (QStringList{"Not Paid=2", "Waiting for Authorization=5", "Paid=3", "Denied=4", "Refunded=6"}));
    QCOMPARE(texts(newStatusList(Context::EasyFaktura)),
             (QStringList{"Registrert=10", "Til autorisasjon=11", "Betalt=6", "Avvist=12", "Returnert=8"}));
}

QTEST_GUILESS_MAIN(tst_StatusVocabulary)
#include "tst_statusvocabulary.moc"
