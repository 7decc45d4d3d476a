#pragma once

#include <QPlainTextEdit>

// A multi-line text box that takes at most a given number of characters,
// however the text arrives (typing, pasting, setPlainText). What does not
// fit is left out where it was put in, never cut from elsewhere, and the box
// says so; characters are never cut in half, and a lone half of a pair (from
// a paste) is dropped at once, so the box always shows what is stored.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LimitedTextEdit(int maximumLength, QWidget* parent = nullptr);

    // The text as it is stored: CR LF line ends, whole characters only.
    QString storedText() const;
    // Shows a stored text whole, even one longer than the limit (stamps make
    // comments grow): the limit is for typing, never for cutting what is there.
    void showStoredText(const QString& text);

signals:
    // Some of what was typed or pasted did not fit and was left out.
    void refused(const QString& message);

private:
    void textEdited();

    int m_maximumLength;
    int m_allowedLength;
    QString m_shownText;
    bool m_correcting = false;
};
