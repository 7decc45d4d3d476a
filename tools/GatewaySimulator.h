#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The parts of the gateway simulator that can be checked on their own: the
// decoding of the posted form and the pages it answers with.
namespace GatewaySimulator {

// The 33 fields of a payment request, in the order the page posts them.
const QStringList& requestFields();
// The fields the page passes through the script function escape().
bool isEscapedField(const QString& name);

// "a=b&c=d" into (name, value) pairs in order; "+" is a blank and %XX a byte,
// read as UTF-8 (Latin-1 where it is not valid UTF-8).
QList<QPair<QString, QString>> decodeForm(const QByteArray& body);
// Undoes escape(): %XX is a Latin-1 character, %uXXXX a UTF-16 unit.
QString unescape(const QString& text);

// Checks the fields against the request's: every one present, in order.
QStringList problemsWith(const QList<QPair<QString, QString>>& fields);

QByteArray probeImage();
QByteArray cardPage(const QList<QPair<QString, QString>>& fields, bool autoAnswer, bool approve);
QByteArray answerPage(bool approved);

} // namespace GatewaySimulator
