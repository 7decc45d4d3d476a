#pragma once

#include <QString>

class ProgramFolder;

// The engine that keeps the own register in this run of a test program.
// A suite of the register runs twice: on the program folder's SQLite file,
// and with VAZPAY_TEST_REGISTER=server on a database of a PostgreSQL server
// that the test program starts itself, as a desk that names a server does.
namespace TestRegister {

bool onServer();
// A new, empty register of its own on the test server: its location. Stops
// the test program when the server cannot give one.
QString newOnServer();
// Gives the folder's new, empty register a database of its own on the test
// server and names it in the folder's vazpay.ini.
void moveToServer(const ProgramFolder& folder);
// Every process of the test server stopped where it stands, as a server that
// hangs or a network that goes silent; and let go on.
void silenceServer();
void wakeServer();

} // namespace TestRegister
