#pragma once

#include <functional>
#include <memory>

class PayProc_index;
class ProgramFolder;
class Prompt;
class SystemProcesses;
struct AppContext;

// Starts a run on a prepared program folder: the start-up panel, then the main
// window, which loads userdef.txt and may enter setup mode.
std::unique_ptr<PayProc_index> startMainWindow(const AppContext& context);

// One run of the program on its folder: takes the folder's lock (or tells the
// merchant who holds it), prepares a first start, runs the windows while the
// lock is held, and once the lock is free starts a copy in this one's place
// when the run asked for a restart. Returns the program's exit code.
int runOnProgramFolder(const ProgramFolder& folder, Prompt& prompt, SystemProcesses& processes,
                       const std::function<int()>& runWindows);
