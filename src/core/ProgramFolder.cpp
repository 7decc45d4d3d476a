/*
 * Builds every path the program uses by joining a relative name to one cleaned root. The root
 * comes from --home, $VAZPAY_HOME or the per-user application data folder, in that order. Paths
 * are built with '/' whatever the platform, and nothing is created or checked except by
 * inWindowLanguage.
 */
#include "core/ProgramFolder.h"

#include <QFileInfo>

#include <QDir>
#include <QStandardPaths>

ProgramFolder::ProgramFolder(QString root)
    : m_root(QDir::cleanPath(std::move(root)))
{}

QString ProgramFolder::defaultRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("VAZPAY_HOME");
    // A relative value is made absolute against the current working directory.
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgramFolder::rootFor(const QString& named)
{
    return named.isEmpty() ? defaultRoot() : QDir(named).absolutePath();
}

QString ProgramFolder::path(const QString& relative) const
{
    // relative is appended as given, without cleaning, so "a/../b" stays in the result.
    return m_root + QLatin1Char('/') + relative;
}

QString ProgramFolder::userdefFile() const
{
    return path(QStringLiteral("userdef.txt"));
}
QString ProgramFolder::settingsFile() const
{
    return path(QStringLiteral("vazpay.ini"));
}
QString ProgramFolder::settingsDatabase() const
{
    return path(QStringLiteral("processset.mdb"));
}
QString ProgramFolder::orderDatabase() const
{
    return path(QStringLiteral("order.mdb"));
}
QString ProgramFolder::paymentJournal() const
{
    return path(QStringLiteral("payments.journal"));
}
QString ProgramFolder::errorLog() const
{
    return path(QStringLiteral("vazpay.log"));
}
QString ProgramFolder::windowSizesFile() const
{
    return path(QStringLiteral("windows.ini"));
}

QString ProgramFolder::templatesFolder() const
{
    return path(QStringLiteral("templates"));
}

QString ProgramFolder::templateFile(const QString& name) const
{
    return templatesFolder() + QLatin1Char('/') + name;
}

QString ProgramFolder::imageFile(const QString& name) const
{
    return path(QStringLiteral("image/") + name);
}

QString ProgramFolder::languageFile(const QString& languageName, const QString& name) const
{
    return path(QStringLiteral("Languages/%1/%2").arg(languageName, name));
}

QString ProgramFolder::inWindowLanguage(const QString& folder, const QString& translatedName,
                                        const QString& englishName) const
{
    const QString translated = path(folder + u'/' + translatedName);
    // The English path is returned without checking that it exists either.
    return QFileInfo::exists(translated) ? translated : path(folder + u'/' + englishName);
}

QString ProgramFolder::tutorialIndex() const
{
    return path(QStringLiteral("tutorial/index.htm"));
}
