#pragma once

#include "sources/Source.h"

#include "data/Database.h"
#include "data/DbResult.h"
#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The order lists of the four sources: for a period of days, optionally only
// the orders in one payment state, the statement each source's list runs
// and the layout of its columns. Every value reaches the statement bound.
//
// Dates are stored as ISO text, with or without a time. A period runs from
// its start date's midnight to the end of its end date; sources 1, 2 and 4
// also keep what is stamped exactly at the midnight after the end date, as
// their programs' own lists do, and Easy Faktura leaves that out.
namespace OrderListQueries {

struct Period {
    QDate start;
    QDate end;
};

// How a period chooses its orders: as the programs' own lists do (above), or
// for an export, where each order counts once, by one date (the order or
// invoice date, a booking's day of arrival), from the start date's midnight
// up to, not including, the midnight after the end date. Exports of months
// that follow each other then hold every order exactly once.
enum class Counting { AsListed, OncePerOrder };

struct Statement {
    QString sql;
    QVariantList values;
};

// Sources 1 to 3: statusCode 0 lists every state.
Statement ownRegister(const Period& period, int statusCode, Counting counting = Counting::AsListed);
Statement salesManager(const Period& period, int statusCode, Counting counting = Counting::AsListed);
Statement easyFaktura(const Period& period, int statusCode);

// iMagic's two programs keep their bookings differently; which one a file
// belongs to is told by its folder's name (letter case counts).
enum class IMagicProgram { Unrecognised, HotelReservation, TourReservation };
IMagicProgram iMagicProgramOf(const QString& databaseFile);

// What an iMagic list shows: every booking, the not paid ones, those whose
// notes carry a marker word, or the paid ones.
enum class IMagicKind { All = 0, NotPaid = 1, Marked = 2, Paid = 3 };
struct IMagicSelection {
    IMagicKind kind = IMagicKind::NotPaid;
    QString word; // the marker word of kind Marked
};
// The selection for an entry of the iMagic status list (its item data).
IMagicSelection iMagicSelection(int listValue);
// The word column 5 shows for a selection.
QString iMagicWord(const IMagicSelection& selection);

// One row per booking, with its whole sums: a booking whose lines carry two
// tax rates is not split in two.
Statement iMagic(IMagicProgram program, const Period& period, const IMagicSelection& selection,
                 const QString& currencyIso, Counting counting = Counting::AsListed);

// One order by its key, with the columns of its source's list, whatever its
// date and state; nothing when it is gone. Easy Faktura's has a row per
// invoice line, each with the line's total (LineTotal) and, where there is a
// line, the invoice it belongs to (LineOf), so that the amount is read in the
// same statement; an invoice without lines has one row without a line.
// Each row ends with the order's payment state as stored (StoredStatus,
// StoredNote), so that the state is read once on the way to the gateway.
Statement ownRegisterOrder(const QString& orderId);
Statement salesManagerOrder(const QString& orderId);
Statement easyFakturaOrder(qint64 invoiceNumber);
Statement iMagicOrder(IMagicProgram program, qint64 bookingId, const QString& currencyIso);

// The list of statement sorted by one of its columns (counted from 0), in
// the given direction: a column of texts in the user's alphabet, small and
// capital letters alike (on a server, its columns carry that alphabet).
// Rows that tie keep the list's own order.
Statement sortedBy(Statement statement, Source source, int column, Qt::SortOrder order,
                   Database::Engine engine = Database::Engine::Sqlite);

// How a column of a list is shown.
struct Column {
    // What a value stands for: a date (with its time where one is stored), a
    // status code or a provider number, shown as their texts; a booking's
    // state, shown as the status word its row's sums and marker make; or an
    // invoice's amount, which the list adds up from its lines for the eye
    // and an export adds up again in fixed point.
    enum class Meaning { Stored, Date, Status, Provider, BookingStatus, InvoiceAmount };

    int widthTwips = 0; // 0: the grid's default
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool hidden = false;
    bool money = false; // "#,##0.00"
    Meaning meaning = Meaning::Stored;
    // Its heading in words, marked for translation in the context
    // "OrderListQueries"; the field's name is kept for its tooltip.
    const char* caption = nullptr;

    // The heading in the windows' language.
    QString shownCaption() const;
};
// The columns of a source's list, by index.
QList<Column> columns(Source source);

// A stored amount in four-decimal fixed point; nullopt for NULL or a value
// that is no number.
std::optional<Money> moneyOf(const QVariant& stored);

// The amount of an Easy Faktura invoice: per line the price times the
// quantity, less the discount per cent, plus VAT per cent on that, added up
// in four-decimal fixed point. A line without a price or a quantity makes
// the amount unreadable.
DbResult<Money> easyFakturaAmount(const Database& database, qint64 fakturaId);
DbResult<Money> addLineTotals(const QList<QVariant>& lineTotals);

} // namespace OrderListQueries
