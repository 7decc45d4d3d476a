/*
 * Reads single text values from an INI file, building a fresh QSettings on each read rather than
 * keeping one open. When a key is absent, it falls back to built-in defaults for the two database
 * passwords and the maker's web site.
 */
#include "settings/AppSettings.h"

namespace {

constexpr auto kDefaultSettingsDatabasePassword = "Morvel631kdT";
constexpr auto kDefaultEasyFakturaPassword = "kortal";
constexpr auto kDefaultMakerWebSite = "https://www.vazpay.com/";

} // namespace

AppSettings::AppSettings(const QString& iniPath)
    : m_iniPath(iniPath)
{}

QString AppSettings::text(const QString& key, const QString& fallback) const
{
    const QSettings settings(m_iniPath, QSettings::IniFormat);
    return settings.value(key, fallback).toString();
}

QString AppSettings::settingsDatabasePassword() const
{
    return text(QStringLiteral("database/settingsPassword"),
                QString::fromLatin1(kDefaultSettingsDatabasePassword));
}

QString AppSettings::easyFakturaPassword() const
{
    return text(QStringLiteral("database/easyFakturaPassword"),
                QString::fromLatin1(kDefaultEasyFakturaPassword));
}

QUrl AppSettings::makerWebSite() const
{
    return QUrl(text(QStringLiteral("help/makerWebSite"), QString::fromLatin1(kDefaultMakerWebSite)));
}
