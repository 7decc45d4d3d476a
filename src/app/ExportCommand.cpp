/*
 * Runs one of three exports without a window and turns the outcome into an exit code.
 * runRequestedExport scans the raw arguments, creates the application object, parses the options
 * and sets the window language and the CSV separator, then dispatches. exportOrders checks its
 * four arguments, the program folder and the target, locates the source's database, reads the
 * statement and writes it. The payment export and the closing share fromJournal for the same
 * checks and for choosing where payments are read, and differ only in the write lambda they pass.
 * Every failure ends in fail, which prints the reason on standard error.
 */
#include "app/ExportCommand.h"

#include "app/CommandLine.h"
#include "app/WindowLanguage.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/UserdefFile.h"
#include "data/SettingsDatabase.h"
#include "history/ClosingPdf.h"
#include "history/PaymentExport.h"
#include "payment/ShopPayments.h"
#include "sources/ExportTarget.h"
#include "sources/OperateSource.h"
#include "sources/OrderExport.h"
#include "sources/SourceProgram.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int kFailed = 1;
constexpr int kWrongUse = 2;
// Written whole, but the payment journal has lines out of time order.
constexpr int kOutOfTimeOrder = 3;
constexpr int kShowAll = 0;

// Prints the reason with the program's prefix and hands back code, so each check can return
// fail(...) directly.
int fail(int code, const QString& reason)
{
    std::fprintf(stderr, "vazpay: %s\n", qPrintable(reason));
    return code;
}

std::optional<QDate> dateOf(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length test rejects any text Qt still reads as a date but that is not exactly the ten
    // characters of YYYY-MM-DD.
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

// FROM and TO as given, FROM not after TO.
std::optional<OrderListQueries::Period> periodOf(const QString& fromText, const QString& toText)
{
    const auto from = dateOf(fromText);
    const auto to = dateOf(toText);
    // FROM equal to TO is accepted, giving a single day.
    if (!from || !to || *from > *to)
        return std::nullopt;
    return OrderListQueries::Period{*from, *to};
}

QString wrongPeriod()
{
    return QCoreApplication::translate("ExportCommand",
                                       "FROM and TO are dates as YYYY-MM-DD, FROM not after TO");
}

// Where the source's database lies and what it is opened with.
std::optional<QString> fill(OrderExport::Request& request, const ProgramFolder& folder,
                            const AppSettings& settings)
{
    // Returns a translated reason text, or nullopt once request holds the password, database file
    // and, for the own register, the provider names.
    request.password = SourceProgram::databasePassword(request.source, settings);
    const auto database =
        SettingsDatabase::open(folder.settingsDatabase(), settings.settingsDatabasePassword());
    if (!database)
        return database.error();
    if (request.source == Source::OwnRegister)
        request.providerNames = database->providerNames();
    // The own register's file comes from the program settings; every other source is located
    // through the settings database.
    request.databaseFile = request.source == Source::OwnRegister
                               ? settings.ownRegister(folder.orderDatabase())
                               : SourceProgram::locatedDatabase(request.source, *database, folder);
    // An empty path means the source was never located, so nothing is read.
    if (request.databaseFile.isEmpty())
        return QCoreApplication::translate("ExportCommand",
                                           "%1 is not set up: its database has not been located")
            .arg(SourceProgram::name(request.source));
    return std::nullopt;
}

// Why the export may not write to target: it would replace a file of the
// program or a database.
QString targetRefusal(const QString& target, const ProgramFolder& folder, const AppSettings& settings,
                      ExportTarget::Kind kind = ExportTarget::Kind::Csv)
{
    const auto database =
        SettingsDatabase::open(folder.settingsDatabase(), settings.settingsDatabasePassword());
    // A settings database that fails to open still lets the target be checked, with no database to
    // compare against.
    const auto refused = ExportTarget::refusal(target, folder, database ? &*database : nullptr, kind);
    // An empty text means the target is allowed; callers test isEmpty.
    return refused ? refused->shown() : QString();
}

// Why folder cannot be exported from: it is no program folder (a mistyped
// --home, say), which would otherwise give an empty list.
std::optional<QString> folderRefusal(const ProgramFolder& folder)
{
    // Only the presence of the settings database file is checked.
    if (QFileInfo::exists(folder.settingsDatabase()))
        return std::nullopt;
    return QCoreApplication::translate("ExportCommand", "%1 is no VAZ Pay program folder: it holds no %2")
        .arg(QDir::toNativeSeparators(folder.root()), QFileInfo(folder.settingsDatabase()).fileName());
}

int exportOrders(const QStringList& arguments, const ProgramFolder& folder, CsvSeparator separator)
{
    if (arguments.size() != 4)
        return fail(kWrongUse, QCoreApplication::translate("ExportCommand",
                                                           "--export-orders takes SOURCE FROM TO FILE"));
    bool isNumber = false;
    // A non-number such as "x" fails the toInt check, and a number with no source, such as 7,
    // fails sourceNumbered. Both get the same message.
    const auto source = sourceNumbered(arguments.at(0).toInt(&isNumber));
    if (!isNumber || !source)
        return fail(kWrongUse,
                    QCoreApplication::translate("ExportCommand", "SOURCE is a number from 1 to 4, not '%1'")
                        .arg(arguments.at(0)));
    const auto period = periodOf(arguments.at(1), arguments.at(2));
    if (!period)
        return fail(kWrongUse, wrongPeriod());
    // The wrong-use checks come first, so a bad command line gets code 2 even when the folder is
    // also wrong.
    if (const auto refused = folderRefusal(folder))
        return fail(kFailed, *refused);

    const AppSettings settings(folder.settingsFile());
    // The target is refused before any database is read, so a refused file is left untouched.
    if (const QString refused = targetRefusal(arguments.at(3), folder, settings); !refused.isEmpty())
        return fail(kFailed, QCoreApplication::translate("ExportCommand", "%1 was not written: %2")
                                 .arg(arguments.at(3), refused));
    OrderExport::Request request;
    request.source = *source;
    request.separator = separator;
    if (const auto failure = fill(request, folder, settings))
        return fail(kFailed, *failure);
    // The reservation lists are read in the main window's currency.
    const auto statement = OperateSource::statement(*source, *period, kShowAll, request.databaseFile,
                                                    UserdefFile::read(folder.userdefFile()).txtCurrISO,
                                                    OrderListQueries::Counting::OncePerOrder);
    // No statement means the located file does not have a layout OperateSource reads.
    if (!statement)
        return fail(kFailed, QCoreApplication::translate("ExportCommand",
                                                         "'%1' is no reservation database that VAZ Pay knows")
                                 .arg(request.databaseFile));
    if (const auto written = OrderExport::write(request, *statement, arguments.at(3)); !written)
        return fail(kFailed, QCoreApplication::translate("ExportCommand", "%1 was not written: %2")
                                 .arg(arguments.at(3), written.error()));
    return 0;
}

// Where the payments are read: the shop's shared record when the desks share
// a register on a server (every desk's, or the desk named), this desk's
// journal otherwise or when it is the desk named.
std::optional<ConversationSource> sourceOf(const ProgramFolder& folder, const AppSettings& settings,
                                           const QString& desk)
{
    const ShopPayments shop(settings.ownRegister(folder.orderDatabase()), settings.deskName(),
                            folder.paymentJournal());
    // Without a shared register, only an empty --desk or this desk's own name can be served. Any
    // other name gives nullopt, which fromJournal reports as wrong use.
    if (!shop.isShared())
        return desk.isEmpty() || desk == shop.desk()
                   ? std::optional(ConversationSource{folder.paymentJournal(), {}, {}, {}})
                   : std::nullopt;
    // With a shared register, naming this desk reads only its journal. Any other value, including
    // an empty one, also sets shopRegister and desk to that value. For example, with this desk
    // "A", an empty --desk reads the shared record of every desk.
    ConversationSource source{folder.paymentJournal(), {}, {}, shop.desk()};
    if (desk != shop.desk()) {
        source.shopRegister = settings.ownRegister(folder.orderDatabase());
        source.desk = desk;
    }
    return source;
}

// A run that writes a file of payments, FROM TO FILE: the arguments, the
// folder and the file checked, then write(source, filter, target, settings)
// gives the DbResult of what it wrote.
template <typename Write>
int fromJournal(const QString& option, const QStringList& arguments, const ProgramFolder& folder,
                const QString& desk, ExportTarget::Kind kind, Write write)
{
    if (arguments.size() != 3)
        return fail(kWrongUse,
                    QCoreApplication::translate("ExportCommand", "%1 takes FROM TO FILE").arg(option));
    const auto period = periodOf(arguments.at(0), arguments.at(1));
    if (!period)
        return fail(kWrongUse, wrongPeriod());
    if (const auto refused = folderRefusal(folder))
        return fail(kFailed, *refused);
    const QString& target = arguments.at(2);
    const AppSettings settings(folder.settingsFile());
    // kind lets ExportTarget judge the target as a CSV or a PDF file.
    if (const QString refused = targetRefusal(target, folder, settings, kind); !refused.isEmpty())
        return fail(
            kFailed,
            QCoreApplication::translate("ExportCommand", "%1 was not written: %2").arg(target, refused));
    // simplified trims and collapses spaces, so " A " matches desk "A".
    const auto source = sourceOf(folder, settings, desk.simplified());
    if (!source)
        return fail(kWrongUse,
                    QCoreApplication::translate(
                        "ExportCommand", "--desk names another desk, but the desks share no register on a "
                                         "server: this desk has only its own payments"));
    // Only the period is set; the filter's other three fields stay empty.
    const auto written =
        write(*source, PaymentFilter{period->start, period->end, {}, {}, {}}, target, settings);
    if (!written)
        return fail(kFailed, QCoreApplication::translate("ExportCommand", "%1 was not written: %2")
                                 .arg(target, written.error()));
    // The file is already written, so code 3 reports a warning rather than a failure.
    if (written->outOfTimeOrder)
        return fail(kOutOfTimeOrder,
                    QCoreApplication::translate(
                        "ExportCommand",
                        "%1 was written whole, but some lines of the payment journal are out of "
                        "time order (the computer's clock was wrong when they were written). The "
                        "whole journal was read; please check the payments by their times.")
                        .arg(target));
    return 0;
}

int exportPayments(const QStringList& arguments, const ProgramFolder& folder, const QString& desk,
                   CsvSeparator separator)
{
    return fromJournal(
        QStringLiteral("--export-payments"), arguments, folder, desk, ExportTarget::Kind::Csv,
        [separator](const ConversationSource& source, const PaymentFilter& filter, const QString& target,
                    const AppSettings&) { return PaymentExport::write(source, filter, target, separator); });
}

int writeClosing(const QStringList& arguments, const ProgramFolder& folder, const QString& desk)
{
    return fromJournal(QStringLiteral("--closing"), arguments, folder, desk, ExportTarget::Kind::Pdf,
                       [&folder](const ConversationSource& source, const PaymentFilter& filter,
                                 const QString& target, const AppSettings& settings) {
                           // The configuration is read anew and the current time taken at each
                           // call, when the closing is written.
                           return ClosingPdf::write(source, filter, UserdefFile::read(folder.userdefFile()),
                                                    QDateTime::currentDateTime(), target);
                       });
}

std::optional<CsvSeparator> separatorNamed(const QString& name)
{
    // Only these exact, case-sensitive names are accepted; anything else gives nullopt and exit
    // code 2.
    if (name == QLatin1String("comma"))
        return CsvSeparator::Comma;
    if (name == QLatin1String("semicolon"))
        return CsvSeparator::Semicolon;
    return std::nullopt;
}

} // namespace

std::optional<int> runRequestedExport(int& argc, char* argv[])
{
    bool orders = false;
    bool payments = false;
    bool closing = false;
    // argv is scanned before any application object exists, because --closing decides which kind
    // is created. An option seen anywhere in the arguments counts.
    for (int i = 1; i < argc; ++i) {
        orders = orders || qstrcmp(argv[i], "--export-orders") == 0;
        payments = payments || qstrcmp(argv[i], "--export-payments") == 0;
        closing = closing || qstrcmp(argv[i], "--closing") == 0;
    }
    // nullopt tells the caller no export was asked for.
    if (!orders && !payments && !closing)
        return std::nullopt;
    // The closing's pages need the fonts of a window system, though no
    // window is shown: the one that needs no display serves a script or a
    // timer as well as a terminal.
    if (closing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the closing needs the GUI application; the other exports run on a core application.
    const std::unique_ptr<QCoreApplication> application =
        closing ? std::make_unique<QGuiApplication>(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCommandLineParser parser;
    CommandLine::describe(parser);
    // Unknown options or missing option values give exit code 2 with the parser's own text.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(kWrongUse, parser.errorText());
    // Two export options at once are refused only after parsing, so the parser's errors are
    // reported first.
    if (int(orders) + int(payments) + int(closing) > 1)
        return fail(kWrongUse, QCoreApplication::translate(
                                   "ExportCommand",
                                   "--export-orders, --export-payments and --closing are separate runs"));
    const ProgramFolder folder(ProgramFolder::rootFor(parser.value(QStringLiteral("home"))));
    // Headings, words and messages in the language of the program's windows;
    // without a choice, the separator a spreadsheet in that language reads.
    const WindowLanguage::Choice language = WindowLanguage::chosen(AppSettings(folder.settingsFile()));
    WindowLanguage::use(language);
    // An explicit --separator wins. Without one, Norwegian Bokmål windows get semicolons and every
    // other language gets commas.
    const auto separator =
        parser.isSet(QStringLiteral("separator"))
            ? separatorNamed(parser.value(QStringLiteral("separator")))
            : std::optional(language == WindowLanguage::Choice::NorwegianBokmal ? CsvSeparator::Semicolon
                                                                                : CsvSeparator::Comma);
    if (!separator)
        return fail(kWrongUse,
                    QCoreApplication::translate("ExportCommand", "--separator is 'comma' or 'semicolon'"));
    const QString desk = parser.value(QStringLiteral("desk"));
    // Orders are read per source, not per desk, so --desk is refused with --export-orders.
    if (!desk.isEmpty() && orders)
        return fail(kWrongUse, QCoreApplication::translate(
                                   "ExportCommand", "--desk goes with --export-payments or --closing"));
    if (closing)
        return writeClosing(parser.positionalArguments(), folder, desk);
    // Exactly one option is set by now, so anything that is not orders is the payment export.
    return orders ? exportOrders(parser.positionalArguments(), folder, *separator)
                  : exportPayments(parser.positionalArguments(), folder, desk, *separator);
}
