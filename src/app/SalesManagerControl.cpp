/*
 * Starts SalesManager from the located source's folder and, when that works, keeps the started
 * process's ID as text in m_VazCallSalesMan. Before an operate window opens, closeBeforeOperate
 * runs closeStep at once and then from a timer. Each step looks for that ID among the running
 * sm.exe processes and asks it to close once, then marks the field "0". After the last step the
 * field is cleared, so nothing is asked again until start runs anew. Calling closeBeforeOperate
 * without a successful start does nothing.
 */
#include "app/SalesManagerControl.h"
#include "sources/Source.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "data/SettingsDatabase.h"
#include "platform/Processes.h"
#include "ui/Prompt.h"

#include <QTimer>
#include <QWidget>

namespace {

constexpr auto kExecutableName = "sm.exe";
// In milliseconds: the five timed steps span about two seconds after the first.
constexpr int kCloseStepInterval = 400;
// The first step runs at once, five more from the timer.
constexpr int kLastCloseTick = 7;
// Marks "asked to close"; closeStep skips any further asking while it holds this.
const QString kAskedToClose = QStringLiteral("0");

} // namespace

SalesManagerControl::SalesManagerControl(const AppContext& context, SharedState& state, QWidget& window)
    : QObject(&window)
    , m_context(context)
    , m_state(state)
    , m_window(window)
    , m_CloseProcTimer(new QTimer(this))
{
    m_CloseProcTimer->setInterval(kCloseStepInterval);
    connect(m_CloseProcTimer, &QTimer::timeout, this, &SalesManagerControl::closeStep);
}

void SalesManagerControl::start()
{
    const auto settings = m_context.openSettings();
    // A settings database that fails to open is passed on as a failed SourceRow, so one check
    // below reports either failure.
    const auto source = settings ? settings->sourceById(numberOf(Source::SalesManager))
                                 : DbResult<SourceRow>::failureOf(settings);
    if (!source) {
        m_context.prompt.warning(&m_window, source.error());
        return;
    }
    // No path: the SalesManager source has not been located, so there is no folder to start sm.exe
    // from.
    if (!source->path) {
        m_context.prompt.message(
            &m_window,
            Message(staticMetaObject,
                    QT_TR_NOOP("You may have installed SF SalesManager on your system to use it.")));
        return;
    }
    const Processes::Command command = Processes::commandFor(
        m_context.settings.salesManagerProgram(*source->path), m_context.processes.windowsRunner());
    const Processes::Started started = m_context.processes.start(command);
    if (!started.failure.isEmpty()) {
        m_context.prompt.warning(
            &m_window,
            Message(staticMetaObject, QT_TR_NOOP("ShopFactory SalesManager could not be started:")) +
                kLineBreak + Processes::describe(command) + kLineBreak + started.failure);
        return;
    }
    // Stored as text so one field can hold "not started" (empty), the ID, or the "0" marker.
    m_VazCallSalesMan = QString::number(started.id);
}

void SalesManagerControl::closeBeforeOperate()
{
    if (m_VazCallSalesMan.isEmpty())
        return;
    m_context.prompt.information(
        &m_window, Message(staticMetaObject, QT_TR_NOOP("Please close Sales Manager if it is still open.")));
    // Restarting the count at 1 means the immediate step brings it to 2 and the timer's fifth tick
    // reaches kLastCloseTick (7).
    m_CloseTicks = 1;
    m_CloseProcTimer->start();
    closeStep();
}

void SalesManagerControl::closeStep()
{
    // Only the copy VAZ Pay started, found by its ID and, since IDs are
    // reused, by its name again, is asked to close, and only once.
    if (!m_VazCallSalesMan.isEmpty() && m_VazCallSalesMan != kAskedToClose) {
        const qint64 started = m_VazCallSalesMan.toLongLong();
        for (const Processes::Running& running :
             m_context.processes.runningNamed(QString::fromLatin1(kExecutableName))) {
            if (running.id == started) {
                m_context.processes.askToClose(started);
                m_VazCallSalesMan = kAskedToClose;
                break;
            }
        }
    }
    // Reached whether or not the process was found; a copy that has already gone, or was never
    // seen, just ends the steps with the field cleared.
    if (++m_CloseTicks >= kLastCloseTick) {
        m_CloseProcTimer->stop();
        m_VazCallSalesMan.clear();
    }
}
