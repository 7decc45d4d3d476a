#include "FailingDisk.h"
#include "JournalFixture.h"

#include "data/SettingsDatabase.h"
#include "payment/AcceptedPayments.h"
#include "payment/JournalCheckpoint.h"
#include "payment/PaymentGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

const QDate kToday(2026, 12, 12);

PaymentJournal::Entry acceptance(const QString& id)
{
    PaymentJournal::Entry entry;
    entry.id = id;
    entry.time = QDateTime(kToday, QTime(12, 0));
    entry.context = Context::SalesManager;
    entry.reference = QStringLiteral("SF%1").arg(id);
    entry.provider = QStringLiteral("Cardia");
    entry.outcome = PaymentJournal::Outcome::Authorised;
    entry.sent = true;
    return entry;
}

PaymentJournal::Entry closing(const QString& id)
{
    PaymentJournal::Entry entry = acceptance(id);
    entry.outcome = PaymentJournal::Outcome::Recorded;
    return entry;
}

QStringList idsOf(const QList<PaymentJournal::Entry>& entries)
{
    QStringList ids;
    for (const auto& entry : entries)
        ids.append(entry.id);
    return ids;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class tst_PaymentJournal : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lineThatCannotBeKeptIsSaid();
    void checkpointSkipsWhatIsClosed();
    void wrongCheckpointIsRebuilt_data();
    void wrongCheckpointIsRebuilt();
    void largeJournalWithoutCheckpointIsNotReadAtOnce();
    void unreadableLinesKeepTheirNumbers();
    void journalsOfEarlierVersionsStillOpen();
    void stoppedLookEnds();
    void acceptanceThatCannotBeRecordedHoldsNothingBack();
    void windowsThreadReadsLittlePastTheCheckpoint();

private:
    // A journal of years, an acceptance still pending in it, lines after it.
    void writeJournalWithOnePending();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PaymentJournal> m_journal;
    qint64 m_pendingOffset = 0;
};

void tst_PaymentJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_journal = std::make_unique<PaymentJournal>(m_dir->filePath(QStringLiteral("payments.journal")));
}

void tst_PaymentJournal::writeJournalWithOnePending()
{
    QCOMPARE(JournalFixture::write(m_journal->path(), {3000, 100}, kToday, m_dir->path()), QString());
    m_pendingOffset = QFileInfo(m_journal->path()).size();
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("waiting"))));
    for (const QString id : {"a", "b", "c"}) {
        QVERIFY(!m_journal->append(acceptance(id)));
        QVERIFY(!m_journal->append(closing(id)));
    }
}

void tst_PaymentJournal::lineThatCannotBeKeptIsSaid()
{
    // A new journal is the owner's alone.
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("first"))));
    QCOMPARE(QFileInfo(m_journal->path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());
    // A full disk: the line is not kept, and the caller is told.
    std::optional<QString> failure;
    {
        const FailingDisk full;
        failure = m_journal->append(acceptance(QStringLiteral("second")));
    }
    QVERIFY(failure.has_value());
    QCOMPARE(idsOf(m_journal->entries()), QStringList{"first"});
    // The next line starts on a line of its own, whatever was cut short.
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("third"))));
    QCOMPARE(idsOf(m_journal->entries()), (QStringList{"first", "third"}));
}

void tst_PaymentJournal::checkpointSkipsWhatIsClosed()
{
    writeJournalWithOnePending();
    QVERIFY(QFileInfo(m_journal->path()).size() > 1024 * 1024);
    const auto first = m_journal->scanPending();
    QVERIFY(first);
    QCOMPARE(idsOf(first->entries), QStringList{"waiting"});
    QVERIFY(first->unreadableLines.isEmpty());

    // The checkpoint stands at the journal's end and carries the pending
    // acceptance: what lies before it is not read again, the acceptance's
    // own line included. A line spoilt before it now goes unnoticed, which
    // shows it was not read.
    const auto checkpoint = JournalCheckpoint::read(m_journal->checkpointPath(), m_journal->path());
    QVERIFY(checkpoint);
    QCOMPARE(checkpoint->offset, QFileInfo(m_journal->path()).size());
    QCOMPARE(checkpoint->open.size(), 1);
    QByteArray bytes = contentsOf(m_journal->path());
    for (const qsizetype spoilt : {bytes.indexOf('\n', m_pendingOffset / 2) + 1, m_pendingOffset + 2})
        bytes.replace(spoilt, 10, "##########");
    overwrite(m_journal->path(), bytes);
    QCOMPARE(m_journal->read().unreadableLines.size(), 2);
    const auto quick = m_journal->pendingIfQuick();
    QVERIFY(quick);
    QCOMPARE(idsOf(quick->entries), QStringList{"waiting"});
    QVERIFY(quick->unreadableLines.isEmpty());

    // Once it is recorded, the checkpoint moves to the end, and the guard and
    // a refresh find nothing pending without reading the journal again.
    QVERIFY(!m_journal->append(closing(QStringLiteral("waiting"))));
    QVERIFY(m_journal->pendingIfQuick()->entries.isEmpty());
    QCOMPARE(JournalCheckpoint::read(m_journal->checkpointPath(), m_journal->path())->offset,
             QFileInfo(m_journal->path()).size());

    // A later acceptance is found from there.
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("later"))));
    QCOMPARE(idsOf(m_journal->pendingIfQuick()->entries), QStringList{"later"});
}

void tst_PaymentJournal::wrongCheckpointIsRebuilt_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a checkpoint") << "garbage";
    QTest::newRow("past the end") << "past the end";
    QTest::newRow("inside a line") << "inside a line";
    QTest::newRow("an open acceptance without its line") << "open spoilt";
    QTest::newRow("the journal replaced by another") << "replaced";
    QTest::newRow("the journal cut and written on") << "cut";
}

void tst_PaymentJournal::wrongCheckpointIsRebuilt()
{
    QFETCH(QString, fault);
    writeJournalWithOnePending();
    QVERIFY(m_journal->scanPending());
    const QString checkpointPath = m_journal->checkpointPath();
    QJsonObject stored = QJsonDocument::fromJson(contentsOf(checkpointPath)).object();
    QStringList expected{"waiting"};
    if (fault == QLatin1String("missing")) {
        QVERIFY(QFile::remove(checkpointPath));
    } else if (fault == QLatin1String("garbage")) {
        overwrite(checkpointPath, "not json at all");
    } else if (fault == QLatin1String("past the end")) {
        stored.insert(QStringLiteral("offset"), QFileInfo(m_journal->path()).size() + 100);
        overwrite(checkpointPath, QJsonDocument(stored).toJson());
    } else if (fault == QLatin1String("inside a line")) {
        stored.insert(QStringLiteral("offset"), stored.value(QStringLiteral("offset")).toInteger() + 7);
        overwrite(checkpointPath, QJsonDocument(stored).toJson());
    } else if (fault == QLatin1String("open spoilt")) {
        stored.insert(QStringLiteral("open"), QJsonArray{QJsonObject{{"id", "waiting"}}});
        overwrite(checkpointPath, QJsonDocument(stored).toJson());
    } else if (fault == QLatin1String("replaced")) {
        // Another journal, with a pending acceptance early on.
        QByteArray bytes = contentsOf(m_journal->path());
        const QByteArray early = PaymentJournal::lineOf(acceptance(QStringLiteral("early")));
        bytes.replace(0, bytes.indexOf('\n') + 1, early);
        overwrite(m_journal->path(), bytes);
        expected.prepend(QStringLiteral("early"));
    } else {
        // Cut well before the pending line and written on: the checkpoint
        // points into new lines.
        QByteArray bytes = contentsOf(m_journal->path());
        bytes.truncate(bytes.lastIndexOf('\n', m_pendingOffset - 10000) + 1);
        for (int line = 0; line < 40; ++line)
            bytes += PaymentJournal::lineOf(closing(QStringLiteral("filler")));
        bytes += PaymentJournal::lineOf(acceptance(QStringLiteral("new")));
        overwrite(m_journal->path(), bytes);
        expected = QStringList{"new"};
    }
    // Too large to read at once on the window's thread without a checkpoint.
    QVERIFY(!m_journal->pendingIfQuick());
    const auto rebuilt = m_journal->scanPending();
    QVERIFY(rebuilt);
    QCOMPARE(idsOf(rebuilt->entries), expected);
    QVERIFY(rebuilt->unreadableLines.isEmpty());
    QCOMPARE(idsOf(m_journal->pending()), idsOf(rebuilt->entries));
    // The rebuilt checkpoint fits.
    QCOMPARE(idsOf(m_journal->pendingIfQuick()->entries), expected);
}

void tst_PaymentJournal::largeJournalWithoutCheckpointIsNotReadAtOnce()
{
    writeJournalWithOnePending();
    QVERIFY(!QFile::exists(m_journal->checkpointPath()));
    QVERIFY(!m_journal->pendingIfQuick());
    const auto retried = AcceptedPayments::retryPending(*m_journal, {}, QDateTime(kToday, QTime(13, 0)));
    QVERIFY(retried.notLookedAt);
    QVERIFY(retried.stillPending.isEmpty());
    // Nothing was tried: no line was written.
    QCOMPARE(QFileInfo(m_journal->path()).size(),
             m_pendingOffset + contentsOf(m_journal->path()).mid(m_pendingOffset).size());

    // The guard does not send meanwhile; it says why.
    SelectedOrder order;
    order.source = Source::SalesManager;
    order.key = QStringLiteral("SFwaiting");
    const PaymentGuard::Check check = PaymentGuard::check(order, {}, *m_journal, QStringLiteral("NOK"));
    QVERIFY(!check.maySend());
    QVERIFY2(check.refusal->english().startsWith(
                 QStringLiteral("VAZ Pay is still looking through its payment journal")),
             qPrintable(check.refusal->english()));

    // Once looked through in the background, the guard knows the acceptance.
    QVERIFY(m_journal->scanPending());
    QVERIFY(
        PaymentGuard::check(order, {}, *m_journal, QStringLiteral("NOK"))
            .refusal->english()
            .startsWith(QStringLiteral("The gateway has accepted the payment request of order SFwaiting")));
}

void tst_PaymentJournal::unreadableLinesKeepTheirNumbers()
{
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("one"))));
    QVERIFY(!m_journal->append(closing(QStringLiteral("one"))));
    {
        // A line cut short by a crash.
        QFile file(m_journal->path());
        QVERIFY(file.open(QIODevice::Append));
        file.write("{\"id\":\"two\",\"outc");
    }
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("three"))));
    QVERIFY(!m_journal->append(closing(QStringLiteral("three"))));
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("four"))));

    const auto first = m_journal->scanPending();
    QCOMPARE(first->unreadableLines, QList<int>{3});
    QCOMPARE(idsOf(first->entries), QStringList{"four"});
    QCOMPARE(m_journal->read().unreadableLines, QList<int>{3});
    // Past the checkpoint the number is still told, and new lines count on.
    QVERIFY(!m_journal->append(closing(QStringLiteral("four"))));
    {
        QFile file(m_journal->path());
        QVERIFY(file.open(QIODevice::Append));
        file.write("garbage\n");
    }
    const auto later = m_journal->pendingIfQuick();
    QVERIFY(later);
    QCOMPARE(later->unreadableLines, (QList<int>{3, 8}));
    QVERIFY(later->entries.isEmpty());
    QCOMPARE(m_journal->pendingIfQuick()->unreadableLines, (QList<int>{3, 8}));
}

void tst_PaymentJournal::journalsOfEarlierVersionsStillOpen()
{
    // A line as written before the journal kept what the request asked.
    overwrite(m_journal->path(),
              "{\"context\":2,\"database\":\"/srv/sm.mdb\",\"detail\":\"\",\"id\":\"old\",\"node\":1,"
              "\"outcome\":\"authorised\",\"provider\":\"Cardia\",\"reference\":\"SF100001\","
              "\"time\":\"2024-03-01T10:00:00\",\"before\":{\"note\":\"ab\",\"status\":\"2\"}}\n");
    const auto entries = m_journal->entries();
    QCOMPARE(entries.size(), 1);
    const PaymentJournal::Entry& entry = entries.first();
    QCOMPARE(entry.reference, QStringLiteral("SF100001"));
    QCOMPARE(entry.outcome, PaymentJournal::Outcome::Authorised);
    QCOMPARE(entry.request.customer, QString());
    QCOMPARE(entry.request.amount, std::nullopt);
    QVERIFY(!entry.sent);
    QCOMPARE(idsOf(m_journal->pending()), QStringList{"old"});
}

namespace {

// Where the look on another thread of this process stands in the journal:
// the offset of its open file, as the system keeps it; nullopt while the
// journal is not open.
std::optional<qint64> readingOffset(const QString& journalPath)
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& descriptor :
         descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (descriptor.symLinkTarget() != journalPath)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + descriptor.fileName());
        if (!info.open(QIODevice::ReadOnly))
            continue;
        const QByteArray position = info.readLine();
        if (position.startsWith("pos:"))
            return position.mid(4).trimmed().toLongLong();
    }
    return std::nullopt;
}

} // namespace

void tst_PaymentJournal::stoppedLookEnds()
{
    writeJournalWithOnePending();
    // Stopped before it starts.
    std::stop_source early;
    early.request_stop();
    QVERIFY(!m_journal->scanPending(early.get_token()));
    QVERIFY(!QFile::exists(m_journal->checkpointPath()));

    // Stopped while it reads: it gives up where it is, and leaves no
    // checkpoint of a look half done.
    const qint64 size = QFileInfo(m_journal->path()).size();
    std::stop_source stop;
    std::optional<PaymentJournal::Pending> result;
    std::atomic_bool ended = false;
    std::thread look([&] {
        result = m_journal->scanPending(stop.get_token());
        ended = true;
    });
    std::optional<qint64> seen;
    while (!ended && !(seen && *seen > 0))
        seen = readingOffset(m_journal->path());
    stop.request_stop();
    look.join();
    QVERIFY2(seen && *seen > 0 && *seen < size, "the look ended before it was seen reading");
    QVERIFY(!result);
    QVERIFY(!QFile::exists(m_journal->checkpointPath()));
}

void tst_PaymentJournal::acceptanceThatCannotBeRecordedHoldsNothingBack()
{
    // The order's database was moved since: its acceptance can never be
    // recorded, and years of journal follow it.
    PaymentJournal::Entry stranded = acceptance(QStringLiteral("stranded"));
    stranded.databasePath = m_dir->filePath(QStringLiteral("moved away/sm.mdb"));
    QVERIFY(!m_journal->append(stranded));
    const QString years = m_dir->filePath(QStringLiteral("years.journal"));
    QCOMPARE(JournalFixture::write(years, {3000, 100}, kToday, m_dir->path()), QString());
    {
        QFile journal(m_journal->path());
        QVERIFY(journal.open(QIODevice::Append));
        journal.write(contentsOf(years));
    }

    // The start looks it through and finds it.
    QCOMPARE(idsOf(m_journal->scanPending()->entries), QStringList{"stranded"});
    // The checkpoint moves on past it, carrying it, so that no look reads
    // the years after it again.
    const auto checkpoint = JournalCheckpoint::read(m_journal->checkpointPath(), m_journal->path());
    QVERIFY(checkpoint);
    QCOMPARE(checkpoint->offset, QFileInfo(m_journal->path()).size());
    QCOMPARE(checkpoint->open.size(), 1);
    QCOMPARE(checkpoint->open.first().line + '\n', PaymentJournal::lineOf(stranded));

    const QDateTime later(kToday, QTime(13, 0));
    const auto journalSize = [this] { return QFileInfo(m_journal->path()).size(); };
    // Each refresh tries it; the first failure is kept, the same one again
    // adds nothing.
    auto retried = AcceptedPayments::retryPending(*m_journal, {}, later);
    QCOMPARE(retried.stillPending, QStringList{"SFstranded"});
    const qint64 afterFirst = journalSize();
    QCOMPARE(m_journal->entries().last().outcome, PaymentJournal::Outcome::RecordingFailed);
    for (int refresh = 0; refresh < 3; ++refresh) {
        retried = AcceptedPayments::retryPending(*m_journal, {}, later.addSecs(60 * refresh));
        QCOMPARE(retried.stillPending, QStringList{"SFstranded"});
        QCOMPARE(journalSize(), afterFirst);
    }
    // The guard still refuses to charge it twice.
    SelectedOrder order;
    order.source = Source::SalesManager;
    order.key = QStringLiteral("SFstranded");
    QVERIFY(PaymentGuard::check(order, {}, *m_journal, QStringLiteral("NOK"))
                .refusal->english()
                .startsWith(QStringLiteral("The gateway has accepted the payment request of order")));

    // Settled by hand, with the merchant's reason and the time.
    const QDateTime settledAt(kToday, QTime(14, 30));
    QCOMPARE(AcceptedPayments::settleByHand(*m_journal, m_journal->pendingIfQuick()->entries.first(),
                                            QStringLiteral("  order deleted\nin the back office "),
                                            settledAt),
             std::nullopt);
    const PaymentJournal::Entry settled = m_journal->entries().last();
    QCOMPARE(settled.outcome, PaymentJournal::Outcome::Settled);
    QCOMPARE(settled.id, QStringLiteral("stranded"));
    QCOMPARE(settled.time, settledAt);
    QCOMPARE(settled.detail, QStringLiteral("settled by hand: order deleted in the back office"));
    // Neither refused nor warned of again, nor tried.
    QVERIFY(m_journal->pendingIfQuick()->entries.isEmpty());
    const auto refusal = PaymentGuard::check(order, {}, *m_journal, QStringLiteral("NOK")).refusal;
    QVERIFY(!refusal || !refusal->english().startsWith(QStringLiteral("The gateway has accepted")));
    retried = AcceptedPayments::retryPending(*m_journal, {}, later);
    QVERIFY(!AcceptedPayments::retryMessage(retried, {}));
    QVERIFY(JournalCheckpoint::read(m_journal->checkpointPath(), m_journal->path())->open.isEmpty());
}

void tst_PaymentJournal::windowsThreadReadsLittlePastTheCheckpoint()
{
    QVERIFY(!m_journal->append(acceptance(QStringLiteral("before"))));
    QVERIFY(m_journal->pendingIfQuick());
    QVERIFY(QFile::exists(m_journal->checkpointPath()));
    // Months of lines written past a checkpoint that still fits (another
    // copy of the program that never looked, say).
    const QString months = m_dir->filePath(QStringLiteral("months.journal"));
    QCOMPARE(JournalFixture::write(months, {3000, 100}, kToday, m_dir->path()), QString());
    {
        QFile journal(m_journal->path());
        QVERIFY(journal.open(QIODevice::Append));
        journal.write(contentsOf(months));
    }
    QVERIFY(JournalCheckpoint::read(m_journal->checkpointPath(), m_journal->path()));
    QVERIFY(!m_journal->pendingIfQuick());
    QVERIFY(AcceptedPayments::retryPending(*m_journal, {}, QDateTime(kToday, QTime(13, 0))).notLookedAt);
    // The look in the background reads it, and the window's thread may look
    // again.
    QCOMPARE(idsOf(m_journal->scanPending()->entries), QStringList{"before"});
    QCOMPARE(idsOf(m_journal->pendingIfQuick()->entries), QStringList{"before"});
}

QTEST_GUILESS_MAIN(tst_PaymentJournal)
#include "tst_paymentjournal.moc"
