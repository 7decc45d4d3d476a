#include "history/ConversationReader.h"

#include "payment/AcceptedPayments.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>

namespace {

using Line = PaymentJournal::Outcome;
using Shown = PaymentConversation::Outcome;

// The first block is small, for a quick first screenful; later ones larger.
constexpr qint64 kFirstBlockBytes = 64 * 1024;
constexpr qint64 kBlockBytes = 1024 * 1024;
// Lines are written in the order of time; a clock set back may put a line a
// little out of it.
constexpr int kDaysOfDisorder = 1;
// A line older than the period does not end the reading: one written while
// the clock stood behind may lie among the period's lines. The reading ends
// after this many older lines in a row, or at the journal's start once lines
// far out of time order were met.
constexpr int kOlderLinesToEnd = 1000;

// What the later lines of an acceptance said: read backwards, they come first.
struct Closing {
    std::optional<Line> last; // recorded or settled, the latest
    QString settlement;       // how a settled one was settled
    bool failedBefore = false;
    QString failure;
};

// The reminders of a link: how many, and the last one's time.
struct Reminders {
    int count = 0;
    QDateTime last;

    void add(const QDateTime& time)
    {
        ++count;
        if (!last.isValid() || time > last)
            last = time;
    }
    QString text() const
    {
        if (count == 0)
            return {};
        const QString when = QLocale().toString(last.toLocalTime(), QLocale::ShortFormat);
        return count == 1
                   ? QCoreApplication::translate("ConversationReader", "reminded %1").arg(when)
                   : QCoreApplication::translate("ConversationReader", "reminded %1 times, the last %2")
                         .arg(count)
                         .arg(when);
    }
};

QString endNotKept()
{
    return QStringLiteral("no end was kept: VAZ Pay stopped during the conversation, or its window is "
                          "still open");
}

bool closesOrFails(Line line)
{
    return line == Line::Recorded || line == Line::Settled || line == Line::RecordingFailed;
}

class Gatherer {
public:
    // wholeJournal: read to the journal's start, however old the lines are.
    Gatherer(const PaymentFilter& filter, const ConversationReader::Batches& batches,
             const ConversationReader::Take& take, bool wholeJournal)
        : m_filter(filter)
        , m_batches(batches)
        , m_take(take)
        , m_wholeJournal(wholeJournal)
    {}

    // False once the reading may end.
    bool takeLine(QByteArrayView text)
    {
        auto line = PaymentJournal::parseLine(text);
        if (!line)
            return true;
        if (line->time.isValid()) {
            if (m_earliest.isValid() && line->time > m_earliest.addDays(kDaysOfDisorder)) {
                m_disorderMet = true;
                // Written while the clock stood ahead: its time says one day,
                // its place in the journal (no later than the lines after
                // it) another. Either may lie in the period.
                m_summary.outOfTimeOrder =
                    m_summary.outOfTimeOrder || inPeriod(line->time.date()) || inPeriod(m_earliest.date());
            }
            if (!m_earliest.isValid() || line->time < m_earliest)
                m_earliest = line->time;
            const bool older =
                m_filter.from.isValid() && line->time.date() < m_filter.from.addDays(-kDaysOfDisorder);
            m_olderInARow = older ? m_olderInARow + 1 : 0;
        }
        const bool mayEnd = !m_wholeJournal && m_olderInARow >= kOlderLinesToEnd && !m_disorderMet;
        // An older line shows nothing, but may close an acceptance of the period.
        if (m_olderInARow > 0 && !closesOrFails(line->outcome))
            return m_going && !mayEnd;
        switch (line->outcome) {
        case Line::Recorded:
        case Line::Settled:
        case Line::RecordingFailed: {
            // This desk's link whose end another desk took.
            if (line->detail.startsWith(QLatin1String(ShopPayments::kEndedAtAnotherDesk)))
                m_ended.insert(line->id);
            Closing& closing = m_closings[line->id];
            if (line->outcome == Line::RecordingFailed) {
                closing.failedBefore = true;
                if (closing.failure.isEmpty())
                    closing.failure = line->detail;
            } else if (!closing.last) {
                closing.last = line->outcome;
                closing.settlement = line->detail;
            }
            break;
        }
        case Line::Sent:
            if (!m_ended.remove(line->id))
                show(*line, Shown::AbandonedAfterSending, endNotKept());
            break;
        case Line::Authorised:
            showAcceptance(*line);
            break;
        case Line::LinkRequested:
            // A link asked for whose answer no line kept.
            if (!m_ended.remove(line->id))
                show(*line, Shown::AbandonedAfterSending, endNotKept());
            break;
        case Line::LinkCreated: {
            // Open while no later line ended it; the reminders sent of it
            // came later, so they were read first.
            const Reminders reminders = m_reminders.take(line->id);
            if (!m_ended.contains(line->id))
                show(*line, Shown::LinkOpen, reminders.text());
            break;
        }
        case Line::LinkSent:
            if (line->detail.startsWith(QLatin1String("reminder: ")))
                m_reminders[line->id].add(line->time);
            break;
        default:
            showEnd(*line);
        }
        return m_going && !mayEnd;
    }

    bool flush()
    {
        if (!m_batch.isEmpty() && m_going)
            m_going = m_take(std::exchange(m_batch, {}));
        return m_going;
    }

    ConversationReader::Summary summary() const { return m_summary; }
    // The taker wanted no more.
    bool isStopped() const { return !m_going; }

private:
    void showAcceptance(const PaymentJournal::Entry& line)
    {
        const Closing closing = m_closings.take(line.id);
        if (closing.last == Line::Settled &&
            closing.settlement.startsWith(QLatin1String(AcceptedPayments::kPaidTwice)))
            show(line, Shown::PossiblyPaidTwice, closing.settlement);
        else if (closing.last == Line::Settled)
            show(line, Shown::SettledByHand, closing.settlement);
        else if (closing.last == Line::Recorded)
            show(line, closing.failedBefore ? Shown::RecordedLater : Shown::AcceptedAndRecorded, {});
        else
            show(line, Shown::AcceptedWaiting, closing.failure);
    }

    void showEnd(const PaymentJournal::Entry& line)
    {
        static const QHash<Line, Shown> kEnds{{Line::Unauthorised, Shown::Declined},
                                              {Line::LinkExpired, Shown::LinkExpired},
                                              {Line::LinkCancelled, Shown::LinkCancelled},
                                              {Line::NoServer, Shown::NoServer},
                                              {Line::TimedOut, Shown::TimedOut},
                                              {Line::ScriptFailure, Shown::ScriptFailure},
                                              {Line::PageNotWritten, Shown::PageNotWritten},
                                              {Line::GatewayError, Shown::GatewayError}};
        if (line.outcome != Line::Abandoned) {
            show(line, kEnds.value(line.outcome, Shown::AbandonedBeforeSending), line.detail);
            return;
        }
        // Journals of earlier versions say it in the description only.
        const bool sent = line.sent || line.detail.startsWith(QLatin1String("closed at the page"));
        show(line, sent ? Shown::AbandonedAfterSending : Shown::AbandonedBeforeSending, line.detail);
    }

    void show(const PaymentJournal::Entry& line, Shown outcome, const QString& failure)
    {
        // The request line, met later going backwards, adds nothing.
        if (line.sent && line.outcome != Line::Sent)
            m_ended.insert(line.id);
        PaymentConversation conversation{line.id,      line.time,     line.context, line.reference,
                                         line.request, line.provider, outcome,      failure,
                                         {},           std::nullopt};
        if (outcome == Shown::AcceptedWaiting)
            conversation.acceptance = line;
        if (outcome == Shown::LinkOpen || outcome == Shown::LinkExpired)
            conversation.link = line;
        if (!m_filter.admits(conversation))
            return;
        ++m_summary.conversations;
        if (conversation.isAccepted() && conversation.request.amount)
            m_summary.accepted[conversation.request.currencyIso] =
                m_summary.accepted.value(conversation.request.currencyIso) + *conversation.request.amount;
        m_batch.append(std::move(conversation));
        const qsizetype wanted = m_firstGiven ? m_batches.next : m_batches.first;
        if (m_batch.size() >= wanted) {
            m_firstGiven = true;
            flush();
        }
    }

    const PaymentFilter& m_filter;
    const ConversationReader::Batches& m_batches;
    const ConversationReader::Take& m_take;
    QHash<QString, Closing> m_closings;
    QHash<QString, Reminders> m_reminders;
    QSet<QString> m_ended;
    QList<PaymentConversation> m_batch;
    ConversationReader::Summary m_summary;
    bool m_firstGiven = false;
    bool m_going = true;
    bool inPeriod(const QDate& day) const
    {
        return (!m_filter.from.isValid() || day >= m_filter.from) &&
               (!m_filter.to.isValid() || day <= m_filter.to);
    }

    const bool m_wholeJournal;
    QDateTime m_earliest; // of the lines read so far
    int m_olderInARow = 0;
    // Some line lies far out of time order: the reading goes to the start.
    bool m_disorderMet = false;
};

} // namespace

namespace ConversationReader {

namespace {

std::optional<Summary> readFromTheEnd(const QString& journalPath, const PaymentFilter& filter,
                                      const Batches& batches, const Take& take, std::stop_token stop,
                                      bool wholeJournal)
{
    Gatherer gatherer(filter, batches, take, wholeJournal);
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Summary summary;
        // No journal yet: no conversations.
        if (file.exists())
            summary.failure = file.errorString();
        return summary;
    }
    qint64 position = file.size();
    qint64 blockBytes = kFirstBlockBytes;
    // The beginning of the last line of a block, whose start lies before it.
    QByteArray head;
    bool going = true;
    while (going && position > 0) {
        if (stop.stop_requested())
            return std::nullopt;
        const qint64 length = std::min(blockBytes, position);
        position -= length;
        blockBytes = kBlockBytes;
        if (!file.seek(position))
            break;
        QByteArray block = file.read(length) + head;
        qsizetype end = block.size();
        const qsizetype firstBreak = position > 0 ? block.indexOf('\n') : -1;
        if (position > 0 && firstBreak < 0) {
            head = block;
            continue;
        }
        head = position > 0 ? block.left(firstBreak) : QByteArray();
        const qsizetype first = position > 0 ? firstBreak + 1 : 0;
        while (going && end > first && !stop.stop_requested()) {
            const qsizetype lineBreak = end - 1 > first ? block.lastIndexOf('\n', end - 2) : -1;
            const qsizetype start = lineBreak >= first ? lineBreak + 1 : first;
            const QByteArrayView line(block.constData() + start, end - start);
            if (!line.trimmed().isEmpty())
                going = gatherer.takeLine(line);
            end = start;
        }
        going = gatherer.flush() && going;
    }
    gatherer.flush();
    if (gatherer.isStopped() || stop.stop_requested())
        return std::nullopt;
    return gatherer.summary();
}

} // namespace

std::optional<Summary> read(const QString& journalPath, const PaymentFilter& filter, const Batches& batches,
                            const Take& take, std::stop_token stop)
{
    return readFromTheEnd(journalPath, filter, batches, take, std::move(stop), false);
}

DbResult<Summary> readWhole(const QString& journalPath, const PaymentFilter& filter,
                            const std::function<void(const PaymentConversation&)>& take)
{
    // A file for the accountant: every line is looked at, so that one written
    // while the clock stood ahead, however far, is counted and told.
    const auto summary = readFromTheEnd(
        journalPath, filter, {},
        [&take](QList<PaymentConversation>&& rows) {
            for (const PaymentConversation& conversation : rows)
                take(conversation);
            return true;
        },
        {}, true);
    if (!summary)
        return DbResult<Summary>::failure(QStringLiteral("the payment journal could not be read"));
    if (!summary->failure.isEmpty())
        return DbResult<Summary>::failure(
            QStringLiteral("the payment journal could not be read: %1").arg(summary->failure));
    return *summary;
}

} // namespace ConversationReader
