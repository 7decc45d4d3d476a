/*
 * Creates a folder named "VAZ Pay" inside a QTemporaryDir and fills it as on the first start; on a
 * server run, its register then moves to a new database. The other methods write userdef.txt or
 * the register through the folder's paths.
 */
#include "TestProgramFolder.h"

#include "TestRegister.h"

#include "app/FirstStart.h"
#include "core/AppSettings.h"
#include "core/UserdefFile.h"
#include "data/Database.h"

#include <QFile>

TestProgramFolder::TestProgramFolder()
    : m_folder(m_dir.path() + QStringLiteral("/VAZ Pay"))
{
    // A false result from FirstStart::prepare counts as success, so m_valid needs both the
    // temporary directory and a clean prepare; an invalid folder is never moved to the server.
    m_valid = m_dir.isValid() && !FirstStart::prepare(m_folder);
    if (m_valid && TestRegister::onServer())
        TestRegister::moveToServer(m_folder);
}

QString TestProgramFolder::ownRegister() const
{
    // Read afresh from the settings file on each call, so a server named there by moveToServer is
    // picked up.
    return AppSettings(m_folder.settingsFile()).ownRegister(m_folder.orderDatabase());
}

void TestProgramFolder::writeUserdef(const UserDefinitions& values) const
{
    UserdefFile::write(m_folder.userdefFile(), values);
}

void TestProgramFolder::writeUserdefBytes(const QByteArray& bytes) const
{
    QFile file(m_folder.userdefFile());
    // A file that cannot be opened is left as it was, with no error reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray TestProgramFolder::userdefBytes() const
{
    QFile file(m_folder.userdefFile());
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TestProgramFolder::addUnpaidBill(int orderNum, const QDateTime& ordered, int amount) const
{
    const auto bills = Database::open(ownRegister());
    if (!bills)
        return bills.error();
    // The order id is orderNum padded to ten digits plus "-1", so 7 gives "0000000007-1"; the date
    // is stored as yyyy-MM-dd HH:mm:ss text.
    const auto added = bills->execute(
        QStringLiteral(
            "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, Amount, PaymentStatusID) "
            "VALUES (?, ?, ?, 1, ?, 2)"),
        {orderNum, QStringLiteral("%1-1").arg(orderNum, 10, 10, QLatin1Char('0')),
         ordered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), amount});
    return added ? QString() : added.error();
}

UserDefinitions configuredUserdef()
{
    UserDefinitions values;
    values.txtTempShopName = QStringLiteral("Fjord Kaffe");
    values.txtTempComName = QStringLiteral("Fjord Kaffe AS");
    values.txtTempComAddress = QStringLiteral("Storgata 12");
    values.txtTempComCity = QStringLiteral("Tromsø");
    values.txtTempComZip = QStringLiteral("9008");
    values.txtTempComCountry = QStringLiteral("Norway");
    values.txtTempComPh = QStringLiteral("+47 77 60 00 00");
    values.txtTempComEmail = QStringLiteral("ordre@fjordkaffe.no");
    values.txtTempComNumb = QStringLiteral("987 654 321");
    values.txtDBid = QStringLiteral("1");
    values.txtDataBase = QStringLiteral("VAZ Pay Bills");
    values.txtPPNum = QStringLiteral("1");
    values.txtPPid = QStringLiteral("CARDIA");
    values.txtPP = QStringLiteral("Cardia");
    values.txtCurrID = QStringLiteral("1");
    values.txtCurrISO = QStringLiteral("NOK");
    values.txtCurrSymb = QStringLiteral("kr");
    values.txtTempIsoCharset = QStringLiteral("utf-8");
    values.txtTempLang = QStringLiteral("no");
    values.txtTempISOname = QStringLiteral("nb-NO");
    values.txtTempLangName = QStringLiteral("Norsk");
    return values;
}
