#pragma once

#include "data/Database.h"

#include <QHash>
#include <QStringList>

#include <optional>

// A row of tblSource: an order source.
struct SourceRow {
    int id = 0;
    QString name;
    std::optional<QString> path; // null until the merchant has located the database
    QString file;
    bool connected = false;
    QString tip;
    QString picture;
    bool setupButton = false;
};

// A row of tblPProvider: a payment provider and the merchant's account there.
struct ProviderRow {
    int id = 0;
    QString name;
    QString pid;
    std::optional<QString> merchantId;
    bool connected = false;
    bool onHold = false;
    bool onHoldOffered = false;
    QString tip;
    QString picture;
};

struct CurrencyRow {
    int id = 0;
    QString iso;
    QString longName;
    QString symbol;
};

struct LanguageRow {
    QString name;
    QString code;
    QString iso;
    QString encoding;
};

// The settings database processset.mdb: the catalogues of sources, providers,
// currencies and languages, and the few columns the merchant changes.
class SettingsDatabase {
public:
    static DbResult<SettingsDatabase> open(const QString& path, const QString& password);

    // Lists, in the table's order; the full rows by ID.
    DbResult<QStringList> connectedSourceNames() const;
    DbResult<QStringList> connectedSourceNamesBesidesOwnRegister() const;
    DbResult<QList<SourceRow>> sources() const;
    DbResult<QStringList> connectedProviderNames() const;
    DbResult<QList<ProviderRow>> providers() const;
    // The providers' names by their numbers, as the own register's orders
    // name them; none when the table cannot be read.
    QHash<int, QString> providerNames() const;
    // Long names of the currencies the provider with this code accepts.
    DbResult<QStringList> currencyNamesAcceptedBy(const QString& providerCode) const;
    DbResult<QStringList> languageNames() const;

    // Lookups; a missing row fails with "No current record", a value that is
    // needed but null with "Invalid use of Null".
    DbResult<SourceRow> sourceByName(const QString& name) const;
    DbResult<SourceRow> sourceById(int id) const;
    DbResult<ProviderRow> providerByName(const QString& name) const;
    DbResult<ProviderRow> providerById(int id) const;
    DbResult<CurrencyRow> currencyByLongName(const QString& longName) const;
    DbResult<CurrencyRow> currencyByIso(const QString& iso) const;
    // Whether more than one currency is written with symbol ("kr": NOK, SEK, DKK).
    DbResult<bool> symbolIsShared(const QString& symbol) const;
    DbResult<LanguageRow> languageByName(const QString& name) const;

    // Changes.
    DbStatus setSourceConnected(int id, bool connected) const;
    DbStatus setSourceLocation(int id, bool connected, const QString& path) const;
    // Puts back the connection and the place a row had before.
    DbStatus restoreSourceLocation(const SourceRow& row) const;
    DbStatus setProviderConnected(int id, bool connected) const;
    DbStatus saveMerchantAccount(int id, bool connected, bool onHold, const QString& merchantId) const;

    static QString noCurrentRecord() { return QStringLiteral("No current record"); }
    static QString invalidUseOfNull() { return QStringLiteral("Invalid use of Null"); }

private:
    explicit SettingsDatabase(Database database);
    DbResult<QStringList> names(const QString& sql, const QString& column,
                                const QVariantList& values = {}) const;
    template <class Row>
    DbResult<Row> firstRow(const QString& sql, const QVariantList& values, Row (*read)(const RowSet&)) const;

    Database m_database;
};
