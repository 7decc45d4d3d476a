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
//   vazpay-crash-child add-customers FOLDER COUNT
//       adds the customers "Kunde 0" to "Kunde COUNT-1" to the own register
//       of FOLDER, one by one, saying "added" or "existing" for each;
//   vazpay-crash-child pay-bill FOLDER GOFILE
//       opens the own register's operate window of FOLDER, says "ready" once
//       its list is read, and when GOFILE appears picks the first bill and
//       presses Process Payment; then says what the merchant was told, one
//       line each ("told: ..."), and how the payment's conversation ended;
//       says "at the gateway" while the card page shows;
//   vazpay-crash-child restart FOLDER SHOPFOLDER
//       runs the program on FOLDER, lists the shop's orders and saves
//       SHOPFOLDER as the shop's folder in the settings window, which restarts
//       the program; the copy started in its place writes FOLDER/restarted:
//       whether it got the lock, its VAZPAY_HOME and its arguments.

#include "RecordingDesktop.h"
#include "ScriptedPrompt.h"
#include "UnpaidBill.h"
#include "WidgetDriver.h"

#include "app/FirstStart.h"
#include "app/PayProc_index.h"
#include "app/ProgramFolderLock.h"
#include "app/Startup.h"
#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "customers/CustomerRecords.h"
#include "data/OwnRegister.h"
#include "orders/OperatePayment.h"
#include "orders/OrderListModel.h"
#include "payment/AcceptedPayments.h"
#include "payment/ProcessPayment.h"
#include "platform/Processes.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTableView>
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
    const auto bills =
        OwnRegister::open(AppSettings(folder.settingsFile()).ownRegister(folder.orderDatabase()));
    if (!bills) {
        std::fprintf(stderr, "%s\n", qPrintable(bills.error()));
        return 1;
    }
    OwnRegister::Bill bill =
        unpaidBill(QDateTime(QDate(2026, 12, 13), QTime(12, 0)), Money::fromCents(12345));
    bill.hiddenComment = QStringLiteral("stored by a desk of its own");
    for (int made = 0; made < count; ++made) {
        // Each bill begun anew; a lock the other desk held too long is tried
        // again, as the merchant would.
        bill.id = OwnRegister::newBillId();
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

// The register the program folder names: its file, or its server.
QString ownRegisterOf(const ProgramFolder& folder)
{
    return AppSettings(folder.settingsFile()).ownRegister(folder.orderDatabase());
}

int addCustomers(const QString& folderPath, int count)
{
    const ProgramFolder folder(folderPath);
    // The other desk may hold a file's lock as this one opens it.
    auto database = Database::open(ownRegisterOf(folder));
    for (int retry = 0; !database && database.isLocked() && retry < 50; ++retry)
        database = Database::open(ownRegisterOf(folder));
    if (!database) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 1;
    }
    for (int name = 0; name < count; ++name) {
        const QString customer = QStringLiteral("Kunde %1").arg(name);
        auto added = CustomerRecords::insertUnlessNamed(*database, customer, {});
        for (int retry = 0; !added && added.isLocked() && retry < 50; ++retry)
            added = CustomerRecords::insertUnlessNamed(*database, customer, {});
        if (!added) {
            std::fprintf(stderr, "%s\n", qPrintable(added.error()));
            return 1;
        }
        std::puts(added->existing ? "existing" : "added");
    }
    std::fflush(stdout);
    return 0;
}

int payBill(const QString& folderPath, const QString& go)
{
    const ProgramFolder folder(folderPath);
    const AppSettings settings(folder.settingsFile());
    const SystemClock clock;
    ScriptedPrompt prompt;
    RecordingDesktop desktop;
    SystemProcesses processes;
    const AppContext context{folder, settings, prompt, clock, desktop, processes};
    SharedState state;
    state.userdef = UserdefFile::read(folder.userdefFile());
    OperatePayment window(context, state, Source::OwnRegister);
    window.show();
    if (!window.load() || !QTest::qWaitFor([&window] { return !window.list().isLoading(); }, 30000))
        return 3;
    std::puts("ready");
    std::fflush(stdout);
    if (!QTest::qWaitFor([&go] { return QFile::exists(go); }, 60000))
        return 4;
    auto* grid = child<QTableView>(window, "dbgOrder");
    const QModelIndex first = grid->model()->index(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    // Says once when the card page shows, so that a test may stop the desk
    // there: the request has gone out, and the window waits for the answer.
    QTimer atTheGateway;
    QObject::connect(&atTheGateway, &QTimer::timeout, [&atTheGateway] {
        auto* payment = qobject_cast<ProcessPayment*>(QApplication::activeModalWidget());
        if (!payment)
            return;
        // A conversation that ended before the card page (the gateway's
        // probes unanswered on a loaded machine) closes its window, as the
        // merchant would.
        if (payment->outcome() && payment->locationName() != QLatin1String("Card payment")) {
            payment->reject();
            return;
        }
        if (payment->locationName() != QLatin1String("Card payment"))
            return;
        atTheGateway.stop();
        std::puts("at the gateway");
        std::fflush(stdout);
    });
    atTheGateway.start(50);
    // The payment window runs until the gateway has answered and it closes.
    click(window, "cmdProcess");
    for (const QString& told : prompt.texts())
        std::printf("told: %s\n", qPrintable(told));
    const auto conversations = PaymentJournal(folder.paymentJournal()).entries();
    std::printf("journal: %s\n", conversations.isEmpty()
                                     ? "nothing"
                                     : qPrintable(PaymentJournal::outcomeName(conversations.last().outcome)));
    std::fflush(stdout);
    return 0;
}

int main(int argc, char* argv[])
{
    // The restart and the payment run the program's windows; the other steps
    // need no display.
    const bool windows = argc > 1 && (qstrcmp(argv[1], "restart") == 0 || qstrcmp(argv[1], "pay-bill") == 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const std::unique_ptr<QCoreApplication> app =
        windows ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 7 && arguments.first() == QLatin1String("record"))
        return record(arguments);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("first-start"))
        return FirstStart::prepare(ProgramFolder(arguments.at(1))) ? 1 : 0;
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
    if (arguments.size() == 3 && arguments.first() == QLatin1String("add-customers"))
        return addCustomers(arguments.at(1), arguments.at(2).toInt());
    if (arguments.size() == 3 && arguments.first() == QLatin1String("pay-bill"))
        return payBill(arguments.at(1), arguments.at(2));
    if (arguments.size() == 3 && arguments.first() == QLatin1String("restart"))
        return restart(arguments.at(1), arguments.at(2));
    return 2;
}
