#pragma once

#include <QObject>
#include <QThread>

#include <memory>
#include <optional>
#include <type_traits>

// A file written away from the window's thread, so that a long export never
// freezes a window. The writer keeps its own copies of what it needs and
// ends on its own if the window goes first; done then is not called.
namespace BackgroundWrite {

// Runs write on a thread of its own, then done with what it returned on
// window's thread.
template <typename Write, typename Done>
void start(QObject& window, Write write, Done done)
{
    using Result = std::invoke_result_t<Write&>;
    auto written = std::make_shared<std::optional<Result>>();
    QThread* writer = QThread::create([write = std::move(write), written]() mutable { written->emplace(write()); });
    QObject::connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    QObject::connect(writer, &QThread::finished, &window, [done = std::move(done), written] {
        if (*written)
            done(**written);
    });
    writer->start();
}

} // namespace BackgroundWrite
