#include "shell/LimitedTextEdit.h"

#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maximumLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maximumLength(maximumLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::enforceLimit);
}

void LimitedTextEdit::enforceLimit()
{
    const QString text = toPlainText();
    if (text.size() <= m_maximumLength)
        return;
    const int position = qMin(textCursor().position(), m_maximumLength);
    setPlainText(text.left(m_maximumLength));
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}
