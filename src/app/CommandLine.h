#pragma once

#include <QString>

class QCoreApplication;

class QCommandLineParser;

// The program's command line: --help, --version, --home DIR, --verbose and
// the exports (see ExportCommand).
struct CommandLine {
    // The program folder named by --home; empty when not given.
    QString home;
    bool verbose = false;

    // Prints the help or the version and ends the run when asked for, before
    // anything needs a display.
    static void answerHelpAndVersion(int& argc, char* argv[]);
    // The options of this run; an unknown option is reported on the terminal
    // and ends the run.
    static CommandLine parse(const QCoreApplication& application);
    // Names the program and lists every option it takes.
    static void describe(QCommandLineParser& parser);
};

// Without --verbose the terminal stays quiet in normal use: the web engine's
// start-up report and the routine lines of its browser engine are left out;
// real warnings still show. Call before the web engine starts.
void quietRoutineOutput(bool verbose);
