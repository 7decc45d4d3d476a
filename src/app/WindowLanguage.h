#pragma once

#include <QLocale>

class AppSettings;

// The language of the windows, messages and help texts: English, the
// language they are written in, or Norwegian bokmål. What other programs and
// people read later (the journal, the databases, the texts sent to the
// gateway, the error log) is not translated.
namespace WindowLanguage {

enum class Choice { English, NorwegianBokmal };

// vazpay.ini's ui/language ("en", "nb") when it names one; otherwise the
// desktop's: Norwegian bokmål gives bokmål, any other language English.
Choice chosen(const AppSettings& settings, const QLocale& desktop = QLocale::system());

// Translates the windows into choice from now on, Qt's own buttons and
// dialogs with them; English removes every translation. Norwegian also
// formats dates, amounts and numbers as Norway writes them; English keeps
// the desktop's formats.
void use(Choice choice);

} // namespace WindowLanguage
