#include "data/OwnRegister.h"

#include "data/DayNumber.h"
#include "data/Schema.h"

OwnRegister::OwnRegister(Database database)
    : m_database(std::move(database))
{}

DbResult<OwnRegister> OwnRegister::open(const QString& path)
{
    auto database = Database::open(path);
    if (!database)
        return DbResult<OwnRegister>::failure(database.error());
    return OwnRegister(std::move(*database));
}

DbStatus OwnRegister::prepareServer(const QString& location)
{
    if (!Database::namesServer(location))
        return DbStatus::failure(QStringLiteral("'%1' names no server").arg(location));
    const auto database = Database::open(location);
    if (!database)
        return DbStatus::failureOf(database);
    for (const auto table : {"tblOrder", "tblCustomer"}) {
        const auto present = database->hasColumn(QLatin1String(table), QStringLiteral("CustomerID"));
        if (!present)
            return DbStatus::failureOf(present);
        if (*present)
            return DbStatus::failure(
                QStringLiteral("The server's database holds a register already (its table %1); nothing was "
                               "changed")
                    .arg(QLatin1String(table)));
    }
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return transaction.begun();
    if (const auto made = database->executeScript(Schema::script(Schema::Layout::OwnRegisterServer)); !made)
        return made;
    return transaction.commit();
}

QString OwnRegister::keyText(qint64 number)
{
    return QStringLiteral("%1").arg(number, 10, 10, QChar(u'0'));
}

QString OwnRegister::orderId(qint64 number)
{
    return keyText(number) + QStringLiteral("-1");
}

QString OwnRegister::storedText(QString text)
{
    return text.replace(u'\'', QChar(0x00B4));
}

DbResult<qint64> OwnRegister::nextOrderNumber(qint64 start) const
{
    auto highest = m_database.query(QStringLiteral("SELECT max(OrderNum) AS Highest FROM tblOrder"));
    if (!highest)
        return DbResult<qint64>::failure(highest.error());
    highest->first();
    if (highest->isNull(QStringLiteral("Highest")))
        return start;
    return qMax(start, highest->value(QStringLiteral("Highest")).toLongLong() + 1);
}

DbResult<QStringList> OwnRegister::customerNames() const
{
    auto rows = m_database.query(QStringLiteral("SELECT Name FROM tblCustomer"));
    if (!rows)
        return DbResult<QStringList>::failure(rows.error());
    QStringList names;
    for (rows->first(); !rows->atEnd(); rows->next())
        names.append(rows->text(QStringLiteral("Name")));
    return names;
}

DbResult<OwnRegister::Customer> OwnRegister::customerByName(const QString& name) const
{
    auto rows = m_database.query(QStringLiteral("SELECT * FROM tblCustomer WHERE Name = ?"), {name});
    if (!rows)
        return DbResult<Customer>::failure(rows.error());
    if (rows->isEmpty())
        return DbResult<Customer>::failure(QStringLiteral("No current record"));
    rows->first();
    const auto optionalText = [&rows](const QString& column) {
        return rows->isNull(column) ? std::nullopt : std::optional<QString>(rows->text(column));
    };
    return Customer{rows->integer(QStringLiteral("CustomerID")), optionalText(QStringLiteral("Company")),
                    optionalText(QStringLiteral("Email"))};
}

DbStatus OwnRegister::insertBill(const Bill& bill) const
{
    return m_database.execute(
        QStringLiteral("INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
                       "PaymentProviderID, PaymentStatusID, HiddenComment, PublicComment) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {bill.number, orderId(bill.number), DayNumber::isoText(bill.date), bill.customerId, bill.currencyIso,
         bill.amount.toDecimalText(), bill.providerId, kNotPaid, storedText(bill.hiddenComment),
         storedText(bill.publicComment)});
}
