/*
 * A plain text box whose textChanged handler trims text beyond the allowed length to whole
 * characters. showStoredText can raise that length for a text already stored, and storedText hands
 * the text back with CR LF line ends.
 */
#include "shell/LimitedTextEdit.h"

#include "data/WholeText.h"

#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maximumLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maximumLength(maximumLength)
    , m_allowedLength(maximumLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab and Shift+Tab move on, as in every other box.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::enforceLimit);
}

void LimitedTextEdit::enforceLimit()
{
    const QString text = toPlainText();
    if (text.size() <= m_allowedLength)
        return;
    // The cursor is kept within the trimmed text. With a limit of 10, pasting text that ends at
    // position 15 keeps 10 characters and puts the cursor at 10.
    const QString kept = WholeText::left(text, m_allowedLength);
    const int position = qMin(textCursor().position(), int(kept.size()));
    // setPlainText moves the cursor to the start, so the saved position is set again after it.
    setPlainText(kept);
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

QString LimitedTextEdit::storedText() const
{
    return WholeText::withCrLf(WholeText::withoutLoneSurrogates(toPlainText()));
}

void LimitedTextEdit::showStoredText(const QString& text)
{
    // The allowed length is worked out afresh on each call. With a limit of 255, a 300-character
    // text allows 300, and a shorter one brings it back to 255.
    m_allowedLength = qMax(m_maximumLength, int(text.size()));
    setPlainText(text);
}
