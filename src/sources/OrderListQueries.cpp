#include "sources/OrderListQueries.h"

#include "data/Database.h"
#include "data/UserAlphabet.h"

#include <QCoreApplication>

namespace OrderListQueries {

namespace {

constexpr auto kIsoDate = "yyyy-MM-dd";

// The first moment of the period: a date sorts before every time of its day.
QString startBound(const Period& period)
{
    return period.start.toString(QLatin1String(kIsoDate));
}

// The midnight after the end date, with a time (kept by "<=", whether the
// stored value has a time or not) and without (left out by "<").
QString midnightAfterWithTime(const Period& period)
{
    return period.end.addDays(1).toString(QLatin1String(kIsoDate)) + QStringLiteral(" 00:00:00");
}

QString midnightAfter(const Period& period)
{
    return period.end.addDays(1).toString(QLatin1String(kIsoDate));
}

// The shared shape of sources 1 to 3: the period, an optional status, the order.
Statement periodList(const QString& select, const QString& dateColumn, const QString& endTest,
                     const QString& endBound, const QString& statusColumn, const Period& period,
                     int statusCode, const QString& orderBy)
{
    Statement statement{select + QStringLiteral(" WHERE %1 >= ? AND %1 %2 ?").arg(dateColumn, endTest),
                        {startBound(period), endBound}};
    if (statusCode != 0) {
        statement.sql += QStringLiteral(" AND %1 = ?").arg(statusColumn);
        statement.values.append(statusCode);
    }
    statement.sql += QStringLiteral(" ORDER BY ") + orderBy;
    return statement;
}

// A booking's sums, read once per booking from its invoice lines: before tax,
// and with each line's tax; a line without a tax rate is untaxed. A line
// whose quantity or price is missing or no number makes both sums unreadable
// (NULL): such a booking is never charged a part of its price.
const QString kUnreadableLine = QStringLiteral(
    "EXISTS (SELECT 1 FROM InvoiceLine WHERE InvoiceLine.BookingID = Booking.ID AND "
    "(typeof(Quantity) NOT IN ('integer', 'real') OR typeof(Amount) NOT IN ('integer', 'real') OR "
    "typeof(coalesce(TaxRatePercentage, 0)) NOT IN ('integer', 'real')))");
const QString kLinesNet =
    QStringLiteral("(CASE WHEN %1 THEN NULL ELSE (SELECT sum(Quantity * Amount) FROM InvoiceLine WHERE "
                   "InvoiceLine.BookingID = Booking.ID) END)")
        .arg(kUnreadableLine);
const QString kLinesGross =
    QStringLiteral("(CASE WHEN %1 THEN NULL ELSE (SELECT sum(Quantity * (Amount + Amount * "
                   "coalesce(TaxRatePercentage, 0) / 100.0)) FROM InvoiceLine WHERE InvoiceLine.BookingID = "
                   "Booking.ID) END)")
        .arg(kUnreadableLine);

// What is left to pay in whole øre, as it would be sent: the four-decimal
// difference rounded half away from zero, the way Money rounds to cents. A
// booking with less than half an øre left is paid. Integer division in the
// statement cuts towards zero, hence the half added away from it.
const QString kLeftInOre = QStringLiteral(
    "((CAST(round((TotalPrice - coalesce(AmountPayed, 0)) * 10000) AS INTEGER) + CASE WHEN TotalPrice >= "
    "coalesce(AmountPayed, 0) THEN 50 ELSE -50 END) / 100)");
const QString kLeftToPay = kLeftInOre + QStringLiteral(" / 100.0");

// The markers are written in capitals and read so by the status rules: a
// note that merely says "wait" marks nothing.
const QString kHoldsNoMarker = QStringLiteral("(Notes IS NULL OR (instr(Notes, 'WAIT') = 0 AND instr(Notes, "
                                              "'REFUND') = 0 AND instr(Notes, 'DENIED') = 0))");

} // namespace

// The columns and tables of each source's list.
const QString kOwnRegisterSelect = QStringLiteral(
    "SELECT tblOrder.OrderID, tblOrder.OrderDate, tblCustomer.Name, tblOrder.PaymentStatusID, "
    "tblOrder.Amount, tblOrder.CurrencyISO, tblCustomer.Email, tblCustomer.Company, "
    "tblOrder.PaymentProviderID FROM tblOrder INNER JOIN tblCustomer ON tblCustomer.CustomerID "
    "= tblOrder.CustomerID");
const QString kSalesManagerSelect =
    QStringLiteral("SELECT [Order].OrderID, [Order].OrderDate, Customer.Name, [Order].PaymentStatusID, "
                   "[Order].TotalIncTax, [Order].Currency1, Customer.Email, Customer.Company FROM [Order] "
                   "INNER JOIN Customer ON Customer.CustomerID = [Order].CustomerID");
const QString kEasyFakturaColumns =
    QStringLiteral("SELECT Faktura.Fakturanr, Faktura.Fakturadato, Kunde.KundeNavn, Faktura.Status, "
                   "Faktura.FakturaID, Faktura.Status, Kunde.EMail, Kunde.KontaktPerson");
const QString kEasyFakturaTables =
    QStringLiteral(" FROM Faktura INNER JOIN Kunde ON Kunde.KundeID = Faktura.KundeID");
// An invoice line's amount: the price times the quantity, less the discount
// per cent, plus VAT per cent on that.
const QString kEasyFakturaLineTotal =
    QStringLiteral("(FakturaVare.Pris * FakturaVare.Antall - FakturaVare.Pris * FakturaVare.Antall * "
                   "coalesce(FakturaVare.Rabatt, 0) / 100.0) * (1 + coalesce(FakturaVare.Moms, 0) / 100.0)");

namespace {

// Sources 1 and 2 keep their orders alike, in the table given.
Statement ordersOf(const QString& select, const QString& table, const Period& period, int statusCode,
                   Counting counting)
{
    const bool once = counting == Counting::OncePerOrder;
    return periodList(
        select, table + QStringLiteral(".OrderDate"), once ? QStringLiteral("<") : QStringLiteral("<="),
        once ? midnightAfter(period) : midnightAfterWithTime(period),
        table + QStringLiteral(".PaymentStatusID"), period, statusCode, table + QStringLiteral(".OrderID"));
}

} // namespace

Statement ownRegister(const Period& period, int statusCode, Counting counting)
{
    return ordersOf(kOwnRegisterSelect, QStringLiteral("tblOrder"), period, statusCode, counting);
}

Statement salesManager(const Period& period, int statusCode, Counting counting)
{
    return ordersOf(kSalesManagerSelect, QStringLiteral("[Order]"), period, statusCode, counting);
}

Statement easyFaktura(const Period& period, int statusCode)
{
    // An invoice with a line that cannot be read shows no amount, as its
    // reading gives none.
    const QString amount =
        QStringLiteral(", (SELECT CASE WHEN count(*) = count(%1) THEN sum(round(%1, 4)) END FROM FakturaVare "
                       "WHERE FakturaVare.FakturaID = Faktura.FakturaID) AS Amount")
            .arg(kEasyFakturaLineTotal);
    return periodList(kEasyFakturaColumns + amount + kEasyFakturaTables,
                      QStringLiteral("Faktura.Fakturadato"), QStringLiteral("<"), midnightAfter(period),
                      QStringLiteral("Faktura.Status"), period, statusCode,
                      QStringLiteral("Faktura.Fakturanr"));
}

namespace {

// One order with its list's columns, followed by its payment state as stored:
// the status column and the hidden note, as the recording reads them. The
// list is read as a row of its own and joined to its table by the key again,
// since the state columns are not the list's.
Statement withStoredState(const QString& listSelect, const QString& table, const QString& key,
                          const QString& status, const QString& note, const QVariant& keyValue)
{
    return {QStringLiteral(
                "SELECT ListRow.*, %2.%4 AS StoredStatus, %2.%5 AS StoredNote FROM (%1 WHERE %2.%3 = ?) "
                "AS ListRow INNER JOIN %2 ON %2.%3 = ListRow.%3")
                .arg(listSelect, table, key, status, note),
            {keyValue}};
}

} // namespace

Statement ownRegisterOrder(const QString& orderId)
{
    return withStoredState(kOwnRegisterSelect, QStringLiteral("tblOrder"), QStringLiteral("OrderID"),
                           QStringLiteral("PaymentStatusID"), QStringLiteral("HiddenComment"), orderId);
}

Statement salesManagerOrder(const QString& orderId)
{
    return withStoredState(kSalesManagerSelect, QStringLiteral("[Order]"), QStringLiteral("OrderID"),
                           QStringLiteral("PaymentStatusID"), QStringLiteral("PaymentComment"), orderId);
}

Statement easyFakturaOrder(qint64 invoiceNumber)
{
    return {
        kEasyFakturaColumns +
            QStringLiteral(", %1 AS LineTotal, FakturaVare.FakturaID AS LineOf").arg(kEasyFakturaLineTotal) +
            QStringLiteral(", Faktura.Status AS StoredStatus, Faktura.EgneNotater AS StoredNote") +
            kEasyFakturaTables +
            QStringLiteral(" LEFT JOIN FakturaVare ON FakturaVare.FakturaID = Faktura.FakturaID WHERE "
                           "Faktura.Fakturanr = ?"),
        {invoiceNumber}};
}

IMagicProgram iMagicProgramOf(const QString& databaseFile)
{
    if (databaseFile.contains(QLatin1String("Tour Reservation")))
        return IMagicProgram::TourReservation;
    if (databaseFile.contains(QLatin1String("Hotel Reservation")))
        return IMagicProgram::HotelReservation;
    return IMagicProgram::Unrecognised;
}

IMagicSelection iMagicSelection(int listValue)
{
    switch (listValue) {
    case 0:
        return {IMagicKind::All, {}};
    case 2:
        return {IMagicKind::Marked, QStringLiteral("WAIT")};
    case 3:
        return {IMagicKind::Paid, {}};
    case 4:
        return {IMagicKind::Marked, QStringLiteral("DENIED")};
    case 5:
        return {IMagicKind::Marked, QStringLiteral("REFUND")};
    default:
        return {IMagicKind::NotPaid, {}};
    }
}

QString iMagicWord(const IMagicSelection& selection)
{
    switch (selection.kind) {
    case IMagicKind::All:
        return QStringLiteral("REMAIN:");
    case IMagicKind::NotPaid:
        return QStringLiteral("NOTPAYD");
    case IMagicKind::Paid:
        return QStringLiteral("PAYD");
    case IMagicKind::Marked:
        break;
    }
    return selection.word;
}

namespace {

// The bookings of a program with their sums, chosen by which (a condition
// on the booking, and its values).
Statement iMagicBookings(IMagicProgram program, const Statement& which, const IMagicSelection& selection,
                         const QString& currencyIso)
{
    const bool hotel = program == IMagicProgram::HotelReservation;
    // A Hotel booking's second tax counts once, on top of its lines.
    const QString totalPrice =
        hotel ? kLinesGross + QStringLiteral(" + coalesce(Booking.Total2ndTax, 0)") : kLinesGross;
    const QString dates = hotel ? QStringLiteral("Booking.FromDate, Booking.ToDate")
                                : QStringLiteral("TourInstance.FromDate, TourInstance.ToDate");
    const QString from =
        hotel ? QStringLiteral("Booking INNER JOIN Customer ON Customer.ID = Booking.CustomerID")
              : QStringLiteral(
                    "Booking INNER JOIN Customer ON Customer.ID = Booking.CustomerID "
                    "INNER JOIN BookingTourInstance ON BookingTourInstance.BookingID = Booking.ID "
                    "INNER JOIN TourInstance ON TourInstance.ID = BookingTourInstance.TourInstanceID "
                    "INNER JOIN Tour ON Tour.ID = TourInstance.TourID");

    Statement statement;
    // The inner select gathers each booking once with its sums; the outer
    // one lays out the columns and chooses by what is left to pay.
    statement.sql =
        QStringLiteral(
            "SELECT ID, FromDate, ToDate, CustomerName, TotalAmount, ' ' || ? || ' ' AS Word, "
            "TotalPrice, Email, BusinessName, %1 AS RestToPay, ' ' || ? || ' ' AS Currency, "
            "AmountPayed, Notes FROM (SELECT Booking.ID, %2, coalesce(Customer.FirstName, '') || ' ' "
            "|| coalesce(Customer.LastName, '') AS CustomerName, %3 AS TotalAmount, round(%4, 4) AS "
            "TotalPrice, Customer.Email, Customer.BusinessName, Booking.AmountPayed, Booking.Notes, "
            "Booking.PaymentMethod FROM %5 WHERE %6 AND EXISTS "
            "(SELECT 1 FROM InvoiceLine WHERE InvoiceLine.BookingID = Booking.ID))")
            .arg(hotel && selection.kind == IMagicKind::Paid ? QStringLiteral("TotalPrice") : kLeftToPay,
                 dates, kLinesNet, totalPrice, from, which.sql);
    statement.values = QVariantList{iMagicWord(selection), currencyIso} + which.values;

    const QString byVazPay = QStringLiteral("PaymentMethod LIKE 'VAZPay'");
    // A booking whose sum cannot be read is not paid: it is listed, and its
    // amount says it cannot be sent.
    const QString leftToPay = QStringLiteral("(TotalPrice IS NULL OR %1 > 0)").arg(kLeftInOre);
    switch (selection.kind) {
    case IMagicKind::All:
        break;
    case IMagicKind::NotPaid:
        statement.sql += QStringLiteral(" WHERE %1 AND %2 AND %3").arg(kHoldsNoMarker, byVazPay, leftToPay);
        break;
    case IMagicKind::Marked:
        statement.sql += QStringLiteral(" WHERE instr(Notes, ?) > 0 AND %1 AND %2").arg(byVazPay, leftToPay);
        statement.values.append(selection.word);
        break;
    case IMagicKind::Paid:
        statement.sql += QStringLiteral(" WHERE %1 AND %2 = 0").arg(byVazPay, kLeftInOre);
        break;
    }
    statement.sql += QStringLiteral(" ORDER BY ID");
    return statement;
}

} // namespace

Statement iMagic(IMagicProgram program, const Period& period, const IMagicSelection& selection,
                 const QString& currencyIso, Counting counting)
{
    const QString datePrefix = program == IMagicProgram::HotelReservation ? QStringLiteral("Booking")
                                                                          : QStringLiteral("TourInstance");
    // Listed: the stays wholly in the period. Exported: the stays that
    // begin in it, so that one across a month's end is in one month's file.
    const Statement which =
        counting == Counting::OncePerOrder
            ? Statement{QStringLiteral("%1.FromDate >= ? AND %1.FromDate < ?").arg(datePrefix),
                        {startBound(period), midnightAfter(period)}}
            : Statement{QStringLiteral("%1.FromDate >= ? AND %1.ToDate <= ?").arg(datePrefix),
                        {startBound(period), midnightAfterWithTime(period)}};
    return iMagicBookings(program, which, selection, currencyIso);
}

Statement iMagicOrder(IMagicProgram program, qint64 bookingId, const QString& currencyIso)
{
    // iMagic keeps no status column; its state is the notes' marker, a
    // column of the list.
    Statement booking = iMagicBookings(program, {QStringLiteral("Booking.ID = ?"), {bookingId}},
                                       {IMagicKind::All, {}}, currencyIso);
    booking.sql =
        QStringLiteral("SELECT *, NULL AS StoredStatus, Notes AS StoredNote FROM (%1)").arg(booking.sql);
    return booking;
}

Statement sortedBy(Statement statement, Source source, int column, Qt::SortOrder order,
                   Database::Engine engine)
{
    const Column layout = columns(source).value(column);
    const bool text =
        layout.meaning == Column::Meaning::Stored && !layout.money && engine == Database::Engine::Sqlite;
    const QLatin1String orderBy(" ORDER BY ");
    const qsizetype at = statement.sql.lastIndexOf(orderBy);
    const QString ownOrder = at >= 0 ? statement.sql.mid(at + orderBy.size()) : QString();
    if (at >= 0)
        statement.sql.truncate(at);
    statement.sql +=
        QStringLiteral(" ORDER BY %1%2 %3")
            .arg(column + 1)
            .arg(text ? QStringLiteral(" COLLATE ") + QLatin1String(UserAlphabet::kCollation) : QString())
            .arg(order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    if (!ownOrder.isEmpty())
        statement.sql += QStringLiteral(", ") + ownOrder;
    return statement;
}

QString Column::shownCaption() const
{
    return caption ? QCoreApplication::translate("OrderListQueries", caption) : QString();
}

namespace {

// The layout of a source's columns, by index.
QList<Column> layoutOf(Source source)
{
    constexpr Qt::Alignment centred = Qt::AlignCenter;
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    using Meaning = Column::Meaning;
    const Column hidden{0, left, true, false};
    const Column date{1650, left, false, false, Meaning::Date};
    const Column status{300, centred, false, false, Meaning::Status};
    switch (source) {
    case Source::EasyFaktura:
        return {{1250},
                date,
                {2250},
                status,
                {1560, right, true},
                hidden,
                hidden,
                {2250},
                {1060, right, false, true, Meaning::InvoiceAmount}};
    case Source::IMagic:
        return {{780},
                {900, left, false, false, Meaning::Date},
                {900, left, false, false, Meaning::Date},
                {2180},
                {1560, right, true},
                {850, centred, false, false, Meaning::BookingStatus},
                hidden,
                hidden,
                hidden,
                {900, right, false, true},
                {500, centred},
                hidden,
                hidden};
    default:
        QList<Column> list{{1250},         date,   {2250}, status, {1060, right, false, true},
                           {500, centred}, hidden, hidden};
        if (source == Source::OwnRegister)
            list.append(Column{0, left, false, false, Meaning::Provider});
        return list;
    }
}

// The headings of a source's columns in words, by index.
QList<const char*> captionsOf(Source source)
{
    switch (source) {
    case Source::EasyFaktura:
        return {QT_TRANSLATE_NOOP("OrderListQueries", "Invoice"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Date"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Customer"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Status"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Invoice ID"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Status code"),
                QT_TRANSLATE_NOOP("OrderListQueries", "E-mail"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Contact"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Amount")};
    case Source::IMagic:
        return {QT_TRANSLATE_NOOP("OrderListQueries", "Booking"),
                QT_TRANSLATE_NOOP("OrderListQueries", "From"),
                QT_TRANSLATE_NOOP("OrderListQueries", "To"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Customer"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Net amount"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Status"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Total"),
                QT_TRANSLATE_NOOP("OrderListQueries", "E-mail"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Company"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Left to pay"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Currency"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Paid"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Notes")};
    default:
        return {QT_TRANSLATE_NOOP("OrderListQueries", "Order"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Date"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Customer"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Status"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Amount"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Currency"),
                QT_TRANSLATE_NOOP("OrderListQueries", "E-mail"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Company"),
                QT_TRANSLATE_NOOP("OrderListQueries", "Provider")};
    }
}

} // namespace

QList<Column> columns(Source source)
{
    QList<Column> list = layoutOf(source);
    const QList<const char*> captions = captionsOf(source);
    for (qsizetype column = 0; column < list.size(); ++column)
        list[column].caption = captions.value(column);
    return list;
}

std::optional<Money> moneyOf(const QVariant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return Money::fromDecimalText(QString::number(value, 'f', 4));
}

DbResult<Money> addLineTotals(const QList<QVariant>& lineTotals)
{
    Money amount;
    for (const QVariant& total : lineTotals) {
        const auto line = moneyOf(total);
        if (!line)
            return DbResult<Money>::failure(QStringLiteral("a line of the invoice has no price or quantity"));
        amount = amount + *line;
    }
    return amount;
}

DbResult<Money> easyFakturaAmount(const Database& database, qint64 fakturaId)
{
    auto lines = database.query(QStringLiteral("SELECT %1 AS LineTotal FROM FakturaVare WHERE FakturaID = ?")
                                    .arg(kEasyFakturaLineTotal),
                                {fakturaId});
    if (!lines)
        return DbResult<Money>::failureOf(lines);
    QList<QVariant> totals;
    for (lines->first(); !lines->atEnd(); lines->next())
        totals.append(lines->value(QStringLiteral("LineTotal")));
    return addLineTotals(totals);
}

} // namespace OrderListQueries
