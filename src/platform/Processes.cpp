/*
 * Implements the process helpers over Qt and Linux /proc. Commands are built by static helpers and
 * started detached with no input. Running processes are found by scanning numeric /proc entries
 * for their first command-line word, and asked to close with SIGTERM. Restarting is split in two:
 * restart() sets a flag and leaves the event loop, and startAgainIfAsked(), called after the loop
 * returns, starts one new copy.
 */
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

namespace {

// Windows programs begin with the letters "MZ".
bool isWindowsProgram(const QString& executable)
{
    QFile file(executable);
    // A file that cannot be read, or is shorter than two bytes, counts as no Windows program.
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file name the process was started as; a program run by the Windows
// compatibility runner shows its Windows path there.
QString executableName(const QString& processFolder)
{
    const QByteArray commandLine = readProcFile(processFolder + QStringLiteral("/cmdline"));
    // cmdline holds the arguments separated by NUL bytes; with no NUL, left(-1) keeps the whole
    // text.
    QString first = QString::fromLocal8Bit(commandLine.left(commandLine.indexOf('\0')));
    // Kernel threads have an empty cmdline, so their short name in comm is used instead.
    if (first.isEmpty())
        first = QString::fromLocal8Bit(readProcFile(processFolder + QStringLiteral("/comm"))).trimmed();
    // Both separators count, so a Windows path such as C:\Shop\POS.EXE yields pos.exe.
    const qsizetype lastSeparator = std::max(first.lastIndexOf(u'/'), first.lastIndexOf(u'\\'));
    return first.mid(lastSeparator + 1).toLower();
}

} // namespace

bool Processes::nameMatches(const QString& executableName, const QString& prefix)
{
    return executableName.toLower().startsWith(prefix.toLower());
}

Processes::Command Processes::commandFor(const QString& executable, const QString& windowsRunner)
{
    const QString folder = QFileInfo(executable).absolutePath();
    if (!windowsRunner.isEmpty() && isWindowsProgram(executable))
        return {windowsRunner, {executable}, folder};
    return {executable, {}, folder};
}

QString Processes::describe(const Command& command)
{
    QStringList words{command.program};
    words.append(command.arguments);
    for (QString& word : words) {
        if (word.contains(u' '))
            word = u'"' + word + u'"';
    }
    return QDir::toNativeSeparators(words.join(u' '));
}

Processes::Started SystemProcesses::start(const Command& command)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingFolder);
    // The started program reads nothing from this program's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 id = 0;
    if (!process.startDetached(&id))
        return {0, process.errorString()};
    return {id, {}};
}

QList<Processes::Running> SystemProcesses::runningNamed(const QString& namePrefix) const
{
    QList<Running> running;
    const QDir proc(QStringLiteral("/proc"));
    // Only numeric entries are process ids; other entries under /proc are skipped.
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 id = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString name = executableName(proc.filePath(entry));
        if (nameMatches(name, namePrefix))
            running.append({id, name});
    }
    return running;
}

// SIGTERM lets the program end on its own terms; the return value of kill is not checked.
void SystemProcesses::askToClose(qint64 id)
{
    ::kill(static_cast<pid_t>(id), SIGTERM);
}

void SystemProcesses::restart()
{
    // The flag is set before exit so that startAgainIfAsked sees it once the event loop returns.
    m_restartAsked = true;
    // At once, whatever windows are open: every change was written when it
    // was made.
    QCoreApplication::exit(0);
}

void SystemProcesses::startAgainIfAsked()
{
    if (!m_restartAsked)
        return;
    // Cleared first, so a second call starts no second copy.
    m_restartAsked = false;
    // arguments() begins with the program's own path, hence mid(1).
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1),
                            QDir::currentPath());
}

QString SystemProcesses::windowsRunner() const
{
    // Searched on PATH; empty when wine is not found there.
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}
