#pragma once

#include <QPlainTextEdit>

// A multi-line text box that takes at most a given number of characters,
// however the text arrives (typing, pasting, setPlainText), and never cuts a
// character in half.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LimitedTextEdit(int maximumLength, QWidget* parent = nullptr);

    // The text as it is stored: CR LF line ends, whole characters only.
    QString storedText() const;
    // Shows a stored text whole, even one longer than the limit (stamps make
    // comments grow): the limit is for typing, never for cutting what is there.
    void showStoredText(const QString& text);

private:
    void enforceLimit();

    int m_maximumLength;
    int m_allowedLength;
};
