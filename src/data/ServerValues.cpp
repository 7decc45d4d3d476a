/*
 * Turns statements and values into what libpq takes, and server results back into the typed
 * QVariants that rows carry. On the way out, numbered() rewrites "?" placeholders and Parameters
 * turns each value into bytes plus a null pointer, length and format code. On the way back,
 * formOf() picks each column's form from its type oid. emptyRow() builds a named, typed row once
 * per result, and appendRows() copies it for every row, filling it through valueAt(). Results are
 * read as text, except bytea, which is unescaped.
 */
#include "data/ServerValues.h"

#include "data/WholeText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>

#include <libpq-fe.h>

namespace ServerValues {

namespace {

// The server's numbers of its built-in types (pg_type.oid).
enum TypeOid : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegproc = 24,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

// libpq's format codes of a value.
constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;

// Any type not listed, such as text, varchar or uuid, falls to QString. NUMERIC is read as a
// double, like the floating types.
QMetaType::Type formOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType::Bool;
    case kInt8:
        return QMetaType::LongLong;
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return QMetaType::Int;
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType::Double;
    case kDate:
        return QMetaType::QDate;
    case kTime:
    case kTimeTz:
        return QMetaType::QTime;
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::QDateTime;
    case kBytea:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

// The server writes its special float values as words, so they are matched without regard to case
// before the ordinary parse.
double numberOf(const char* text)
{
    if (qstricmp(text, "NaN") == 0)
        return qQNaN();
    if (qstricmp(text, "Infinity") == 0)
        return qInf();
    if (qstricmp(text, "-Infinity") == 0)
        return -qInf();
    return QByteArray(text).toDouble();
}

// With a zone, the server's short offset gets minutes added, so "12:00:00.5+01" becomes
// "12:00:00.5+01:00", which ISODateWithMs accepts; the moment is then shown in local time.
QDateTime momentOf(const char* text, bool withZone)
{
    // "2026-12-13 12:00:00.5+01": ISO 8601 with a blank for the T.
    QString iso = QString::fromLatin1(text);
    iso.replace(10, 1, u'T');
    if (withZone && (iso.size() > 3 && (iso.at(iso.size() - 3) == u'+' || iso.at(iso.size() - 3) == u'-')))
        iso += QStringLiteral(":00");
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return withZone ? moment.toLocalTime() : moment;
}

// A null of the value's own kind, as a file's driver has it.
bool isNullValue(const QVariant& value)
{
    // A QVariant holding a null QString or a null date is not itself null, so the contained value
    // is checked too.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return value.toDate().isNull();
    case QMetaType::QTime:
        return value.toTime().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    default:
        return false;
    }
}

// A value as the server reads it from text.
QByteArray textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Signed and unsigned kinds are written separately, so an unsigned value above the signed
        // range is not wrapped negative.
        return QByteArray::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QDateTime:
        // The moment is written in UTC, ending in "Z", so the server reads the same instant
        // whatever the desk's zone.
        return value.toDateTime().toUTC().toString(Qt::ISODateWithMs).toLatin1();
    default: {
        // The server's texts cannot hold the character U+0000, which a file
        // keeps; a lone half of a pair would become a replacement character.
        QString text = WholeText::withoutLoneSurrogates(value.toString());
        text.remove(QChar(u'\0'));
        return text.toUtf8();
    }
    }
}

} // namespace

// Only single- and double-quoted runs and "--" comments up to the line's end are skipped. For
// example, "a = ? AND b = '?'" becomes "a = $1 AND b = '?'". A doubled quote inside a string
// closes the run and reopens it at once, so it stays skipped.
QByteArray numbered(const QString& sql)
{
    QString written;
    written.reserve(sql.size() + 16);
    int placeholders = 0;
    QChar quote;
    bool inComment = false;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql.at(at);
        if (inComment) {
            inComment = c != u'\n';
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'-' && at + 1 < sql.size() && sql.at(at + 1) == u'-') {
            inComment = true;
        } else if (c == u'?') {
            // The placeholders are counted from 1 in order of appearance, matching the order of
            // the values list.
            written += u'$' + QString::number(++placeholders);
            continue;
        }
        written += c;
    }
    return written.toUtf8();
}

// Each pointer goes into its QByteArray's own bytes, so the pointers stay valid as long as this
// object lives. A null value gets a null pointer, which libpq sends as SQL NULL.
Parameters::Parameters(const QVariantList& values)
{
    m_texts.reserve(values.size());
    for (const QVariant& value : values) {
        const bool isNull = isNullValue(value);
        // Byte arrays go out in binary format as they are, so they need no escaping. Every other
        // value is sent as text.
        const bool isBinary = value.typeId() == QMetaType::QByteArray;
        m_texts.push_back(isNull ? QByteArray() : isBinary ? value.toByteArray() : textOf(value));
        m_lengths.push_back(int(m_texts.back().size()));
        m_formats.push_back(isBinary ? kBinaryFormat : kTextFormat);
        m_pointers.push_back(isNull ? nullptr : m_texts.back().constData());
    }
}

RowSet::Row emptyRow(const pg_result* result)
{
    RowSet::Row row;
    const int columns = PQnfields(result);
    for (int column = 0; column < columns; ++column)
        row.append(QSqlField(QString::fromUtf8(PQfname(result, column)),
                             QMetaType(formOf(PQftype(result, column)))));
    return row;
}

QVariant valueAt(const pg_result* result, int row, int column)
{
    const QMetaType::Type form = formOf(PQftype(result, column));
    // A null comes back as a null QVariant of the column's form, not as an empty string.
    if (PQgetisnull(result, row, column))
        return QVariant(QMetaType(form));
    const char* text = PQgetvalue(result, row, column);
    switch (form) {
    case QMetaType::Bool:
        return text[0] == 't';
    case QMetaType::LongLong:
        return QByteArray(text).toLongLong();
    case QMetaType::Int:
        return QByteArray(text).toInt();
    case QMetaType::Double:
        return numberOf(text);
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QTime:
        // Only "HH:mm:ss.zzz" is kept, so "12:30:15.123456+02" becomes "12:30:15.123", dropping
        // the extra digits and any offset.
        return QTime::fromString(QString::fromLatin1(text).left(12), Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return momentOf(text, PQftype(result, column) == kTimestampTz);
    case QMetaType::QByteArray: {
        size_t length = 0;
        // A text-format bytea arrives escaped; the buffer libpq allocates for the unescaped bytes
        // is copied and then freed with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, PQgetlength(result, row, column));
    }
}

void appendRows(const pg_result* result, const RowSet::Row& emptyRow, QList<RowSet::Row>& rows)
{
    const int count = PQntuples(result);
    const int columns = PQnfields(result);
    rows.reserve(rows.size() + count);
    for (int row = 0; row < count; ++row) {
        // Each row starts as a copy of the shared empty row, so it carries the column names and
        // types that the values are then set into.
        RowSet::Row values = emptyRow;
        for (int column = 0; column < columns; ++column)
            values.setValue(column, valueAt(result, row, column));
        rows.append(std::move(values));
    }
}

} // namespace ServerValues
