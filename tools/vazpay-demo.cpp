#include "DemoProgramFolder.h"

#include "shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

// Prepares the demo program folder named on the command line: the system's
// own files, a configured company, and the source programs' databases with
// orders of the last weeks. What exists is kept.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: vazpay-demo FOLDER\n";
        return 2;
    }
    const ProgramFolder folder(arguments.at(1));
    const QString failure = DemoProgramFolder::prepare(folder, 2026, QDate::currentDate());
    if (!failure.isEmpty()) {
        err << "The demo folder could not be prepared: " << failure << '\n';
        return 1;
    }
    return 0;
}
