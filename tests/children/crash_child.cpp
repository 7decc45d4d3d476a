// A program that does one real step of VAZ Pay and is stopped in the middle,
// for the tests that prove what a crash leaves behind.
//
//   vazpay-crash-child record JOURNAL DATABASE CONTEXT REFERENCE PASSWORD TIME
//       records an accepted payment and kills itself with SIGKILL after the
//       order's commit, before the journal says it was recorded;
//   vazpay-crash-child first-start FOLDER
//       prepares a program folder; the test kills it at any moment;
//   vazpay-crash-child hold-lock FOLDER
//       holds the program folder's lock, says "held" and waits to be killed;
//   vazpay-crash-child restart FOLDER
//       holding the program folder's lock, asks for a restart as the program
//       does; the copy started in its place writes FOLDER/restarted: whether
//       it got the lock, its VAZPAY_HOME and its arguments.

#include "payment/AcceptedPayments.h"
#include "platform/Processes.h"
#include "shell/FirstStart.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramFolderLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// Dies the moment the recording is about to be journalled as done.
class JournalThatDiesBeforeRecorded : public PaymentJournal {
public:
    using PaymentJournal::PaymentJournal;
    std::optional<QString> append(const Entry& entry) const override
    {
        if (entry.outcome == Outcome::Recorded)
            std::raise(SIGKILL);
        return PaymentJournal::append(entry);
    }
};

int record(const QStringList& arguments)
{
    const OutcomeRecording::PaidOrder order{arguments.at(3).toInt(), arguments.at(4), arguments.at(2),
                                            arguments.at(5), QStringLiteral("Cardia")};
    const auto before = OutcomeRecording::snapshot(order);
    if (!before)
        return 3;
    AcceptedPayments::record(JournalThatDiesBeforeRecorded(arguments.at(1)), QStringLiteral("crashed"), order,
                             *before, 1, QDateTime::fromString(arguments.at(6), Qt::ISODate));
    return 4; // not reached
}

int restart(const QString& folder)
{
    QFile firstRun(folder + QStringLiteral("/restart-asked"));
    if (!firstRun.exists()) {
        if (!firstRun.open(QIODevice::WriteOnly))
            return 1;
        firstRun.close();
        SystemProcesses processes;
        {
            const ProgramFolderLock lock{ProgramFolder(folder)};
            if (!lock.isHeld())
                return 1;
            QTimer::singleShot(0, [&processes] { processes.restart(); });
            QCoreApplication::exec();
        }
        processes.startAgainIfAsked();
        return 0;
    }
    const ProgramFolderLock lock{ProgramFolder(folder)};
    QFile report(folder + QStringLiteral("/restarted"));
    if (!report.open(QIODevice::WriteOnly))
        return 1;
    report.write(QStringLiteral("lock=%1\nhome=%2\narguments=%3\n")
                     .arg(lock.isHeld() ? "held" : "refused", qEnvironmentVariable("VAZPAY_HOME"),
                          QCoreApplication::arguments().mid(1).join(u' '))
                     .toUtf8());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 7 && arguments.first() == QLatin1String("record"))
        return record(arguments);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("first-start"))
        return FirstStart::prepare(ProgramFolder(arguments.at(1))).isEmpty() ? 0 : 1;
    if (arguments.size() == 2 && arguments.first() == QLatin1String("hold-lock")) {
        const ProgramFolderLock lock{ProgramFolder(arguments.at(1))};
        if (!lock.isHeld())
            return 1;
        std::puts("held");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::minutes(2));
        return 0;
    }
    if (arguments.size() == 2 && arguments.first() == QLatin1String("restart"))
        return restart(arguments.at(1));
    return 2;
}
