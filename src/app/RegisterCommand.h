#pragma once

#include <optional>

// Moving the own register to the PostgreSQL server, and keeping it up to date, that vazpay.ini names
// (register/server), run without a window on the program folder of --home or
// $VAZPAY_HOME:
//
//     vazpay --prepare-register   makes the register's tables on the server's
//                                 empty database
//     vazpay --move-register      copies this desk's order.mdb into them once
//     vazpay --upgrade-register   gives a register made by an earlier version
//                                 what this one keeps
//
// nullopt when the command line asks for neither; otherwise the exit code:
// 0 done, 1 not done (nothing changed), 2 wrong use.
std::optional<int> runRegisterCommand(int& argc, char* argv[]);
