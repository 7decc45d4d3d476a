/*
 * Reads and writes the merchant's settings tables of sources, payment providers, currencies and
 * languages through one Database. Reads go through two helpers: names() gathers one text column
 * over every matching row, and firstRow() turns the first match into a row struct with one of the
 * read functions. Writes are single parameterised UPDATEs. Yes/no flags are stored as the texts
 * "1" and "0" and are read back by comparing the integer with 1. Every failure of the database is
 * passed on in the returned DbResult or DbStatus, except in providerNames.
 */
#include "data/SettingsDatabase.h"

namespace {

// A null column becomes nullopt rather than an empty text, so an unset path can be told apart from
// an empty one.
std::optional<QString> optionalText(const RowSet& row, const QString& column)
{
    return row.isNull(column) ? std::nullopt : std::optional<QString>(row.text(column));
}

SourceRow readSource(const RowSet& row)
{
    // The values are listed in the order of SourceRow's members; reordering either one changes
    // which member receives which column.
    return {row.integer(QStringLiteral("ID")),
            row.text(QStringLiteral("SourceName")),
            optionalText(row, QStringLiteral("SourcePath")),
            row.text(QStringLiteral("SourceFile")),
            row.integer(QStringLiteral("CheckBoxVal")) == 1,
            row.text(QStringLiteral("PicTipText")),
            row.text(QStringLiteral("Picture")),
            row.value(QStringLiteral("SetButton")).toBool()};
}

ProviderRow readProvider(const RowSet& row)
{
    return {row.integer(QStringLiteral("ID")),
            row.text(QStringLiteral("ProvName")),
            row.text(QStringLiteral("PID")),
            optionalText(row, QStringLiteral("merchantID")),
            row.integer(QStringLiteral("CheckBoxVal")) == 1,
            row.integer(QStringLiteral("CheckOnHoldVal")) == 1,
            row.value(QStringLiteral("CheckOnHoldVis")).toBool(),
            row.text(QStringLiteral("PicTipText")),
            row.text(QStringLiteral("Picture"))};
}

CurrencyRow readCurrency(const RowSet& row)
{
    return {row.integer(QStringLiteral("ID")), row.text(QStringLiteral("CurrIso")),
            row.text(QStringLiteral("CurrLong")), row.text(QStringLiteral("CurrSymb"))};
}

LanguageRow readLanguage(const RowSet& row)
{
    return {row.text(QStringLiteral("LangName")), row.text(QStringLiteral("Lang")),
            row.text(QStringLiteral("LangIso")), row.text(QStringLiteral("ChEncoding"))};
}

QString digit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SettingsDatabase::SettingsDatabase(Database database)
    : m_database(std::move(database))
{}

DbResult<SettingsDatabase> SettingsDatabase::open(const QString& path, const QString& password)
{
    auto database = Database::open(path, password);
    if (!database)
        return DbResult<SettingsDatabase>::failureOf(database);
    return SettingsDatabase(std::move(*database));
}

// Walks every row from the first; no matching rows gives an empty list, not a failure.
DbResult<QStringList> SettingsDatabase::names(const QString& sql, const QString& column,
                                              const QVariantList& values) const
{
    auto rows = m_database.query(sql, values);
    if (!rows)
        return DbResult<QStringList>::failureOf(rows);
    QStringList result;
    for (rows->first(); !rows->atEnd(); rows->next())
        result.append(rows->text(column));
    return result;
}

template <class Row>
DbResult<Row> SettingsDatabase::firstRow(const QString& sql, const QVariantList& values,
                                         Row (*read)(const RowSet&)) const
{
    auto rows = m_database.query(sql, values);
    if (!rows)
        return DbResult<Row>::failureOf(rows);
    // No match is a failure with the no-current-record error. When several rows match, only the
    // first is read.
    if (rows->isEmpty())
        return DbResult<Row>::failure(noCurrentRecord());
    rows->first();
    return read(*rows);
}

DbResult<QStringList> SettingsDatabase::connectedSourceNames() const
{
    return names(QStringLiteral("SELECT * FROM tblSource WHERE CheckBoxVal = 1"),
                 QStringLiteral("SourceName"));
}

DbResult<QStringList> SettingsDatabase::connectedSourceNamesBesidesOwnRegister() const
{
    // Every connected source except the row whose ID is 1.
    return names(QStringLiteral("SELECT * FROM tblSource WHERE ID <> 1 AND CheckBoxVal = 1"),
                 QStringLiteral("SourceName"));
}

DbResult<QList<SourceRow>> SettingsDatabase::sources() const
{
    auto rows = m_database.query(QStringLiteral("SELECT * FROM tblSource ORDER BY ID"));
    if (!rows)
        return DbResult<QList<SourceRow>>::failureOf(rows);
    QList<SourceRow> result;
    for (rows->first(); !rows->atEnd(); rows->next())
        result.append(readSource(*rows));
    return result;
}

DbResult<QStringList> SettingsDatabase::connectedProviderNames() const
{
    return names(QStringLiteral("SELECT * FROM tblPProvider WHERE CheckBoxVal = 1"),
                 QStringLiteral("ProvName"));
}

DbResult<QList<ProviderRow>> SettingsDatabase::providers() const
{
    auto rows = m_database.query(QStringLiteral("SELECT * FROM tblPProvider ORDER BY ID"));
    if (!rows)
        return DbResult<QList<ProviderRow>>::failureOf(rows);
    QList<ProviderRow> result;
    for (rows->first(); !rows->atEnd(); rows->next())
        result.append(readProvider(*rows));
    return result;
}

// A failed read is swallowed and gives an empty hash, so callers cannot tell it from a table with
// no providers. If an ID occurs twice, the later row's name wins.
QHash<int, QString> SettingsDatabase::providerNames() const
{
    QHash<int, QString> names;
    const auto rows = providers();
    for (const ProviderRow& provider : rows ? *rows : QList<ProviderRow>())
        names.insert(provider.id, provider.name);
    return names;
}

DbResult<QStringList> SettingsDatabase::currencyNamesAcceptedBy(const QString& providerCode) const
{
    // The provider's code names its column in tblCurrency: it comes from data,
    // so it must be a column of the table and is quoted as a name.
    const auto exists = m_database.hasColumn(QStringLiteral("tblCurrency"), providerCode);
    // The lookup itself failing is passed on as is, before the column's presence is judged.
    if (!exists)
        return DbResult<QStringList>::failureOf(exists);
    // An empty code is refused as well as an unknown one, so only an existing column's name is
    // ever put into the SQL text.
    if (providerCode.isEmpty() || !*exists)
        return DbResult<QStringList>::failure(
            QStringLiteral("The currency table has no column for the provider code '%1'").arg(providerCode));
    return names(
        QStringLiteral("SELECT * FROM tblCurrency WHERE %1 = 1").arg(Database::quoteIdentifier(providerCode)),
        QStringLiteral("CurrLong"));
}

DbResult<QStringList> SettingsDatabase::languageNames() const
{
    return names(QStringLiteral("SELECT * FROM tblLang"), QStringLiteral("LangName"));
}

DbResult<SourceRow> SettingsDatabase::sourceByName(const QString& name) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblSource WHERE SourceName = ?"), {name}, readSource);
}

DbResult<SourceRow> SettingsDatabase::sourceById(int id) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblSource WHERE ID = ?"), {id}, readSource);
}

DbResult<ProviderRow> SettingsDatabase::providerByName(const QString& name) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblPProvider WHERE ProvName = ?"), {name}, readProvider);
}

DbResult<ProviderRow> SettingsDatabase::providerById(int id) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblPProvider WHERE ID = ?"), {id}, readProvider);
}

DbResult<CurrencyRow> SettingsDatabase::currencyByLongName(const QString& longName) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblCurrency WHERE CurrLong = ?"), {longName}, readCurrency);
}

DbResult<CurrencyRow> SettingsDatabase::currencyByIso(const QString& iso) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblCurrency WHERE CurrISO = ?"), {iso}, readCurrency);
}

DbResult<bool> SettingsDatabase::symbolIsShared(const QString& symbol) const
{
    auto count = m_database.queryRow(
        QStringLiteral("SELECT COUNT(*) AS Sharing FROM tblCurrency WHERE CurrSymb = ?"), {symbol});
    if (!count)
        return DbResult<bool>::failureOf(count);
    // The symbol is shared only when two or more currencies use it; a count of one or zero gives
    // false.
    return count->integer(QStringLiteral("Sharing")) > 1;
}

DbResult<LanguageRow> SettingsDatabase::languageByName(const QString& name) const
{
    return firstRow(QStringLiteral("SELECT * FROM tblLang WHERE LangName = ?"), {name}, readLanguage);
}

// The flag is written as "1" or "0", the same text the read functions compare against.
DbStatus SettingsDatabase::setSourceConnected(int id, bool connected) const
{
    return m_database.execute(QStringLiteral("UPDATE tblSource SET CheckBoxVal = ? WHERE ID = ?"),
                              {digit(connected), id});
}

DbStatus SettingsDatabase::setSourceLocation(int id, bool connected, const QString& path) const
{
    return m_database.execute(
        QStringLiteral("UPDATE tblSource SET CheckBoxVal = ?, SourcePath = ? WHERE ID = ?"),
        {digit(connected), path, id});
}

// Writes back a row read earlier. A missing path becomes a null QVariant, so SourcePath goes back
// to null rather than to an empty text.
DbStatus SettingsDatabase::restoreSourceLocation(const SourceRow& row) const
{
    return m_database.execute(
        QStringLiteral("UPDATE tblSource SET CheckBoxVal = ?, SourcePath = ? WHERE ID = ?"),
        {digit(row.connected), row.path ? QVariant(*row.path) : QVariant(), row.id});
}

DbStatus SettingsDatabase::setProviderConnected(int id, bool connected) const
{
    return m_database.execute(QStringLiteral("UPDATE tblPProvider SET CheckBoxVal = ? WHERE ID = ?"),
                              {digit(connected), id});
}

// Saves the connected flag, the on-hold flag and the merchant ID in one statement, so the three
// change together.
DbStatus SettingsDatabase::saveMerchantAccount(int id, bool connected, bool onHold,
                                               const QString& merchantId) const
{
    return m_database.execute(
        QStringLiteral(
            "UPDATE tblPProvider SET CheckBoxVal = ?, CheckOnHoldVal = ?, MerchantID = ? WHERE ID = ?"),
        {digit(connected), digit(onHold), merchantId, id});
}
