#pragma once

#include <QString>

// The table layouts of the system's own databases and of the three source
// programs', as SQL scripts compiled into the program.
namespace Schema {

enum class Layout {
    Settings,          // processset.mdb
    SettingsCatalogue, // the rows an installation supplies to processset.mdb
    OwnRegister,       // order.mdb
    OwnRegisterServer, // order.mdb's tables on a PostgreSQL server
    ShopPayments,      // the shop's payment conversations, beside them on the server
    SalesManager,      // sm.mdb
    EasyFaktura,       // FaktDb.MDB
    IMagic,            // db.mdb
};

QString script(Layout layout);

} // namespace Schema
