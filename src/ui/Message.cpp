/*
 * Keeps each message in two forms, translated and English source, and every arg or + applies the
 * same step to both, so they stay in step.
 */
#include "ui/Message.h"

#include <QCoreApplication>
#include <QMetaObject>

Message::Message(const char* context, const char* source)
    : m_shown(QCoreApplication::translate(context, source))
    , m_english(QString::fromUtf8(source))
{}

Message::Message(const QMetaObject& context, const char* source)
    : Message(context.className(), source)
{}

// The English form gets no plural handling: %n becomes the count as digits, so with 3, "Deleted %n
// orders" reads "Deleted 3 orders".
Message::Message(const QMetaObject& context, const char* source, int count)
    : m_shown(QCoreApplication::translate(context.className(), source, nullptr, count))
    , m_english(QString::fromUtf8(source).replace(QLatin1String("%n"), QString::number(count)))
{}

Message::Message(QString shown, QString english)
    : m_shown(std::move(shown))
    , m_english(std::move(english))
{}

Message Message::plain(const QString& text)
{
    // The same text in both forms; nothing is translated.
    return Message(text, text);
}

Message Message::arg(const QString& value) const
{
    return Message(m_shown.arg(value), m_english.arg(value));
}

Message Message::arg(const QString& first, const QString& second) const
{
    return Message(m_shown.arg(first, second), m_english.arg(first, second));
}

Message Message::arg(qint64 value) const
{
    return Message(m_shown.arg(value), m_english.arg(value));
}

Message Message::arg(const Message& value) const
{
    // Each form takes the matching form of value, so the English form never embeds translated
    // words.
    return Message(m_shown.arg(value.m_shown), m_english.arg(value.m_english));
}

Message Message::operator+(const Message& other) const
{
    return Message(m_shown + other.m_shown, m_english + other.m_english);
}

Message Message::operator+(const QString& text) const
{
    return Message(m_shown + text, m_english + text);
}

Message operator+(const QString& text, const Message& message)
{
    // text goes unchanged into both forms, ahead of the message.
    return Message::plain(text) + message;
}
