#pragma once

#include "data/CompactRows.h"
#include "sources/OrderListQueries.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QThread>

#include <memory>
#include <optional>

class Cancellation;

// The rows of an order list, read away from the window's thread through a
// connection of its own: the first screenful shows as soon as it is read,
// the rest follows in batches, and the statement is finished as soon as the
// last row is in, so the list never holds a read lock on the source's
// database while it is on screen. Rows are kept as plain values and are not
// editable.
class OrderListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit OrderListModel(QList<OrderListQueries::Column> columns, QObject* parent = nullptr);
    ~OrderListModel() override;

    // Replaces the rows with those of statement on the database at path.
    void load(const QString& databasePath, const QString& password, OrderListQueries::Statement statement);
    bool isLoading() const { return m_loader != nullptr; }

    // What status codes and provider numbers are shown as: the status texts of
    // the window's context and the providers' names.
    void setShownTexts(Context statusContext, QHash<int, QString> providerNames);

    // A value as read, for the row reading of the window.
    QVariant value(int row, int column) const;
    // A row's values as read, column by column.
    QList<QVariant> rowValues(int row) const;
    // The row as its order was read again since (its first values, column
    // by column), until the list is read anew.
    void replaceRow(int row, const QList<QVariant>& values);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // All rows are in (failure empty), or the statement failed.
    void loaded(const QString& failure);

private:
    void takeBatch(quint64 generation, const QStringList& columns, const CompactRows& rows);
    void finish(quint64 generation, const QString& failure);
    // Stops the running read without waiting for it: its statement is
    // interrupted and the loader ends on its own soon after.
    void stopLoading();

    QString shownText(const OrderListQueries::Column& layout, const QVariant& stored) const;

    const QList<OrderListQueries::Column> m_layout;
    std::optional<Context> m_statusContext;
    QHash<int, QString> m_providerNames;
    QStringList m_columnNames;
    CompactRows m_rows;
    // Rows read again since the list was read, by row.
    QHash<int, QList<QVariant>> m_replaced;
    quint64 m_generation = 0;
    QThread* m_loader = nullptr;
    std::shared_ptr<Cancellation> m_cancellation;
    // Loaders stopped but not yet ended; waited for only when the model goes.
    QList<QThread*> m_stopped;
};
