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
//   vazpay-crash-child store-bills FOLDER COUNT
//       stores COUNT bills in the own register of the program folder FOLDER
//       (its file, or the server its vazpay.ini names), saying each number
//       on a line as it is stored; the test may kill it at any moment;
//   vazpay-crash-child restart FOLDER SHOPFOLDER
//       runs the program on FOLDER, lists the shop's orders and saves
//       SHOPFOLDER as the shop's folder in the settings window, which restarts
//       the program; the copy started in its place writes FOLDER/restarted:
//       whether it got the lock, its VAZPAY_HOME and its arguments.

#include "RecordingDesktop.h"
#include "ScriptedPrompt.h"
#include "WidgetDriver.h"

#include "app/FirstStart.h"
#include "app/PayProc_index.h"
#include "app/ProgramFolderLock.h"
#include "app/Startup.h"
#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "data/OwnRegister.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "payment/AcceptedPayments.h"
#include "platform/Processes.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <csignal>
#include <cstdio>
#include <memory>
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
    const OutcomeRecording::PaidOrder order{*contextNumbered(arguments.at(3).toInt()), arguments.at(4),
                                            arguments.at(2), arguments.at(5), QStringLiteral("Cardia")};
    const auto before = OutcomeRecording::snapshot(order);
    if (!before)
        return 3;
    AcceptedPayments::record(JournalThatDiesBeforeRecorded(arguments.at(1)), QStringLiteral("crashed"), order,
                             *before, 1, QDateTime::fromString(arguments.at(6), Qt::ISODate));
    return 4; // not reached
}

// The first run lists the shop's orders, then saves the shop's folder in the
// modal settings window, which asks for a restart there and then.
int runAndRestartFromTheSettingsWindow(const ProgramFolder& folder, const QString& shopFolder)
{
    const AppSettings settings(folder.settingsFile());
    const SystemClock clock;
    ScriptedPrompt prompt;
    RecordingDesktop desktop;
    SystemProcesses processes;
    return runOnProgramFolder(folder, prompt, processes, [&] {
        const AppContext context{folder, settings, prompt, clock, desktop, processes};
        const auto mainWindow = startMainWindow(context);
        ModalHandler settingsWindow("GlobaleSettings", [&](QWidget& window) {
            click(window, "cmdSourceNext");
            click(window, "cmdSetupSource");
            auto* tree = child<QTreeView>(window, "Dir1");
            const QModelIndex shop = qobject_cast<QFileSystemModel*>(tree->model())->index(shopFolder);
            tree->scrollTo(shop);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(shop).center());
            click(window, "cmdSaveBase");
        });
        QTimer::singleShot(0, mainWindow.get(), [&mainWindow] {
            click(*mainWindow, "cmdGetOperate");
            auto* orders = mainWindow->findChild<OperatePayment*>(QStringLiteral("OperatePayment_2"));
            if (!orders || !QTest::qWaitFor([orders] { return !orders->list().isLoading(); }, 20000)) {
                QCoreApplication::exit(3);
                return;
            }
            orders->close();
            click(*mainWindow, "cmdGlobalSet");
        });
        return QApplication::exec();
    });
}

// The copy started in the first run's place reports whether it got the
// folder's lock, its VAZPAY_HOME and its arguments.
int reportRestart(const ProgramFolder& folder)
{
    ScriptedPrompt prompt;
    SystemProcesses processes;
    QString lock = QStringLiteral("refused");
    runOnProgramFolder(folder, prompt, processes, [&lock] {
        lock = QStringLiteral("held");
        return 0;
    });
    QFile report(folder.path(QStringLiteral("restarted")));
    if (!report.open(QIODevice::WriteOnly))
        return 1;
    report.write(
        QStringLiteral("lock=%1\nhome=%2\narguments=%3\n")
            .arg(lock, qEnvironmentVariable("VAZPAY_HOME"), QCoreApplication::arguments().mid(1).join(u' '))
            .toUtf8());
    return 0;
}

int restart(const QString& root, const QString& shopFolder)
{
    const ProgramFolder folder(root);
    QFile firstRun(folder.path(QStringLiteral("restart-asked")));
    if (firstRun.exists())
        return reportRestart(folder);
    if (!firstRun.open(QIODevice::WriteOnly))
        return 1;
    firstRun.close();
    return runAndRestartFromTheSettingsWindow(folder, shopFolder);
}

} // namespace

int storeBills(const QString& folderPath, int count)
{
    const ProgramFolder folder(folderPath);
    const auto bills = OwnRegister::open(AppSettings(folder.settingsFile()).ownRegister(folder.orderDatabase()));
    if (!bills) {
        std::fprintf(stderr, "%s\n", qPrintable(bills.error()));
        return 1;
    }
    OwnRegister::Bill bill;
    bill.date = QDateTime(QDate(2026, 12, 13), QTime(12, 0));
    bill.customerId = 1;
    bill.currencyIso = QStringLiteral("NOK");
    bill.amount = Money::fromCents(12345);
    bill.providerId = 1;
    bill.hiddenComment = QStringLiteral("stored by a desk of its own");
    for (int made = 0; made < count; ++made) {
        // A lock the other desk held too long is tried again, as the merchant would.
        auto stored = bills->storeBill(bill, 0);
        for (int retry = 0; !stored && stored.isLocked() && retry < 50; ++retry)
            stored = bills->storeBill(bill, 0);
        if (!stored) {
            std::fprintf(stderr, "%s\n", qPrintable(stored.error()));
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(*stored));
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char* argv[])
{
    // The restart runs the program's windows; the other steps need no display.
    const bool windows = argc > 1 && qstrcmp(argv[1], "restart") == 0;
    const std::unique_ptr<QCoreApplication> app =
        windows ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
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
    if (arguments.size() == 3 && arguments.first() == QLatin1String("store-bills"))
        return storeBills(arguments.at(1), arguments.at(2).toInt());
    if (arguments.size() == 3 && arguments.first() == QLatin1String("restart"))
        return restart(arguments.at(1), arguments.at(2));
    return 2;
}
