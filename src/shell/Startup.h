#pragma once

#include <memory>

class PayProc_index;
struct AppContext;

// Starts a run on a prepared program folder: the start-up panel, then the main
// window, which loads userdef.txt and may enter setup mode.
std::unique_ptr<PayProc_index> startMainWindow(const AppContext& context);
