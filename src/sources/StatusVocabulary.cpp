/*
 * Turns stored status codes into the word, picture and payment offer shown for an order, and
 * supplies the status choices of the operate windows. Easy Faktura's context looks codes up in its
 * own table, and every other context, including iMagic and bill preparation, uses the own
 * register's table. A booking has no code, so its state is derived from its paid flag, notes and
 * part payment and mapped onto the own register's entries. A code missing from its table gives an
 * "Unknown status" entry that offers no payment.
 */
#include "sources/StatusVocabulary.h"

#include "data/SettingsDatabase.h"

#include <QCoreApplication>

namespace StatusVocabulary {

namespace {

// One status code: the shown word (translated when used), the word Easy Faktura's history keeps,
// the picture file, and whether the order can still be paid in this state.
struct Entry {
    int code;
    const char* text;
    const char* historyText;
    const char* picture;
    bool offersPayment;
};

// Own register and ShopFactory SalesManager; their words are shown in the
// windows' language. Easy Faktura's are its own, in Norwegian.
constexpr Entry kOwnCodes[] = {
    {kOwnNotPaid, QT_TRANSLATE_NOOP("StatusVocabulary", "Not Paid"), "", "notpay.gif", true},
    {kOwnPaid, QT_TRANSLATE_NOOP("StatusVocabulary", "Paid"), "", "okpay.gif", false},
    {kOwnDenied, QT_TRANSLATE_NOOP("StatusVocabulary", "Denied"), "", "denpay.gif", false},
    {kOwnWaiting, QT_TRANSLATE_NOOP("StatusVocabulary", "Waiting for Auth"), "", "waitpay.gif", false},
    {kOwnRefunded, QT_TRANSLATE_NOOP("StatusVocabulary", "Refunded"), "", "refpay.gif", false},
};

// Easy Faktura; 10 to 12 are the codes this system adds to its table.
constexpr Entry kFakturaCodes[] = {
    {1, "Udefinert", " ", "nostatus.gif", true},
    {2, "Registrert", "Registrert", "notpay.gif", true},
    {3, "Godkjent", "Godkjent", "notpay.gif", true},
    {4, "Purret 1 gang", "Purret 1 gang", "firstwarning.gif", true},
    {5, "Purret 2 gang", "Purret 2 gang", "secwarning.gif", true},
    {6, "Betalt", "Betalt", "okpay.gif", false},
    {7, "Makulert", "Makulert", "shredding.gif", false},
    {8, "Returnert", "Returnert", "refpay.gif", false},
    {9, "Sendt inkasso", "Sendt inkasso", "collection.gif", false},
    {10, "Registrert", "Online Oppgjør", "notpay.gif", true},
    {kFakturaWaiting, "Til autorisasjon", kFakturaWaitingHistory, "waitpay.gif", false},
    {12, "Avvist", "Online Avvist", "denpay.gif", false},
};

const Entry* find(Context context, int code)
{
    // Returns a pointer into the static table, so it stays valid; nullptr when the code is not
    // listed.
    const auto lookIn = [code](const auto& table) -> const Entry* {
        for (const Entry& entry : table) {
            if (entry.code == code)
                return &entry;
        }
        return nullptr;
    };
    return context == Context::EasyFaktura ? lookIn(kFakturaCodes) : lookIn(kOwnCodes);
}

Status unknown(int code)
{
    // For code 13 in Easy Faktura this gives "Unknown status (13)" with the unknown picture and no
    // payment offered.
    return {QCoreApplication::translate("StatusVocabulary", "Unknown status (%1)").arg(code),
            QString::fromLatin1(kUnknownPicture), false};
}

} // namespace

Status GetsStatus(Context context, int code)
{
    const Entry* entry = find(context, code);
    if (!entry)
        return unknown(code);
    return {QCoreApplication::translate("StatusVocabulary", entry->text), QString::fromLatin1(entry->picture),
            entry->offersPayment};
}

Status GetsStatus(const Booking& booking)
{
    // The checks run in a fixed order and the first match wins: notes "WAIT / DENIED" give Denied,
    // and a paid booking is Paid whatever its notes say. Markers are matched case-sensitively
    // anywhere in the notes.
    const QString notes = booking.notes.value_or(QString());
    if (booking.isPaid())
        return GetsStatus(Context::BillPreparation, kOwnPaid);
    if (notes.contains(QStringLiteral("DENIED")))
        return GetsStatus(Context::BillPreparation, kOwnDenied);
    if (notes.contains(QStringLiteral("WAIT")))
        return GetsStatus(Context::BillPreparation, kOwnWaiting);
    if (notes.contains(QStringLiteral("REFUND")))
        return GetsStatus(Context::BillPreparation, kOwnRefunded);
    // Paid in part at the desk: what is left is offered, as for a booking
    // not paid at all.
    if (booking.amountPayed > Money()) {
        // Keeps the not-paid picture and payment offer and replaces only the word.
        Status partly = GetsStatus(Context::BillPreparation, kOwnNotPaid);
        partly.text = QCoreApplication::translate("StatusVocabulary", "Partly Paid");
        return partly;
    }
    return GetsStatus(Context::BillPreparation, kOwnNotPaid);
}

StatusPicture GetsStatusPic(Context context, int code)
{
    const Entry* entry = find(context, code);
    if (!entry)
        return {QString::fromLatin1(kUnknownPicture), QString()};
    // The history word is given only for Easy Faktura; other contexts get an empty one, as does an
    // unknown code.
    return {QString::fromLatin1(entry->picture),
            context == Context::EasyFaktura ? QString::fromUtf8(entry->historyText) : QString()};
}

QString GetCurrSymb(Context context, const QString& mainWindowSymbol, const QString& orderCurrencyIso,
                    const SettingsDatabase* settings, QString* failure)
{
    // Easy Faktura invoices in Norwegian kroner, written the way the windows' language writes them.
    if (context == Context::EasyFaktura)
        return QCoreApplication::translate("StatusVocabulary", "Nkr");
    // Bill preparation and iMagic fall here and use the symbol the main window shows.
    if (context != Context::OwnRegister && context != Context::SalesManager)
        return mainWindowSymbol;
    // A missing settings database counts as a failed lookup with its own message, so both cases
    // end in an empty symbol.
    const auto currency = settings ? settings->currencyByIso(orderCurrencyIso)
                                   : DbResult<CurrencyRow>::failure(QStringLiteral("No current record"));
    if (currency)
        return currency->symbol;
    // failure is optional; with a null pointer the message is dropped.
    if (failure)
        *failure = currency.error();
    return QString();
}

QList<ListEntry> filterList(Context context)
{
    const auto shown = [](const char* text) { return QCoreApplication::translate("StatusVocabulary", text); };
    const QString all = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Show All"));
    const QString notPaid = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Not Paid"));
    const QString waiting = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Waiting for Authorization"));
    const QString paid = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Paid"));
    const QString denied = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Denied"));
    const QString refunded = shown(QT_TRANSLATE_NOOP("StatusVocabulary", "Refunded"));
    // Each entry pairs the shown word with the value it filters by, and 0 means every state; the
    // same word maps to different values per context, so Paid is 6 for Easy Faktura and 3
    // elsewhere.
    switch (context) {
    case Context::EasyFaktura:
        return {{all, 0}, {notPaid, 10}, {waiting, 11}, {paid, 6}, {denied, 12}, {refunded, 8}};
    case Context::IMagic:
        return {{all, 0}, {notPaid, 1}, {waiting, 2}, {paid, 3}, {denied, 4}, {refunded, 5}};
    default:
        return {{all, 0}, {notPaid, 2}, {waiting, 5}, {paid, 3}, {denied, 4}, {refunded, 6}};
    }
}

QList<ListEntry> newStatusList(Context context)
{
    // Easy Faktura's words stay Norwegian and untranslated; every other context gets the same five
    // translated words with codes 2 to 6.
    if (context == Context::EasyFaktura)
        return {{QStringLiteral("Registrert"), 10},
                {QStringLiteral("Til autorisasjon"), 11},
                {QStringLiteral("Betalt"), 6},
                {QStringLiteral("Avvist"), 12},
                {QStringLiteral("Returnert"), 8}};
    const auto shown = [](const char* text) { return QCoreApplication::translate("StatusVocabulary", text); };
    return {{shown("Not Paid"), 2},
            {shown("Waiting for Authorization"), 5},
            {shown("Paid"), 3},
            {shown("Denied"), 4},
            {shown("Refunded"), 6}};
}

} // namespace StatusVocabulary
