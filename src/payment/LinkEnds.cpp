/*
 * Records the end of one payment link in this desk's journal, the shared record and the order.
 * settle maps the gateway's state to paid or ended. Both go through holding, which uses a
 * program-wide set of keys so that one caller at a time records a journal's link end, and none
 * does after it is kept. Each recording first takes the end in the shared record with takeLinkEnd:
 * no answer gives NotNow, and a refusal leaves the end to another desk, which only closes this
 * desk's line. A paid end writes the acceptance before touching the order; an unpaid end writes
 * the end, then gives the order back its earlier state. Result.kept tells holding whether the key
 * stays taken for good.
 */
#include "payment/LinkEnds.h"

#include "payment/AcceptedPayments.h"
#include "ui/Prompt.h"

#include <QSet>

#include <functional>
#include <mutex>

namespace LinkEnds {

namespace {

// The translators' context of the messages.
constexpr auto kContext = "LinkEnds";

using Kind = Result::Kind;

// The link ends this program holds, by journal and conversation: being
// recorded by one caller, or kept in the journal already.
class EndsInHand {
public:
    // Whether the caller may record the end.
    bool take(const QString& key)
    {
        // The lock makes the check and the insert one step, so two callers cannot both find the
        // same key free.
        const std::scoped_lock lock(m_mutex);
        // A kept key is refused for the rest of the program's life: a second report of an end the
        // journal already holds gets InHand.
        if (m_held.contains(key) || m_kept.contains(key))
            return false;
        m_held.insert(key);
        return true;
    }

    // kept false frees the key again, so a recording whose journal write failed is tried afresh by
    // the next call.
    void putDown(const QString& key, bool kept)
    {
        const std::scoped_lock lock(m_mutex);
        m_held.remove(key);
        if (kept)
            m_kept.insert(key);
    }

private:
    std::mutex m_mutex;
    // Keys whose recording is running now.
    QSet<QString> m_held;
    // Keys whose end the journal holds; nothing removes them.
    QSet<QString> m_kept;
};

// Records one end while holding it.
Result holding(const PaymentJournal& journal, const PaymentJournal::Entry& link,
               const std::function<Result()>& record)
{
    // A function-local static, so paid and ended share one set; it is created on the first call.
    static EndsInHand ends;
    // The path and id are joined with a newline, so the same link id in two journals gives two
    // keys, e.g. "j1\nc42" and "j2\nc42".
    const QString key = journal.path() + u'\n' + link.id;
    if (!ends.take(key))
        return {Kind::InHand, std::nullopt};
    // record runs outside the set's lock: only the key marks the end as held, and other links go
    // on meanwhile.
    const Result result = record();
    ends.putDown(key, result.kept);
    return result;
}

// Closes this desk's line of a link whose end another desk took; a link
// seen in the shared record only has no line here.
Result leftToAnotherDesk(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
                         const QDateTime& now)
{
    // Nothing to close here, and kept is true, so the key is not tried again.
    if (!inThisJournal)
        return {Kind::AnotherDesk, std::nullopt, true};
    // The closing line copies the link's line, so its id, order and link carry over; only time,
    // outcome and detail change.
    PaymentJournal::Entry closing = link;
    closing.time = now;
    closing.outcome = PaymentJournal::Outcome::Settled;
    closing.detail = QLatin1String(ShopPayments::kEndedAtAnotherDesk) +
                     QStringLiteral("its end was recorded by the desk that saw it first");
    // kept is true only when the append reported no failure; a failed write leaves the key free
    // for the next round.
    return {Kind::AnotherDesk, std::nullopt, !journal.append(closing)};
}

// %1 takes the order's reference and %2 the journal's failure text.
Message notKept(const QString& reference, const QString& why)
{
    return Message(kContext, QT_TRANSLATE_NOOP(
                                 "LinkEnds", "The payment journal could not keep the end of the payment link "
                                             "of order %1 (%2). Please free some disk space."))
        .arg(reference, why);
}

} // namespace

// The password goes only with links whose context maps to that one source; every other order gets
// an empty string.
OutcomeRecording::PaidOrder orderOf(const PaymentJournal::Entry& link, const QString& easyFakturaPassword)
{
    return {
        link.context,      link.reference,
        link.databasePath, sourceOf(link.context) == Source::EasyFaktura ? easyFakturaPassword : QString(),
        link.provider,     link.request,
        link.link.id};
}

// A LinkCreated line built from the shared row, with node fixed at 1 and sent set, so a link made
// at another desk runs through the same recording as one in this journal. Own-register orders take
// this desk's register path; others take the database the row names.
PaymentJournal::Entry lineOf(const ShopPayments::Conversation& row, const QString& ownRegister)
{
    PaymentJournal::Entry line;
    line.id = row.id;
    line.time = row.sentAt;
    line.context = contextOf(row.order.source);
    line.reference = row.order.key;
    line.provider = row.provider;
    line.node = 1;
    line.outcome = PaymentJournal::Outcome::LinkCreated;
    line.databasePath = row.order.source == Source::OwnRegister ? ownRegister : row.order.database;
    line.before = row.linkBefore;
    line.after = row.linkMarked;
    line.request = row.request;
    line.sent = true;
    line.link = row.link;
    return line;
}

namespace {

Result recordPaid(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
                  const QDateTime& paidAt, const QString& approval, const QString& easyFakturaPassword,
                  const QDateTime& now, const ShopPayments& shop)
{
    // An empty optional means the shared record gave no answer; false means another desk holds the
    // end.
    const auto taken = shop.takeLinkEnd(link.id, ShopPayments::State::Authorised, paidAt);
    if (!taken)
        return {Kind::NotNow, std::nullopt};
    if (!*taken)
        return leftToAnotherDesk(journal, link, inThisJournal, now);

    // The acceptance is written before the order is touched. If this write fails, the order is
    // left unchanged, kept stays false, and the end is tried again later.
    PaymentJournal::Entry accepted = link;
    accepted.time = paidAt;
    accepted.outcome = PaymentJournal::Outcome::Authorised;
    accepted.sent = true;
    accepted.detail = QStringLiteral("paid by link, approval %1").arg(approval);
    if (const auto failure = journal.append(accepted))
        return {Kind::Pending, notKept(link.reference, *failure)};

    // The link marked the order when it was made, with that day's stamp.
    const auto marking = OutcomeRecording::ConnSucessStatus(orderOf(link, easyFakturaPassword), link.before,
                                                            link.after, link.time);
    // The closing line starts from the acceptance with its detail cleared; each branch below sets
    // its outcome.
    PaymentJournal::Entry closing = accepted;
    closing.time = now;
    closing.detail.clear();
    Result result;
    // Marking failed: the line says RecordingFailed with the error, and the result is Pending.
    if (!marking) {
        closing.outcome = PaymentJournal::Outcome::RecordingFailed;
        closing.detail = marking.error();
        result = {Kind::Pending,
                  Message(kContext, QT_TRANSLATE_NOOP(
                                        "LinkEnds", "The customer paid the payment link of order %1, but the "
                                                    "order could not be marked yet (%2). VAZ Pay marks it "
                                                    "when its order list is refreshed or at the next "
                                                    "start."))
                      .arg(link.reference, marking.error())};
    } else if (*marking == OutcomeRecording::Marking::ChangedSince) {
        // The order changed after the link was made, so nothing is written to it; the line is
        // Settled, and its detail starts with kPaidTwice.
        closing.outcome = PaymentJournal::Outcome::Settled;
        closing.detail = QLatin1String(AcceptedPayments::kPaidTwice) +
                         QStringLiteral("the order was changed after its payment link was made");
        result = {
            Kind::PaidTwice,
            Message(kContext,
                    QT_TRANSLATE_NOOP("LinkEnds", "Order %1 may have been paid twice. The customer paid its "
                                                  "payment link at %2, but the order was changed after the "
                                                  "link was made."))
                    .arg(link.reference)
                    .arg(QLocale().toString(paidAt.toLocalTime(), QLocale::ShortFormat)) +
                kLineBreak +
                Message(kContext,
                        QT_TRANSLATE_NOOP("LinkEnds", "VAZ Pay recorded nothing in the order. Please compare "
                                                      "the order with the gateway's own record and refund "
                                                      "the customer if it was paid twice."))};
    } else {
        // Also reached when the order was already marked. In that case the detail says so.
        closing.outcome = PaymentJournal::Outcome::Recorded;
        if (*marking == OutcomeRecording::Marking::AlreadyMarked)
            closing.detail = QStringLiteral("marked when the link was made");
        result = {Kind::Recorded, std::nullopt};
    }
    // The acceptance is in the journal: the link is open there no more.
    result.kept = true;
    // A failed closing write adds its message only when there is none yet, so a PaidTwice or
    // Pending text stays. kept stays true either way, because the acceptance is already written.
    if (const auto failure = journal.append(closing); failure && !result.message)
        result.message = notKept(link.reference, *failure);
    return result;
}

Result recordEnded(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
                   PaymentJournal::Outcome end, const QString& easyFakturaPassword, const QDateTime& now,
                   const ShopPayments& shop)
{
    // Any end other than LinkExpired is taken as a cancellation in the shared record.
    const bool expired = end == PaymentJournal::Outcome::LinkExpired;
    const auto taken = shop.takeLinkEnd(
        link.id, expired ? ShopPayments::State::LinkExpired : ShopPayments::State::LinkCancelled, now);
    if (!taken)
        return {Kind::NotNow, std::nullopt};
    if (!*taken)
        return leftToAnotherDesk(journal, link, inThisJournal, now);

    PaymentJournal::Entry ending = link;
    ending.time = now;
    ending.outcome = end;
    ending.detail.clear();
    // The end could not be written: the order is left as it is, and kept stays false so the end is
    // tried again.
    if (const auto failure = journal.append(ending))
        return {Kind::LeftAsItIs, notKept(link.reference, *failure)};

    const auto givenBack =
        OutcomeRecording::giveBack(orderOf(link, easyFakturaPassword), link.before, link.after, now);
    // Given back, or any answer other than ChangedSince: no message for the merchant.
    if (givenBack && *givenBack != OutcomeRecording::GivingBack::ChangedSince)
        return {Kind::GivenBack, std::nullopt, true};
    const Message what =
        expired
            ? Message(kContext, QT_TRANSLATE_NOOP("LinkEnds", "The payment link of order %1 expired unpaid."))
                  .arg(link.reference)
            : Message(kContext, QT_TRANSLATE_NOOP("LinkEnds", "The payment link of order %1 was cancelled."))
                  .arg(link.reference);
    // giveBack failed: the merchant sets the status by hand, with the error text in the message.
    if (!givenBack)
        return {Kind::LeftAsItIs,
                what + kLineBreak +
                    Message(kContext, QT_TRANSLATE_NOOP(
                                          "LinkEnds", "Its order could not be given back the state it had "
                                                      "before the link (%1). Please set its status by hand."))
                        .arg(givenBack.error()),
                true};
    // The order changed since the link was made, so it is left alone and the merchant is asked to
    // check it.
    return {Kind::LeftAsItIs,
            what + kLineBreak +
                Message(kContext, QT_TRANSLATE_NOOP(
                                      "LinkEnds", "Its order was changed since the link was made, so VAZ Pay "
                                                  "left it as it is. Please check its status.")),
            true};
}

} // namespace

// The lambda captures by reference; that holds because holding calls it before it returns.
Result paid(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
            const QDateTime& paidAt, const QString& approval, const QString& easyFakturaPassword,
            const QDateTime& now, const ShopPayments& shop)
{
    return holding(journal, link, [&] {
        return recordPaid(journal, link, inThisJournal, paidAt, approval, easyFakturaPassword, now, shop);
    });
}

Result ended(const PaymentJournal& journal, const PaymentJournal::Entry& link, bool inThisJournal,
             PaymentJournal::Outcome end, const QString& easyFakturaPassword, const QDateTime& now,
             const ShopPayments& shop)
{
    return holding(journal, link, [&] {
        return recordEnded(journal, link, inThisJournal, end, easyFakturaPassword, now, shop);
    });
}

// The gateway's state picks the path: Open records nothing, and the three ended states go through
// paid or ended.
std::optional<Result> settle(const PaymentJournal& journal, const PaymentJournal::Entry& link,
                             bool inThisJournal, const PaymentLinks::Link& now,
                             const QString& easyFakturaPassword, const QDateTime& at,
                             const ShopPayments& shop)
{
    switch (now.state) {
    case PaymentLinks::State::Open:
        return std::nullopt;
    case PaymentLinks::State::Paid:
        return paid(journal, link, inThisJournal, now.paidAt, now.approval, easyFakturaPassword, at, shop);
    case PaymentLinks::State::Expired:
        return ended(journal, link, inThisJournal, PaymentJournal::Outcome::LinkExpired, easyFakturaPassword,
                     at, shop);
    case PaymentLinks::State::Cancelled:
        return ended(journal, link, inThisJournal, PaymentJournal::Outcome::LinkCancelled,
                     easyFakturaPassword, at, shop);
    }
    // Reached only for a state value outside the four cases.
    return std::nullopt;
}

} // namespace LinkEnds
