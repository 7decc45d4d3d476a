#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Other programs on this computer: starting one, finding the running ones by
// the name of their executable, asking one to close, and starting this
// program again.
class Processes {
public:
    struct Command {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    struct Started {
        qint64 id = 0;
        QString failure; // empty when the program started
    };
    struct Running {
        qint64 id = 0;
        QString name; // the executable's file name, in lower case
    };

    virtual ~Processes() = default;

    // Starts the program on its own; it goes on when this one ends.
    virtual Started start(const Command& command) = 0;
    // The running processes whose executable name begins with namePrefix.
    virtual QList<Running> runningNamed(const QString& namePrefix) const = 0;
    // Asks the process to close the normal way for the platform: a request
    // the program answers by saving and ending, never a kill.
    virtual void askToClose(qint64 id) = 0;
    // Ends this run; the program starts again, with the same arguments and
    // environment, once the run is over.
    virtual void restart() = 0;
    // The installed Windows compatibility runner, or empty.
    virtual QString windowsRunner() const = 0;

    // True when the executable name begins with the prefix, letter case aside.
    static bool nameMatches(const QString& executableName, const QString& prefix);
    // How to start an executable: a Windows program through the Windows
    // compatibility runner when one is given, anything else directly. The
    // program runs in its own folder.
    static Command commandFor(const QString& executable, const QString& windowsRunner);
    // The command as the merchant would type it.
    static QString describe(const Command& command);
};

// The processes of this Linux system, read from /proc.
class SystemProcesses final : public Processes {
public:
    Started start(const Command& command) override;
    QList<Running> runningNamed(const QString& namePrefix) const override;
    void askToClose(qint64 id) override;
    void restart() override;
    QString windowsRunner() const override;

    // Starts the program again when a restart was asked for; called once the
    // run is over and the program folder is free.
    void startAgainIfAsked();

private:
    bool m_restartAsked = false;
};
