/*
 * Loads the SQL script of a table layout from the program's Qt resources, at ":/sql/<name>.sql".
 */
#include "data/Schema.h"

#include <QFile>

namespace Schema {

namespace {

QString resourceName(Layout layout)
{
    switch (layout) {
    case Layout::Settings:
        return QStringLiteral("settings");
    case Layout::SettingsCatalogue:
        return QStringLiteral("settings-catalogue");
    case Layout::OwnRegister:
        return QStringLiteral("order");
    case Layout::OwnRegisterServer:
        return QStringLiteral("order-server");
    case Layout::ShopPayments:
        return QStringLiteral("payments-server");
    case Layout::SalesManager:
        return QStringLiteral("salesmanager");
    case Layout::EasyFaktura:
        return QStringLiteral("faktura");
    case Layout::IMagic:
        return QStringLiteral("imagic");
    }
    // Reached only by a value outside the enum; the empty name then names no resource.
    return {};
}

} // namespace

QString script(Layout layout)
{
    QFile file(QStringLiteral(":/sql/%1.sql").arg(resourceName(layout)));
    // A script that cannot be opened gives an empty string, so callers cannot tell it from an
    // empty script.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace Schema
