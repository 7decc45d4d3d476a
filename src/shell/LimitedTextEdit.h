#pragma once

#include <QPlainTextEdit>

// A multi-line text box that takes at most a given number of characters,
// however the text arrives (typing, pasting, setPlainText).
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LimitedTextEdit(int maximumLength, QWidget* parent = nullptr);

private:
    void enforceLimit();

    int m_maximumLength;
};
