#include "ui/LimitedTextEdit.h"

#include "data/WholeText.h"

#include <QScopedValueRollback>
#include <QTextCursor>
#include <QToolTip>

LimitedTextEdit::LimitedTextEdit(int maximumLength, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_maximumLength(maximumLength)
    , m_allowedLength(maximumLength)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab and Shift+Tab move on, as in every other box.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::textEdited);
}

void LimitedTextEdit::textEdited()
{
    if (m_correcting)
        return;
    const QScopedValueRollback correcting(m_correcting, true);
    const QString text = toPlainText();
    // What changed lies between the parts before and after that the text
    // shares with the one shown before; what was typed or pasted ends at
    // the cursor.
    const qsizetype sharedMost = qMin(text.size(), m_shownText.size());
    const qsizetype afterCursor = text.size() - textCursor().position();
    qsizetype after = 0;
    while (after < sharedMost && after < afterCursor &&
           text.at(text.size() - 1 - after) == m_shownText.at(m_shownText.size() - 1 - after))
        ++after;
    qsizetype start = 0;
    while (start < sharedMost - after && text.at(start) == m_shownText.at(start))
        ++start;
    qsizetype end = text.size() - after;
    // A pair split at the edge of the change belongs wholly to it.
    if (start > 0 && text.at(start - 1).isHighSurrogate())
        --start;
    if (end > 0 && end < text.size() && text.at(end).isLowSurrogate())
        ++end;
    const QString inserted = text.mid(start, end - start);

    QString kept = WholeText::withoutLoneSurrogates(inserted);
    const qsizetype room = qMax<qsizetype>(0, m_allowedLength - (text.size() - inserted.size()));
    const bool tooLong = kept.size() > room;
    if (tooLong)
        kept = WholeText::left(kept, room);
    if (kept != inserted) {
        // Only what was put in is cut; the rest of the text stays as it was,
        // and the cursor stays after what was kept.
        QTextCursor cursor(document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.insertText(kept);
        QTextCursor shown = textCursor();
        shown.setPosition(int(start + kept.size()));
        setTextCursor(shown);
    }
    m_shownText = toPlainText();
    if (tooLong) {
        const QString message =
            tr("This box holds %1 characters: what did not fit was left out.").arg(m_allowedLength);
        QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), message, this);
        emit refused(message);
    }
}

QString LimitedTextEdit::storedText() const
{
    return WholeText::withCrLf(WholeText::withoutLoneSurrogates(toPlainText()));
}

void LimitedTextEdit::showStoredText(const QString& text)
{
    m_allowedLength = qMax(m_maximumLength, int(text.size()));
    setPlainText(text);
}
