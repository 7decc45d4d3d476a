#pragma once

#include <QChar>
#include <QString>

class QWidget;

// The letter after a single "&", lower case; a null character when none.
QChar mnemonicOf(const QString& text);

// What keeps a window from being worked by its mnemonics: two visible
// controls sharing one, and visible buttons with words but none. Empty when
// nothing does.
QString mnemonicFaults(const QWidget& window);
