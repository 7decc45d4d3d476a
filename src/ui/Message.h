#pragma once

#include <QString>

struct QMetaObject;

// A message as the merchant reads it, in the windows' language, together with
// its English words, which the error log keeps so that support can read it.
// Its text is marked for translation where it is written: QT_TR_NOOP in a
// window's class, QT_TRANSLATE_NOOP with the class's name elsewhere.
class Message {
public:
    Message(const char* context, const char* source);
    // The class whose text it is is the context (the class's staticMetaObject).
    Message(const QMetaObject& context, const char* source);
    // A text that speaks of count things (%n), marked with QT_TR_N_NOOP:
    // its translation may take another form for one than for several.
    Message(const QMetaObject& context, const char* source, int count);
    // A text the program has in one form only: a path, a number, an engine's
    // own words.
    static Message plain(const QString& text);

    // The lowest %n replaced in both forms, as QString::arg does.
    Message arg(const QString& value) const;
    Message arg(const QString& first, const QString& second) const;
    Message arg(qint64 value) const;
    // Another message in its place: shown into shown, English into English.
    Message arg(const Message& value) const;
    Message operator+(const Message& other) const;
    Message operator+(const QString& text) const;

    const QString& shown() const { return m_shown; }
    const QString& english() const { return m_english; }

private:
    Message(QString shown, QString english);

    QString m_shown;
    QString m_english;
};

// A text the program has in one form only, followed by a message.
Message operator+(const QString& text, const Message& message);
