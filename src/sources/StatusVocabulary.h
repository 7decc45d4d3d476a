#pragma once

#include "data/Money.h"
#include "sources/Source.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

class SettingsDatabase;

// How each order source keeps the payment state of an order, and how the
// state is shown: text, picture (a file under image/ in the program folder)
// and whether the order may be sent to payment.
//
// Each calling context (bill preparation or the operate window of a source)
// has its vocabulary.
namespace StatusVocabulary {

struct Status {
    QString text;
    QString picture;
    bool offersPayment = false;
};

// The state of an iMagic booking, which has no status column.
struct Booking {
    std::optional<Money> totalPrice; // nullopt: a line of the booking cannot be read
    Money amountPayed;
    std::optional<QString> notes;

    // What is left to pay, to the cent that would be sent: a booking paid at
    // the desk to the øre of a four-decimal total has nothing left. nullopt
    // when the total cannot be read.
    std::optional<Money> leftToPay() const
    {
        if (!totalPrice)
            return std::nullopt;
        return (*totalPrice - amountPayed).roundedToCents();
    }
    bool isPaid() const { return leftToPay() && leftToPay()->isZero(); }
};

// An entry of a status list and the integer it carries.
struct ListEntry {
    QString text;
    int value = 0;
};

// Codes written on the way to the gateway and by hand.
inline constexpr int kOwnNotPaid = 2;
inline constexpr int kOwnPaid = 3;
inline constexpr int kOwnDenied = 4;
inline constexpr int kOwnWaiting = 5;
inline constexpr int kOwnRefunded = 6;
inline constexpr int kFakturaWaiting = 11;
inline constexpr auto kFakturaWaitingHistory = "Online Sendt";

// Marker words at the front of an iMagic booking's notes; each ends with a blank.
inline constexpr auto kMarkerWaiting = "WAIT ";
inline constexpr auto kMarkerPaid = "PAYD ";
inline constexpr auto kMarkerDenied = "DENIED ";
inline constexpr auto kMarkerRefunded = "REFUND ";

// The status of a code, in every context but iMagic's. A code the source does
// not know shows as unknown, and is not offered for payment.
Status GetsStatus(Context context, int code);
// iMagic: paid when nothing is left to pay, to the cent, else by the marker
// in the notes.
Status GetsStatus(const Booking& booking);

// The picture of a new status chosen by hand, and for Easy Faktura the text
// of its history row.
struct StatusPicture {
    QString picture;
    QString historyText;
};
StatusPicture GetsStatusPic(Context context, int code);

// The currency symbol shown beside an order's amount. The own register's and
// the web shop's operate windows look the order's currency up in the settings database; when it is not there,
// the lookup's failure text is returned in failure.
QString GetCurrSymb(Context context, const QString& mainWindowSymbol, const QString& orderCurrencyIso,
                    const SettingsDatabase* settings, QString* failure = nullptr);

// Status lists: the operate windows' filters and the new states of the
// status change dialog.
QList<ListEntry> filterList(Context context);
QList<ListEntry> newStatusList(Context context);

inline constexpr auto kFilterListPrompt = QT_TRANSLATE_NOOP("StatusVocabulary", "Show with Status");
inline constexpr auto kNewStatusPrompt = QT_TRANSLATE_NOOP("StatusVocabulary", "Select new Status");
inline constexpr auto kUnknownPicture = "unknownstatus.gif";

} // namespace StatusVocabulary
