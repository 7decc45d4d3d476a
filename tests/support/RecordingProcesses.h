#pragma once

#include "platform/Processes.h"

// Records what the program asked of other programs and answers from what the
// test set up: the processes running, whether a start fails. With forwardTo
// set, starts, lookups and close requests reach the real system; a restart
// is only ever recorded.
class RecordingProcesses final : public Processes {
public:
    Started start(const Command& command) override
    {
        m_started.append(command);
        if (m_forward)
            return m_forward->start(command);
        if (!m_startFailure.isEmpty())
            return {0, m_startFailure};
        return {m_nextId, {}};
    }
    QList<Running> runningNamed(const QString& namePrefix) const override
    {
        ++m_lookups;
        if (m_forward)
            return m_forward->runningNamed(namePrefix);
        QList<Running> matching;
        for (const Running& process : m_running) {
            if (nameMatches(process.name, namePrefix))
                matching.append(process);
        }
        return matching;
    }
    void askToClose(qint64 id) override
    {
        m_closeRequests.append(id);
        if (m_forward)
            m_forward->askToClose(id);
    }
    void restart() override { ++m_restarts; }
    QString windowsRunner() const override { return m_windowsRunner; }

    void forwardTo(Processes* system) { m_forward = system; }
    void setRunning(QList<Running> running) { m_running = std::move(running); }
    void setNextId(qint64 id) { m_nextId = id; }
    void setStartFailure(QString failure) { m_startFailure = std::move(failure); }
    void setWindowsRunner(QString runner) { m_windowsRunner = std::move(runner); }

    const QList<Command>& started() const { return m_started; }
    int lookups() const { return m_lookups; }
    const QList<qint64>& closeRequests() const { return m_closeRequests; }
    int restarts() const { return m_restarts; }

private:
    Processes* m_forward = nullptr;
    QList<Running> m_running;
    qint64 m_nextId = 4242;
    QString m_startFailure;
    QString m_windowsRunner;
    QList<Command> m_started;
    mutable int m_lookups = 0;
    QList<qint64> m_closeRequests;
    int m_restarts = 0;
};
