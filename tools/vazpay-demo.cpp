#include "DemoProgramFolder.h"
#include "JournalFixture.h"

#include "core/ProgramFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTextStream>

// Prepares the demo program folder named on the command line: the system's
// own files, a configured company, the source programs' databases with
// orders of the last weeks, and a payment history. What exists is kept.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vazpay-demo"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a VAZ Pay program folder with a configured company, a filled bill register and "
        "the databases of the three source programs. What exists in it is kept."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The program folder to write."));
    parser.process(app);

    QTextStream err(stderr);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1) {
        err << "Name one program folder to write.\n\n" << parser.helpText();
        return 2;
    }
    const ProgramFolder folder(folders.first());
    QString failure = DemoProgramFolder::prepare(folder, 2026, QDate::currentDate());
    // A payment history of the last weeks, for the Payments window.
    if (failure.isEmpty() && !QFile::exists(folder.paymentJournal()))
        failure = JournalFixture::write(folder.paymentJournal(), {1200, 30}, QDate::currentDate().addDays(-1),
                                        folder.path(QStringLiteral("sources")));
    if (!failure.isEmpty()) {
        err << "The demo folder could not be prepared: " << failure << '\n';
        return 1;
    }
    return 0;
}
