#include "app/WindowLanguage.h"

#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace WindowLanguage {

namespace {

// The translations in use, owned here for the whole run.
std::vector<std::unique_ptr<QTranslator>>& installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator.get()))
        installed().push_back(std::move(translator));
}

} // namespace

Choice chosen(const AppSettings& settings, const QLocale& desktop)
{
    const QString named = settings.windowLanguage();
    if (named == QLatin1String("nb"))
        return Choice::NorwegianBokmal;
    if (named == QLatin1String("en"))
        return Choice::English;
    return desktop.language() == QLocale::NorwegianBokmal ? Choice::NorwegianBokmal : Choice::English;
}

void use(Choice choice)
{
    for (const auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    if (choice == Choice::English)
        return;
    // Qt's own texts (Yes, No, Cancel, the file dialog): Qt's bokmål where
    // the system has one, else the program's own; then the program's texts.
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (QTranslator probe; probe.load(QStringLiteral("qtbase_nb"), qtTranslations))
        install(QStringLiteral("qtbase_nb"), qtTranslations);
    else
        install(QStringLiteral("qt_nb"), QStringLiteral(":/translations"));
    install(QStringLiteral("vazpay_nb"), QStringLiteral(":/translations"));
    // Dates, amounts and numbers as Norway writes them, whatever the
    // desktop's own settings.
    if (QLocale().language() != QLocale::NorwegianBokmal)
        QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
}

} // namespace WindowLanguage
