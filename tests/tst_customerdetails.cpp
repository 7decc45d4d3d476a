/*
 * Exercises the CustomerDetails window against a demo program folder that init() prepares fresh
 * for each test, holding the own register and the databases of three other sources that m_at
 * locates. A test chooses a source by writing its number, name and folder into the SharedState's
 * userdef, then opens the window through openWindow(). It drives the window by object name and
 * checks the prompts that TestApp records against rows read directly from the databases. Some
 * tests script the answers to questions, or change a database between steps, to show how the
 * window copes with rows added or removed elsewhere.
 */
#include "DemoProgramFolder.h"
#include "HeldDatabase.h"
#include "TestApp.h"

#include "core/SharedState.h"
#include "customers/CustomerDetails.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "orders/PrepPayment.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The whole text is compared, so the 41 trailing blanks must match exactly.
const QString kDifferentName = QStringLiteral("     Please use a different name.") + QString(41, u' ');

} // namespace

// Each test gets a new TestApp and demo folder from init(), so no rows or source choice carry over
// from one test to the next.
class tst_CustomerDetails : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ownRegisterAddSearchEdit();
    void duplicateName();
    void removeAsksAboutBills_data();
    void removeAsksAboutBills();
    void removeAsksAgainWhenBilledMeanwhile();
    void editOfACustomerRemovedMeanwhile();
    void otherSourcesAreShownByKey();
    void easyFakturaHeldClosesTheWindow();
    void importFromTheSources_data();
    void importFromTheSources();

private:
    // Sets the userdef fields that select a source. Only windows opened afterwards see the change.
    void useSource(int source, const QString& name, const QString& databaseFile);
    // Returns nullptr when load() fails, without showing anything, so a test can tell that the
    // window refused to open.
    std::unique_ptr<CustomerDetails> openWindow();
    // Chooses an entry by position rather than text. This is needed when two entries share the
    // same text.
    static void pickIndex(QWidget& window, const char* list, int index);
    // Reads a line edit's text by object name.
    static QString box(const QWidget& window, const char* name);
    void typeInto(QWidget& window, const char* name, const QString& text);
    // Reads the own register's row whose Name matches exactly, moved to its first row and returned
    // by value.
    RowSet ownCustomer(const QString& name) const;

    // Held by pointer so that init() can build a new TestApp and cleanup() can destroy it each
    // time.
    std::unique_ptr<TestApp> m_app;
    DemoProgramFolder::Locations m_at;
    SharedState m_state;
};

// Every test starts from a new demo folder and from the configured userdef, which selects the own
// register.
void tst_CustomerDetails::init()
{
    m_app = std::make_unique<TestApp>();
    // An empty string from prepare() means the folder was set up.
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {60, 100}),
             QString());
    m_at = DemoProgramFolder::locations(m_app->context().folder);
    // Reset so that a source chosen by useSource() in one test cannot reach the next test.
    m_state = SharedState();
    m_state.userdef = configuredUserdef();
}

void tst_CustomerDetails::cleanup()
{
    // The app is destroyed here, before the next init() builds a new one.
    m_app.reset();
}

void tst_CustomerDetails::useSource(int source, const QString& name, const QString& databaseFile)
{
    m_state.userdef.txtDBid = QString::number(source);
    m_state.userdef.txtDataBase = name;
    // QFileInfo::path() gives the folder that holds the database file, not the file itself.
    m_state.userdef.txtDBpath = QFileInfo(databaseFile).path();
}

std::unique_ptr<CustomerDetails> tst_CustomerDetails::openWindow()
{
    auto window = std::make_unique<CustomerDetails>(m_app->context(), m_state);
    // Load failures are checked before show(), so a refused window never appears.
    if (!window->load())
        return nullptr;
    window->show();
    return window;
}

void tst_CustomerDetails::pickIndex(QWidget& window, const char* list, int index)
{
    auto* combo = child<QComboBox>(window, list);
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated() by itself. Emitting it here runs the handlers
    // tied to a user's choice, as a click on the entry would.
    emit combo->activated(index);
}

QString tst_CustomerDetails::box(const QWidget& window, const char* name)
{
    return child<QLineEdit>(window, name)->text();
}

void tst_CustomerDetails::typeInto(QWidget& window, const char* name, const QString& text)
{
    type(window, name, text);
}

RowSet tst_CustomerDetails::ownCustomer(const QString& name) const
{
    auto rows = Database::open(m_app->context().ownRegister())
                    ->query(QStringLiteral("SELECT * FROM tblCustomer WHERE Name = ?"), {name});
    // Moves to the first matching row so that text() and value() read it.
    rows->first();
    return *rows;
}

// Walks the own register through its whole cycle in order: the required-field checks on add, name
// before email, then search, read-only view, edit with a locked name, Enter to save, and removal.
void tst_CustomerDetails::ownRegisterAddSearchEdit()
{
    const auto window = openWindow();
    QVERIFY(window);
    // The title ends with the current source's name after three blanks.
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Customer Details - Current Source:   ") + m_state.userdef.txtDataBase);
    // No customer is picked at start. The empty box shows only its placeholder.
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QString());
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->lineEdit()->placeholderText(),
             QStringLiteral("Select Customer"));

    click(*window, "cmdAddCust");
    QVERIFY(shows(*window, "txtTempCust"));
    QVERIFY(shows(*window, "cmdImport"));
    click(*window, "cmdSaveCust");
    // With nothing typed, the name is asked for first.
    QCOMPARE(m_app->prompt.texts(), QStringList{"Please enter 'Customer Name' "});
    typeInto(*window, "txtTempCust", QStringLiteral("Sean O'Brannigan"));
    typeInto(*window, "txtCompany", QStringLiteral("O'Neil Bakeri"));
    typeInto(*window, "txtCity", QStringLiteral("Tromsø"));
    m_app->prompt.clear();
    click(*window, "cmdSaveCust");
    // Once the name is entered, the missing email is reported next.
    QCOMPARE(m_app->prompt.texts(), QStringList{"Please enter 'Email' "});
    // The apostrophes are already stored as acute accents in the boxes.
    QCOMPARE(box(*window, "txtTempCust"), QStringLiteral("Sean O´Brannigan"));
    typeInto(*window, "txtEmail", QStringLiteral("sean@bakeri.no"));
    m_app->prompt.clear();
    click(*window, "cmdSaveCust");
    QVERIFY(m_app->prompt.shown().isEmpty());
    // The company is stored with the acute accent too, not only the customer name.
    QCOMPARE(ownCustomer("Sean O´Brannigan").text("Company"), QStringLiteral("O´Neil Bakeri"));
    QVERIFY(!shows(*window, "txtTempCust"));
    // The customer just saved stays picked: Remove is offered again.
    QVERIFY(shows(*window, "cmdRemoveCust"));

    // Found by the search as typed, with an apostrophe.
    click(*window, "cmdSearch");
    // One hit for a lowercase search typed with a straight apostrophe shows that the search
    // matches the stored accented name regardless of case.
    typeInto(*window, "txtSearch", QStringLiteral("o'brannigan"));
    click(*window, "cmdSearchtxt");
    auto* hits = child<QListWidget>(*window, "ListSrc");
    QCOMPARE(hits->count(), 1);
    // The click goes to the centre of the first hit's rectangle in the list viewport.
    QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, hits->visualItemRect(hits->item(0)).center());
    // Picking a hit hides Frame3 and loads the customer's stored values.
    QVERIFY(!shows(*window, "Frame3"));
    QCOMPARE(box(*window, "txtEmail"), QStringLiteral("sean@bakeri.no"));
    QVERIFY(shows(*window, "cmdRemoveCust"));
    // Stored values read in normal text, and cannot be typed over.
    QVERIFY(child<QLineEdit>(*window, "txtEmail")->isEnabled());
    QVERIFY(child<QLineEdit>(*window, "txtEmail")->isReadOnly());

    click(*window, "cmdEditCust");
    // The name box is disabled while editing, so an edit cannot rename a customer.
    QVERIFY(!child<QLineEdit>(*window, "txtTempCust")->isEnabled());
    typeInto(*window, "txtCity", QStringLiteral("Bodø"));
    // Enter in a box saves.
    QTest::keyClick(child<QLineEdit>(*window, "txtCity"), Qt::Key_Return);
    // Enter saved the change and left edit mode, so Save is hidden again.
    QVERIFY(!shows(*window, "cmdSaveCust"));
    QCOMPARE(ownCustomer("Sean O´Brannigan").text("City"), QStringLiteral("Bodø"));
    // One row under the name shows that the edit updated the customer instead of adding a second
    // row.
    QCOMPARE(Database::open(m_app->context().ownRegister())
                 ->query(QStringLiteral("SELECT * FROM tblCustomer WHERE Name = 'Sean O´Brannigan'"))
                 ->rowCount(),
             1);

    // Saved, it can be removed at once.
    m_app->prompt.clear();
    // The scripted Yes answers the removal question.
    m_app->prompt.script({Prompt::Answer::Yes});
    click(*window, "cmdRemoveCust");
    QCOMPARE(m_app->prompt.texts().last(), QStringLiteral("Done. "));
    QCOMPARE(Database::open(m_app->context().ownRegister())
                 ->query(QStringLiteral("SELECT * FROM tblCustomer WHERE Name = 'Sean O´Brannigan'"))
                 ->rowCount(),
             0);
}

// The first customer in the list supplies a name that already exists. Answering No keeps the
// stored row, and answering Yes twice replaces its email.
void tst_CustomerDetails::duplicateName()
{
    const auto window = openWindow();
    auto* list = child<QComboBox>(*window, "ComboCust");
    const QString existing = list->itemText(0);
    click(*window, "cmdAddCust");
    typeInto(*window, "txtTempCust", existing);
    typeInto(*window, "txtEmail", QStringLiteral("new@address.no"));

    m_app->prompt.script({Prompt::Answer::No});
    click(*window, "cmdSaveCust");
    // The message after the No answer asks for another name, and the earlier question carried the
    // "Record found" title.
    QCOMPARE(m_app->prompt.texts().last(), kDifferentName);
    QCOMPARE(m_app->prompt.shown().first().title, QStringLiteral("Record found in Database"));
    QCOMPARE(m_app->prompt.texts().first(),
             QStringLiteral("The name: ' %1 ' already exist in the Processor Database. ").arg(existing));
    QVERIFY(shows(*window, "txtTempCust"));
    // The stored email is unchanged after No, and the name box stays open for a new name.
    QVERIFY(ownCustomer(existing).text("Email") != QStringLiteral("new@address.no"));

    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::Yes, Prompt::Answer::Yes});
    click(*window, "cmdSaveCust");
    // The third prompt shows the stored record with Yes, No and Cancel.
    QCOMPARE(m_app->prompt.shown().at(2).buttons, Prompt::Buttons::YesNoCancel);
    // Enter alone does not overwrite the stored customer.
    QCOMPARE(m_app->prompt.shown().at(2).defaultAnswer, std::optional(Prompt::Answer::No));
    QVERIFY(m_app->prompt.texts().at(2).startsWith(QStringLiteral("The previous record in VAZ Database:") +
                                                   QString(20, u' ') +
                                                   QStringLiteral("\r\n\r\nCustomer Name: ") + existing));
    // With both scripted answers Yes, the stored customer gets the new email, and the form closes.
    QCOMPARE(ownCustomer(existing).text("Email"), QStringLiteral("new@address.no"));
    QVERIFY(!shows(*window, "txtTempCust"));
}

// With no bills the plain question is asked. With two bills the question names their count.
void tst_CustomerDetails::removeAsksAboutBills_data()
{
    QTest::addColumn<int>("bills");
    QTest::newRow("without bills") << 0;
    QTest::newRow("with bills") << 2;
}

// Removing a customer asks first, with a default of No, and never deletes the customer's bills.
void tst_CustomerDetails::removeAsksAboutBills()
{
    QFETCH(int, bills);
    const auto database = Database::open(m_app->context().ownRegister());
    QVERIFY(database->execute(
        QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Aaa Remove', 'remove@me.no')")));
    const QVariant key = ownCustomer("Aaa Remove").value("CustomerID");
    // Each bill gets its own number, with the ID made from that number plus "-1". For example,
    // bill 0 is 30000 with "30000-1" and bill 1 is 30001 with "30001-1".
    for (int bill = 0; bill < bills; ++bill)
        QVERIFY(database->execute(
            QStringLiteral("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID) "
                           "VALUES (?, ?, '2026-12-12', ?)"),
            {30000 + bill, QStringLiteral("%1-1").arg(30000 + bill), key}));
    // Counts every bill in the register, demo bills included. Equal counts afterwards mean that no
    // bill was removed.
    const int billsBefore = database->query(QStringLiteral("SELECT * FROM tblOrder"))->rowCount();

    const auto window = openWindow();
    click(*window, "cmdRemoveCust");
    // Remove with nobody picked asks for a pick and does nothing else.
    QCOMPARE(m_app->prompt.texts(), QStringList{" Please select 'Customer Name' from the list. "});
    pick(*window, "ComboCust", QStringLiteral("Aaa Remove"));
    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::Yes});
    click(*window, "cmdRemoveCust");
    const QString question = m_app->prompt.texts().first();
    // Enter alone does not remove the customer.
    QCOMPARE(m_app->prompt.shown().first().defaultAnswer, std::optional(Prompt::Answer::No));
    if (bills > 0)
        QVERIFY2(question.contains(QStringLiteral("has 2 bill(s)")), qPrintable(question));
    else
        QCOMPARE(question,
                 QStringLiteral(
                     " You acting to remove ' Aaa Remove ' from current Database,\r\n  are you sure? "));
    QCOMPARE(m_app->prompt.texts().last(), QStringLiteral("Done. "));
    QCOMPARE(
        database->query(QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID = ?"), {key})->rowCount(),
        0);
    // The bills stay.
    QCOMPARE(database->query(QStringLiteral("SELECT * FROM tblOrder"))->rowCount(), billsBefore);
    // After removal the list is cleared back to its placeholder.
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->currentText(), QString());
    QCOMPARE(child<QComboBox>(*window, "ComboCust")->lineEdit()->placeholderText(),
             QStringLiteral("Select Customer"));
}

// A bill is stored through a separate OwnRegister connection while the first question is still
// open. After Yes the window counts the bills again and asks a second question naming the bill,
// and the scripted No keeps the customer.
void tst_CustomerDetails::removeAsksAgainWhenBilledMeanwhile()
{
    const auto database = Database::open(m_app->context().ownRegister());
    QVERIFY(database->execute(
        QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Aaa Remove', 'remove@me.no')")));
    const QVariant key = ownCustomer("Aaa Remove").value("CustomerID");
    const auto window = openWindow();
    pick(*window, "ComboCust", QStringLiteral("Aaa Remove"));
    m_app->prompt.clear();
    // While the merchant reads "are you sure?", another desk bills the
    // customer; told of the bill, the merchant keeps the customer.
    m_app->prompt.script({Prompt::Answer::Yes, Prompt::Answer::No});
    // The lambda runs while a question is pending, during the click below, so the captured key is
    // still alive.
    m_app->prompt.whileAsked([this, &key] {
        const auto otherDesk = OwnRegister::open(m_app->context().ownRegister());
        OwnRegister::Bill bill;
        bill.date = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
        bill.customerId = key.toInt();
        bill.currencyIso = QStringLiteral("NOK");
        // 45000 cents is 450.00 in the bill's currency.
        bill.amount = Money::fromCents(45000);
        QVERIFY(otherDesk->storeBill(bill, 0));
    });
    click(*window, "cmdRemoveCust");
    const QStringList asked = m_app->prompt.texts();
    // Two questions in total: the plain one, then the one naming the bill that appeared meanwhile.
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.first().contains(QStringLiteral("are you sure?")), qPrintable(asked.first()));
    QVERIFY2(asked.last().contains(QStringLiteral("has 1 bill(s)")), qPrintable(asked.last()));
    // The customer and the bill stay, and the bill is listed.
    QCOMPARE(
        database->query(QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID = ?"), {key})->rowCount(),
        1);
    // The join finds the new bill still linked to this customer.
    QCOMPARE(database
                 ->query(QStringLiteral(
                             "SELECT tblOrder.OrderID FROM tblCustomer INNER JOIN tblOrder ON "
                             "tblCustomer.CustomerID = tblOrder.CustomerID WHERE tblCustomer.CustomerID = ?"),
                         {key})
                 ->rowCount(),
             1);
}

// The customer's row is deleted after editing has begun. The save reports the missing record by
// name, and the window stays in edit mode with the typed city kept.
void tst_CustomerDetails::editOfACustomerRemovedMeanwhile()
{
    const auto window = openWindow();
    const QString name = child<QComboBox>(*window, "ComboCust")->itemText(0);
    pick(*window, "ComboCust", name);
    click(*window, "cmdEditCust");
    QVERIFY(Database::open(m_app->context().ownRegister())
                ->execute(QStringLiteral("DELETE FROM tblCustomer WHERE Name = ?"), {name}));
    typeInto(*window, "txtCity", QStringLiteral("Alta"));
    click(*window, "cmdSaveCust");
    // This is the only prompt, so no success message follows the failed save.
    QCOMPARE(m_app->prompt.texts(),
             QStringList{QStringLiteral("The customer %1 could not be saved: No current record").arg(name)});
    // Still editing: nothing typed is lost.
    QVERIFY(shows(*window, "cmdSaveCust"));
    QCOMPARE(box(*window, "txtCity"), QStringLiteral("Alta"));
}

// Source 2 holds two customers with the same name. Both are listed, and picking each by position
// loads its own email, so rows are told apart by key rather than by name.
void tst_CustomerDetails::otherSourcesAreShownByKey()
{
    QVERIFY(Database::open(m_at.salesManager)
                ->execute(QStringLiteral(
                    "INSERT INTO Customer (CustomerID, Name, Email) VALUES (900001, 'Aa Twin', "
                    "'one@twin.no'), (900002, 'Aa Twin', 'two@twin.no')")));
    useSource(2, QStringLiteral("Sales Manager"), m_at.salesManager);
    {
        const auto window = openWindow();
        // Source 2 offers no add, edit or remove buttons.
        QVERIFY(!shows(*window, "cmdAddCust") && !shows(*window, "cmdEditCust") &&
                !shows(*window, "cmdRemoveCust"));
        auto* list = child<QComboBox>(*window, "ComboCust");
        QCOMPARE(list->itemText(0), QStringLiteral("Aa Twin"));
        QCOMPARE(list->itemText(1), QStringLiteral("Aa Twin"));
        pickIndex(*window, "ComboCust", 0);
        const QString first = box(*window, "txtEmail");
        pickIndex(*window, "ComboCust", 1);
        // Comparing sets accepts the two entries in either order, while still requiring both
        // emails.
        QCOMPARE(QSet<QString>({first, box(*window, "txtEmail")}),
                 (QSet<QString>{"one@twin.no", "two@twin.no"}));
    }
    useSource(3, QStringLiteral("Easy Faktura"), m_at.easyFaktura);
    {
        const auto window = openWindow();
        pickIndex(*window, "ComboCust", 0);
        // Source 3 keeps no company or country, and the boxes show a single blank for them.
        QCOMPARE(box(*window, "txtCompany"), QStringLiteral(" "));
        QCOMPARE(box(*window, "txtCountry"), QStringLiteral(" "));
    }
    QVERIFY(
        Database::open(m_at.hotelReservation)
            ->execute(QStringLiteral("INSERT INTO Customer (ID, FirstName, LastName, Email) VALUES (900001, "
                                     "'Anne Marie', 'Hansen', 'anne@marie.no')")));
    useSource(4, QStringLiteral("iMagic Software"), m_at.hotelReservation);
    {
        const auto window = openWindow();
        auto* list = child<QComboBox>(*window, "ComboCust");
        // Source 4 lists a customer as first name and last name joined by a blank.
        pick(*window, "ComboCust", QStringLiteral("Anne Marie Hansen"));
        QCOMPARE(box(*window, "txtEmail"), QStringLiteral("anne@marie.no"));
        QVERIFY(m_app->prompt.shown().isEmpty());
        // More than one entry shows that the other customers of source 4 are listed too.
        QVERIFY(list->count() > 1);
    }
}

// An exclusive transaction that has written to the source-3 file holds it locked. load() fails,
// openWindow() returns nullptr, and exactly one warning asks for the program to be closed.
void tst_CustomerDetails::easyFakturaHeldClosesTheWindow()
{
    useSource(3, QStringLiteral("Easy Faktura"), m_at.easyFaktura);
    const auto easyFaktura = Database::open(m_at.easyFaktura);
    QVERIFY(easyFaktura->execute(QStringLiteral("BEGIN EXCLUSIVE")));
    // Writing each name back unchanged makes the transaction hold its write lock without changing
    // any data.
    QVERIFY(easyFaktura->execute(QStringLiteral("UPDATE Kunde SET KundeNavn = KundeNavn")));
    QVERIFY(!openWindow());
    // Rolled back right after the attempt, so the lock ends whatever the following checks find.
    QVERIFY(easyFaktura->execute(QStringLiteral("ROLLBACK")));
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY(
        m_app->prompt.texts().first().endsWith(QStringLiteral("\r\n       Vennligst lukk Easy Faktura.")));
    QCOMPARE(m_app->prompt.shown().first().icon, Prompt::Icon::Warning);
}

// One row per source: the insert into that source, the name the window lists, and the company and
// country expected after import. Source 3's row expects both to be empty.
void tst_CustomerDetails::importFromTheSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("country");
    QTest::newRow("SalesManager")
        << "Sales Manager"
        << "INSERT INTO Customer (CustomerID, Name, Company, Email, Country) VALUES (900001, "
           "'Åse Import', 'Import AS', 'ase@import.no', 'Norge')"
        << "Åse Import"
        << "Import AS"
        << "Norge";
    QTest::newRow("Easy Faktura")
        << "Easy Faktura"
        << "INSERT INTO Kunde (KundeID, KundeNavn, EMail) VALUES (900001, 'Åse Import', "
           "'ase@import.no')"
        << "Åse Import"
        << ""
        << "";
    // A two-word first name joined with the last name gives a three-word listed name.
    QTest::newRow("iMagic, a first name of two words")
        << "iMagic Software"
        << "INSERT INTO Customer (ID, FirstName, LastName, BusinessName, Email, Country) VALUES (900001, "
           "'Åse Marie', 'Import', 'Import AS', 'ase@import.no', 'Sverige')"
        << "Åse Marie Import"
        << "Import AS"
        << "Sverige";
}

// Import flow: Add, then Import, then pick a source and a customer, then save. The test covers an
// empty pick, a save that fails while the register is held, a successful save, a duplicate
// answered No in the same window and in a new one, and the imported customer showing up for
// billing.
void tst_CustomerDetails::importFromTheSources()
{
    QFETCH(QString, source);
    QFETCH(QString, insert);
    QFETCH(QString, shown);
    QFETCH(QString, company);
    QFETCH(QString, country);
    // Chooses the database file that matches the row's source name.
    const QString file = source == QLatin1String("Sales Manager")  ? m_at.salesManager
                         : source == QLatin1String("Easy Faktura") ? m_at.easyFaktura
                                                                   : m_at.hotelReservation;
    QVERIFY(Database::open(file)->execute(insert));
    const auto window = openWindow();
    click(*window, "cmdAddCust");
    click(*window, "cmdImport");
    auto* sources = child<QComboBox>(*window, "ComboDB");
    QVERIFY(sources->isVisible());
    QStringList offered;
    for (int i = 0; i < sources->count(); ++i)
        offered.append(sources->itemText(i));
    // The three outside sources are offered in this order.
    QCOMPARE(offered, (QStringList{"Easy Faktura", "iMagic Software", "Sales Manager"}));
    pick(*window, "ComboDB", source);
    // The title names the picked source while importing.
    QCOMPARE(window->windowTitle(), QStringLiteral("Customer Details - Current Source:   ") + source);
    QVERIFY(shows(*window, "ComboReadDB"));
    QVERIFY(shows(*window, "cmdSaveImport"));

    click(*window, "cmdSaveImport");
    // Saving before a customer is picked asks for one.
    QCOMPARE(m_app->prompt.texts(), QStringList{" Please select 'Customer Name' from the list. "});
    m_app->prompt.clear();
    pick(*window, "ComboReadDB", shown);
    QCOMPARE(box(*window, "txtFax"), QString()); // empty, not a blank
    // Company and country come along where the source keeps them.
    QCOMPARE(box(*window, "txtCompany"), company);
    QCOMPARE(box(*window, "txtCountry"), country);

    // A write that fails keeps the customer in the boxes, open to be saved again.
    {
        // HeldDatabase keeps the own register busy for this scope. An empty failure() means the
        // hold was taken.
        const HeldDatabase blocker(m_app->context().ownRegister());
        QCOMPARE(blocker.failure(), QString());
        click(*window, "cmdSaveImport");
    }
    // One message starts with the customer's name, and the boxes stay editable for a retry.
    QCOMPARE(m_app->prompt.texts().size(), 1);
    QVERIFY(m_app->prompt.texts().first().startsWith(QStringLiteral("The customer ") + shown));
    QCOMPARE(box(*window, "txtEmail"), QStringLiteral("ase@import.no"));
    QVERIFY(!child<QLineEdit>(*window, "txtEmail")->isReadOnly());

    m_app->prompt.clear();
    click(*window, "cmdSaveImport");
    QCOMPARE(m_app->prompt.texts(), QStringList{"Done. "});
    const RowSet imported = ownCustomer(shown);
    QCOMPARE(imported.text("Company"), company);
    QCOMPARE(imported.text("Country"), country);
    QCOMPARE(imported.text("Email"), QStringLiteral("ase@import.no"));
    // After a successful import the list clears to a prompt for the next record, and the boxes
    // become read-only.
    QCOMPARE(child<QComboBox>(*window, "ComboReadDB")->currentText(), QString());
    QCOMPARE(child<QComboBox>(*window, "ComboReadDB")->lineEdit()->placeholderText(),
             QStringLiteral("Select next Record to Import"));
    QVERIFY(child<QLineEdit>(*window, "txtEmail")->isReadOnly());

    // Again: now a duplicate, answered No. The import offers the next customer.
    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::No});
    pick(*window, "ComboReadDB", shown);
    click(*window, "cmdSaveImport");
    QCOMPARE(m_app->prompt.texts().last(),
             QStringLiteral("     Please select a different name.") + QString(38, u' '));
    QCOMPARE(child<QComboBox>(*window, "ComboReadDB")->currentText(), QString());
    QCOMPARE(child<QComboBox>(*window, "ComboReadDB")->lineEdit()->placeholderText(),
             QStringLiteral("Select next Record to Import"));
    QVERIFY(child<QLineEdit>(*window, "txtEmail")->isReadOnly());

    // A new import whose first save meets that duplicate: nothing was stored, the boxes stay open.
    const auto again = openWindow();
    click(*again, "cmdAddCust");
    click(*again, "cmdImport");
    pick(*again, "ComboDB", source);
    m_app->prompt.clear();
    m_app->prompt.script({Prompt::Answer::No});
    pick(*again, "ComboReadDB", shown);
    click(*again, "cmdSaveImport");
    QCOMPARE(m_app->prompt.texts().last(),
             QStringLiteral("     Please select a different name.") + QString(38, u' '));
    QCOMPARE(child<QComboBox>(*again, "ComboReadDB")->lineEdit()->placeholderText(),
             QStringLiteral("Select next Record to Import"));
    // Nothing was stored in this window, so the boxes stay editable. The register still holds the
    // first import's email.
    QVERIFY(!child<QLineEdit>(*again, "txtEmail")->isReadOnly());
    QCOMPARE(ownCustomer(shown).text("Email"), QStringLiteral("ase@import.no"));

    // Bill preparation offers the imported customer.
    PrepPayment bill(m_app->context(), m_state);
    QVERIFY(child<QComboBox>(bill, "ComboCust")->findText(shown) >= 0);
}

VAZPAY_TEST_MAIN(tst_CustomerDetails)
#include "tst_customerdetails.moc"
