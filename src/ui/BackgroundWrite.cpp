/*
 * Runs write on a thread of its own and hands its result to done on window's thread; both lambdas
 * share one result, so it lives until the later of them ends.
 */
#include "ui/BackgroundWrite.h"

#include <QThread>

namespace BackgroundWrite {

void start(QObject& window, Write write, Done done)
{
    // Starts as a failure with empty text, which done receives if write never stores a result.
    auto written = std::make_shared<DbResult<qsizetype>>(DbResult<qsizetype>::failure(QString()));
    QThread* writer = QThread::create([write = std::move(write), written] { *written = write(); });
    QObject::connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    QObject::connect(writer, &QThread::finished, &window,
                     [done = std::move(done), written] { done(*written); });
    writer->start();
}

} // namespace BackgroundWrite
