#pragma once

#include "data/DbResult.h"

#include <QObject>

#include <functional>

// A file written away from the window's thread, so that a long export never
// freezes a window. The writer keeps its own copies of what it needs and
// ends on its own if the window goes first; done then is not called.
namespace BackgroundWrite {

using Write = std::function<DbResult<qsizetype>()>;
using Done = std::function<void(const DbResult<qsizetype>&)>;

// Runs write on a thread of its own, then done on window's thread.
void start(QObject& window, Write write, Done done);

} // namespace BackgroundWrite
