#pragma once

#include <optional>

// The exports a script or the accountant's monthly routine runs without a
// window, on the program folder of --home or $VAZPAY_HOME as a start does:
//
//     vazpay --export-orders SOURCE FROM TO FILE
//     vazpay --export-payments FROM TO FILE
//     vazpay --closing FROM TO FILE
//
// An export only reads, so it may run while the program runs on the same
// folder. nullopt when the command line asks for no export; otherwise the
// exit code: 0 when the file was written whole, 1 when it was not (nothing
// was replaced), 2 for wrong use, 3 when the payment history or the closing
// was written whole but its journal has lines out of time order.
std::optional<int> runRequestedExport(int& argc, char* argv[]);
