/*
 * Decides whether an order may be sent to payment and builds what the payment window needs. check
 * first reads the payment journal for accepted payments and open links of the order. It then
 * rereads the order from its database and returns a refusal, the order as it is now and any
 * changes since the list showed it. receiptQuestion and account add the e-mail and provider
 * checks. orderForNewLink runs them all for an order whose last link ended, and passes the order's
 * stored state on as the before state OrderReading uses.
 */
#include "payment/PaymentGuard.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/EmailAddress.h"
#include "core/ProgramFolder.h"
#include "data/SettingsDatabase.h"
#include "payment/AcceptedPayments.h"
#include "payment/AmountCheck.h"
#include "payment/ShopPayments.h"
#include "sources/OperateSource.h"
#include "sources/SourceProgram.h"
#include "ui/Prompt.h"

namespace PaymentGuard {

namespace {

// The translators' context of the messages.
constexpr auto kContext = "PaymentGuard";

// A missing amount shows as the translated "(none)".
Message amountText(const std::optional<Money>& amount)
{
    return amount ? Message::plain(amount->toDisplayText())
                  : Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard", "(none)"));
}

// Compares only amount, e-mail and currency, and gives no message when none changed. An amount
// shown as 100.00 that is now 120.00 gives "amount: 100.00, now 120.00" under the heading.
std::optional<Message> changesSince(const SelectedOrder& shown, const SelectedOrder& now)
{
    QList<Message> changed;
    if (shown.amount != now.amount)
        changed.append(Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard", "amount: %1, now %2"))
                           .arg(amountText(shown.amount))
                           .arg(amountText(now.amount)));
    if (shown.email != now.email)
        changed.append(Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard", "e-mail: %1, now %2"))
                           .arg(shown.email, now.email));
    if (shown.currencyIso != now.currencyIso)
        changed.append(Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard", "currency: %1, now %2"))
                           .arg(shown.currencyIso, now.currencyIso));
    if (changed.isEmpty())
        return std::nullopt;
    Message changes =
        Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard", "Order %1 has changed since the list was read:"))
            .arg(now.key);
    // Each change goes on its own line between the heading and the closing advice.
    for (const Message& change : changed)
        changes = changes + kLineBreak + change;
    return changes + kLineBreak +
           Message(kContext,
                   QT_TRANSLATE_NOOP("PaymentGuard",
                                     "The window shows it as it is now; nothing was sent. Press Process "
                                     "Payment again to send it."));
}

} // namespace

Check check(const SelectedOrder& shown, const QString& databasePassword, const PaymentJournal& journal,
            const QString& currencyIso)
{
    // With no pending list at hand, nothing else is checked and the merchant is asked to press
    // again.
    const auto pending = journal.pendingIfQuick();
    if (!pending)
        return {
            Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard",
                                                "VAZ Pay is still looking through its payment journal for "
                                                "payments the gateway accepted. Please press Process Payment "
                                                "again in a moment.")),
            {},
            {}};
    // A gateway-accepted journal entry for this reference and this source's context blocks a
    // second request before the database is read at all.
    for (const PaymentJournal::Entry& accepted : pending->entries) {
        if (accepted.reference == shown.key && AcceptedPayments::belongsTo(accepted, contextOf(shown.source)))
            return {
                Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard",
                                                    "The gateway has accepted the payment request of order "
                                                    "%1 already. VAZ Pay marks it as waiting for "
                                                    "authorization as soon as its database can be written; "
                                                    "it is not sent again."))
                    .arg(shown.key),
                {},
                {}};
    }
    // An open link for the order blocks too; the times it was made and is valid until are shown in
    // local time.
    for (const PaymentJournal::Entry& link : pending->openLinks) {
        if (link.reference == shown.key && AcceptedPayments::belongsTo(link, contextOf(shown.source)))
            return {
                Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard",
                                                    "Order %1 has an open payment link, made %2 and valid "
                                                    "until %3. It is not sent to payment again until the "
                                                    "customer pays the link, it expires, or it is "
                                                    "cancelled in the Payments window."))
                    .arg(shown.key, QLocale().toString(link.time.toLocalTime(), QLocale::ShortFormat))
                    .arg(QLocale().toString(link.link.expires.toLocalTime(), QLocale::ShortFormat)),
                {},
                {}};
    }
    // The order is read again from its database, so its current state decides, not the state the
    // list showed.
    auto now =
        OperateSource::readOrder(shown.source, shown.key, shown.databasePath, databasePassword, currencyIso);
    if (!now)
        return {Message(kContext,
                        QT_TRANSLATE_NOOP("PaymentGuard", "The state of order %1 could not be read: %2"))
                    .arg(shown.key, now.error()),
                {},
                {}};
    // iMagic's status is worked out from its booking; the other sources map their stored status
    // code within their context.
    const StatusVocabulary::Status status =
        shown.source == Source::IMagic
            ? StatusVocabulary::GetsStatus(now->booking)
            : StatusVocabulary::GetsStatus(contextOf(shown.source), now->statusCode);
    // The current order and its changes are returned even when payment is refused, so the window
    // can show the order as it stands.
    Check check{{}, *now, changesSince(shown, *now)};
    // A status that offers no payment refuses; otherwise the amount check decides and may give no
    // refusal.
    if (!status.offersPayment)
        check.refusal = Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard",
                                                            "Order %1 is \"%2\" now, so it is not sent to "
                                                            "payment. The list is refreshed."))
                            .arg(shown.key, status.text);
    else
        check.refusal = AmountCheck::refusal(shown.key, now->amount, now->amountFailure);
    return check;
}

std::optional<Message> receiptQuestion(const QString& reference, const QString& email)
{
    // The address is trimmed first; a valid one raises no question, and a blank and a malformed
    // one each get their own.
    if (EmailAddress::hasValidForm(email.trimmed()))
        return std::nullopt;
    if (email.trimmed().isEmpty())
        return Message(kContext, QT_TRANSLATE_NOOP("PaymentGuard",
                                                   "Order %1 has no customer e-mail address, so the customer "
                                                   "gets no receipt of the payment. Send the payment request "
                                                   "anyway?"))
            .arg(reference);
    return Message(kContext,
                   QT_TRANSLATE_NOOP("PaymentGuard",
                                     "The customer e-mail address of order %1, \"%2\", is not a valid "
                                     "address, so the customer gets no receipt of the payment. Send the "
                                     "payment request anyway?"))
        .arg(reference, email);
}

Refusable<ProviderRow> account(const DbResult<SettingsDatabase>& settings, int providerId)
{
    // A settings database that failed to open passes its error on as the refusal.
    if (!settings)
        return Message::plain(settings.error());
    auto provider = settings->providerById(providerId);
    if (!provider)
        return Message(kContext,
                       QT_TRANSLATE_NOOP("PaymentGuard",
                                         "The payment provider of this order (number %1) could not be "
                                         "read: %2"))
            .arg(providerId)
            .arg(provider.error());
    // A missing and a blank merchant ID are refused alike.
    if (provider->merchantId.value_or(QString()).trimmed().isEmpty())
        return Message(kContext,
                       QT_TRANSLATE_NOOP("PaymentGuard",
                                         "There is no merchant ID for %1. Please enter it in Settings "
                                         "before you send a payment request."))
            .arg(provider->name);
    return *provider;
}

Refusable<PaymentOrder> orderForNewLink(const PaymentJournal::Entry& ended, const AppContext& context,
                                        const QString& currencyIso, int providerNumber)
{
    const Source source = sourceOf(ended.context);
    // Only Easy Faktura reads with the password from settings; the other sources get an empty one.
    const QString password =
        source == Source::EasyFaktura ? context.settings.easyFakturaPassword() : QString();
    auto shown = OperateSource::readOrder(source, ended.reference, ended.databasePath, password, currencyIso);
    if (!shown)
        return Message(kContext,
                       QT_TRANSLATE_NOOP("PaymentGuard", "The state of order %1 could not be read: %2"))
            .arg(ended.reference, shown.error());
    // The path the journal recorded is kept as the order's path, whatever readOrder set.
    shown->databasePath = ended.databasePath;
    // The shop's own payment record may refuse first, judged against today's date.
    if (const auto refused = ShopPayments::of(context).refusal(
            ShopPayments::orderOf(ended.context, ended.databasePath, ended.reference), ended.reference,
            context.clock.today()))
        return *refused;
    // The journal is read afresh from the program folder, and the same checks run as for a pressed
    // Process Payment.
    const Check checked =
        check(*shown, password, PaymentJournal(context.folder.paymentJournal()), currencyIso);
    if (checked.refusal)
        return *checked.refusal;
    const SelectedOrder& now = checked.now ? *checked.now : *shown;
    // OwnRegister orders name their own provider; orders of other sources use the providerNumber
    // passed in.
    const auto provider =
        account(context.openSettings(), source == Source::OwnRegister ? now.providerId : providerNumber);
    if (!provider)
        return provider.refusal();

    PaymentOrder order;
    order.context = ended.context;
    order.reference = ended.reference;
    order.referenceText = ended.reference;
    order.databasePath = ended.databasePath;
    order.databasePassword = password;
    order.amount = *now.amount;
    order.currencyIso = now.currencyIso;
    order.customerName = now.customer;
    order.customerEmail = now.email;
    order.providerName = provider->name;
    order.merchantId = provider->merchantId.value_or(QString());
    order.providerCode = provider->pid;
    order.onHold = provider->onHold ? 1 : 0;
    order.sourceName = SourceProgram::name(source);
    // The stored state read just now becomes before, so OrderReading::read uses it instead of
    // reading the snapshot again.
    if (now.storedState)
        order.before = OutcomeRecording::Snapshot{now.storedState->status, now.storedState->note};
    return order;
}

} // namespace PaymentGuard
