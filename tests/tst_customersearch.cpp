/*
 * Tests customer search: split breaks typed text at every single blank into at most five words,
 * and find returns the rows of a source where one searched column holds all the words, ignoring
 * case. shownTexts, listedText and matchCountText turn hits and counts into display text.
 * UnicodeLike::matches, a LIKE matcher that folds the case of any letter, is checked both directly
 * and through the database's caselessLike operator. Most search tests read the program folder's
 * own register, filled once in initTestCase; the namesake and reservation tests build their own
 * databases in the temporary folder.
 */
#include "TestProgramFolder.h"

#include "customers/CustomerSearch.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/UnicodeLike.h"

#include <QTemporaryDir>
#include <QTest>

using CustomerSearch::Words;

class tst_CustomerSearch : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests and stores the seven customers that the search data rows
    // expect; no test removes them.
    void initTestCase();
    void splitsAtEverySingleBlank_data();
    void splitsAtEverySingleBlank();
    void findsAllWordsInOneColumn_data();
    void findsAllWordsInOneColumn();
    void reservationCustomersByLastNameOrBusiness();
    void namesakesAreListedWithCompanyAndEmail();
    void matchCountTexts();
    void likeIgnoresTheCaseOfEveryLetter_data();
    void likeIgnoresTheCaseOfEveryLetter();

private:
    TestProgramFolder m_program;
    QTemporaryDir m_dir;
};

void tst_CustomerSearch::initTestCase()
{
    const auto database = Database::open(m_program.ownRegister());
    QVERIFY(database);
    // "Anna Berg" has anna in the name but lund only in the company, so it must not match "anna
    // lund"; the O´Brien row holds an acute accent, a per cent sign and an underscore for the
    // character tests.
    const QList<QVariantList> customers{
        {"Anna Lund", "Fjord AS", "anna@fjord.no"},
        {"Lund, Anna-Karin", QVariant(), "ak@lund.no"},
        {"Per Hansen", "Anna Lund Consulting", "per@alc.no"},
        {"Anna Berg", "Lund Bakeri", "anna@lundbakeri.no"},
        {"Øyvind Åsheim", "Ærlig Mat", "oyvind@aerlig.no"},
        {"Sean O´Brien", "100% Kaffe_AS", "sean@kaffe.no"},
        {"Kari", QVariant(), "kari@post.no"},
    };
    QVERIFY(database->executeForEach(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Email) VALUES (?, ?, ?)"), customers));
}

void tst_CustomerSearch::splitsAtEverySingleBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("words");
    const int accepted = int(Words::Outcome::Accepted);
    const int tooMany = int(Words::Outcome::TooMany);
    // Empty text gives the Empty outcome and no words.
    QTest::newRow("empty") << "" << int(Words::Outcome::Empty) << QStringList{};
    QTest::newRow("one word") << "anna" << accepted << QStringList{"anna"};
    QTest::newRow("two words") << "anna lund" << accepted << QStringList{"anna", "lund"};
    // A blank at either end leaves an empty word on that side.
    QTest::newRow("trailing blank") << "anna " << accepted << QStringList{"anna", ""};
    QTest::newRow("leading blank") << " anna" << accepted << QStringList{"", "anna"};
    // Each blank splits, so two blanks in a row leave an empty word between them.
    QTest::newRow("double blank") << "anna  lund" << accepted << QStringList{"anna", "", "lund"};
    QTest::newRow("five words") << "a b c d e" << accepted << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("six words") << "a b c d e f" << tooMany << QStringList{};
    // The double blank adds an empty word: a, b, "", c, d, e makes six, one over the limit.
    QTest::newRow("five words, one double blank") << "a b  c d e" << tooMany << QStringList{};
    // Five blanks split into six empty words, which is also too many.
    QTest::newRow("five blanks") << "     " << tooMany << QStringList{};
}

void tst_CustomerSearch::splitsAtEverySingleBlank()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(QStringList, words);
    const Words split = CustomerSearch::split(text);
    QCOMPARE(int(split.outcome), outcome);
    QCOMPARE(split.words, words);
}

void tst_CustomerSearch::findsAllWordsInOneColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    const QStringList annaLund{"Anna Lund", "Lund, Anna-Karin", "Per Hansen"};
    QTest::newRow("name or company holds both") << "anna lund" << annaLund;
    QTest::newRow("any order and case") << "LUND anna" << annaLund;
    // The empty word after the blank matches any value, so the hits equal those for "anna" alone.
    QTest::newRow("trailing blank adds a word that matches any value")
        << "anna " << QStringList{"Anna Berg", "Anna Lund", "Lund, Anna-Karin", "Per Hansen"};
    QTest::newRow("same as without the blank")
        << "anna" << QStringList{"Anna Berg", "Anna Lund", "Lund, Anna-Karin", "Per Hansen"};
    QTest::newRow("Norwegian letters in any case") << "øyvind ÅSHEIM" << QStringList{"Øyvind Åsheim"};
    QTest::newRow("company only") << "ærlig" << QStringList{"Øyvind Åsheim"};
    // An ASCII apostrophe as typed must find the name stored with an acute accent.
    QTest::newRow("apostrophe as typed finds the stored acute") << "o'brien" << QStringList{"Sean O´Brien"};
    // The per cent sign and underscore are searched as themselves; as wildcards, "_" would match
    // every non-empty value and list more than one name.
    QTest::newRow("per cent is a character") << "100%" << QStringList{"Sean O´Brien"};
    QTest::newRow("underscore is a character") << "_" << QStringList{"Sean O´Brien"};
    QTest::newRow("star is a character") << "*" << QStringList{};
    // The text splits into four words that no single column holds, so nothing is found and nothing
    // of it acts as SQL.
    QTest::newRow("SQL in a word is a word") << "' OR 1=1 --" << QStringList{};
    QTest::newRow("no match") << "zebra" << QStringList{};
    // One blank gives two empty words, matching every customer, Kari included, who has no company.
    QTest::newRow("one blank: two empty words match every name")
        << " " << QStringList{"Anna Berg",  "Anna Lund",    "Kari",         "Lund, Anna-Karin",
                              "Per Hansen", "Sean O´Brien", "Øyvind Åsheim"};
}

void tst_CustomerSearch::findsAllWordsInOneColumn()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    const auto database = Database::open(m_program.ownRegister());
    const Words words = CustomerSearch::split(text);
    // Every data row must split without a limit or emptiness outcome before searching.
    QCOMPARE(words.outcome, Words::Outcome::Accepted);
    const auto found =
        CustomerSearch::find(*database, CustomerSearch::columnsOfSource(Source::OwnRegister), words.words);
    QVERIFY2(found, qPrintable(found.error()));
    QStringList shown = CustomerSearch::shownTexts(*found);
    // Sorted because the order of hits is not what is being checked.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, hits);
}

void tst_CustomerSearch::namesakesAreListedWithCompanyAndEmail()
{
    // A separate database so the three namesakes do not change the shared register's hits.
    const QString path = m_dir.filePath(QStringLiteral("namesakes.mdb"));
    const auto database = Database::create(path, Schema::script(Schema::Layout::OwnRegister));
    QVERIFY(database);
    QVERIFY(database->executeForEach(
        QStringLiteral("INSERT INTO tblCustomer (Name, Company, Email) VALUES (?, ?, ?)"),
        {{"Per Hansen", "Fjord Kaffe", "per@fjordkaffe.no"},
         {"Per Hansen", QVariant(), "per.hansen@example.no"},
         {"Per Hansen", QVariant(), QVariant()}}));
    const auto found = CustomerSearch::find(*database, CustomerSearch::columnsOfSource(Source::OwnRegister),
                                            {QStringLiteral("hansen")});
    QVERIFY(found);
    QStringList listed;
    for (const CustomerSearch::Hit& hit : *found) {
        QCOMPARE(hit.shown, QStringLiteral("Per Hansen"));
        // listedText adds company and email in parentheses after the name, leaves out a missing
        // one and adds nothing when both are missing.
        listed.append(CustomerSearch::listedText(hit));
    }
    listed.sort();
    QCOMPARE(listed, (QStringList{"Per Hansen", "Per Hansen (Fjord Kaffe, per@fjordkaffe.no)",
                                  "Per Hansen (per.hansen@example.no)"}));
}

void tst_CustomerSearch::reservationCustomersByLastNameOrBusiness()
{
    const QString path = m_dir.filePath(QStringLiteral("Hotel Reservation/db.mdb"));
    // The folder is made before the database file is created in it.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const auto database = Database::create(path, Schema::script(Schema::Layout::IMagic));
    QVERIFY(database);
    QVERIFY(database->executeForEach(
        QStringLiteral("INSERT INTO Customer (FirstName, LastName, BusinessName) VALUES (?, ?, ?)"),
        {{"Ola", "Nordmann", QVariant()}, {"Kari", "Olsen", "Ola's Reiser"}, {"Per", "Dahl", QVariant()}}));
    const auto columns = CustomerSearch::columnsOfSource(Source::IMagic);
    const auto found = CustomerSearch::find(*database, columns, {QStringLiteral("nordmann")});
    QCOMPARE(CustomerSearch::shownTexts(*found), QStringList{"Ola Nordmann"});
    // A hit carries its key, to be read by.
    QCOMPARE(found->first().key.toInt(), 1);
    // The first name is not searched; the business is, apostrophes as typed.
    QCOMPARE(CustomerSearch::shownTexts(*CustomerSearch::find(*database, columns, {QStringLiteral("ola's")})),
             QStringList{"Kari Olsen"});
    QCOMPARE(CustomerSearch::shownTexts(*CustomerSearch::find(*database, columns, {QStringLiteral("per")})),
             QStringList{});
}

void tst_CustomerSearch::matchCountTexts()
{
    // Zero, one and many each get their own wording.
    QCOMPARE(CustomerSearch::matchCountText(0), QStringLiteral("No Match"));
    QCOMPARE(CustomerSearch::matchCountText(1), QStringLiteral("1 Match"));
    QCOMPARE(CustomerSearch::matchCountText(12), QStringLiteral("12 Matches"));
}

void tst_CustomerSearch::likeIgnoresTheCaseOfEveryLetter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    // In the patterns, % stands for any run of characters, _ for one character, and a backslash
    // makes the next character literal.
    QTest::newRow("contains") << "Øvre Ås"
                              << "%ås%" << true;
    QTest::newRow("whole") << "ÆRLIG"
                           << "ærlig" << true;
    // The underscore takes the one letter Å, and l matches l.
    QTest::newRow("one character") << "Ål"
                                   << "_l" << true;
    QTest::newRow("run then text") << "WAIT 12.12/Cardia"
                                   << "%wait%" << true;
    QTest::newRow("not contained") << "PAYD "
                                   << "%WAIT%" << false;
    QTest::newRow("escaped per cent") << "100% sure"
                                      << "%0\\%%" << true;
    QTest::newRow("escaped per cent is no wildcard") << "1000 sure"
                                                     << "%0\\%%" << false;
    // The leading run must be retried after "abc" fails at c, until it reaches the final "abd".
    QTest::newRow("backtracking") << "abcabcabd"
                                  << "%abd" << true;
    QTest::newRow("empty pattern, empty text") << ""
                                               << "" << true;
    // A run may be empty, so %% matches an empty text.
    QTest::newRow("runs match empty text") << ""
                                           << "%%" << true;
}

void tst_CustomerSearch::likeIgnoresTheCaseOfEveryLetter()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    // The backslash passed here is the escape character used by the patterns.
    QCOMPARE(UnicodeLike::matches(text, pattern, u'\\'), matches);

    // The same through SQL, where a missing value matches nothing.
    const auto database = Database::open(m_program.ownRegister());
    // The cast keeps the bound text compared as text; NULL on the left of the operator gives NULL,
    // not a match or a non-match.
    auto row = database->query(
        QStringLiteral("SELECT CAST(? AS TEXT) %1 ? ESCAPE '\\' AS hit, NULL %1 '%' AS missing")
            .arg(database->caselessLike()),
        {text, pattern});
    QVERIFY2(row, qPrintable(row.error()));
    row->first();
    // The hit column is 1 when the pattern matches.
    QCOMPARE(row->integer(QStringLiteral("hit")) == 1, matches);
    QVERIFY(row->isNull(QStringLiteral("missing")));
}

QTEST_GUILESS_MAIN(tst_CustomerSearch)
#include "tst_customersearch.moc"
