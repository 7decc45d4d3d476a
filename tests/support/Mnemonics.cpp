/*
 * Checks a window's keyboard mnemonics. mnemonicOf finds the letter after a single ampersand.
 * mnemonicFaults groups visible buttons and buddied labels by that letter, and reports buttons
 * with text but no mnemonic, and letters used more than once, one fault per line.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMultiHash>
#include <QStringList>

QChar mnemonicOf(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) != u'&')
            continue;
        // A doubled ampersand is a literal one and is skipped whole, so "A&&B" has no mnemonic and
        // "&&&x" gives x.
        if (text.at(at + 1) == u'&') {
            ++at;
            continue;
        }
        return text.at(at + 1).toLower();
    }
    return {};
}

QString mnemonicFaults(const QWidget& window)
{
    QMultiHash<QChar, QString> found;
    QStringList faults;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        if (mnemonicOf(button->text()).isNull())
            faults.append(QStringLiteral("no mnemonic: %1 %2").arg(button->objectName(), button->text()));
        else
            found.insert(mnemonicOf(button->text()), button->objectName() + u' ' + button->text());
    }
    // A label counts only when it has a buddy, since its mnemonic moves focus there; a label
    // without a mnemonic is no fault.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && label->buddy() && !mnemonicOf(label->text()).isNull())
            found.insert(mnemonicOf(label->text()), label->objectName() + u' ' + label->text());
    // Each letter held by two or more controls becomes one fault that lists all of them.
    for (const QChar letter : found.uniqueKeys())
        if (found.count(letter) > 1)
            faults.append(
                QStringLiteral("%1: %2").arg(letter).arg(found.values(letter).join(QStringLiteral(", "))));
    return faults.join(u'\n');
}
