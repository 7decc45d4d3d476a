/*
 * A table model that fills itself from a background thread. load starts a QThread that opens the
 * database, reads the statement in batches and posts each batch, then a final result, to the
 * model's thread as queued calls. A generation number raised on every load lets takeBatch and
 * finish drop calls from an earlier load, and a shared Cancellation tells the earlier thread to
 * stop. Stopped threads wait in m_stopped until they end or the model is destroyed. Shown values
 * combine the compact rows, rows replaced since, and the column layout's rules for dates, money,
 * status and provider.
 */
#include "orders/OrderListModel.h"
#include "sources/OperateSource.h"
#include "sources/StatusVocabulary.h"

#include "data/Cancellation.h"
#include "data/Database.h"
#include "data/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

namespace {

// About a screenful of the operate window's grid.
constexpr qsizetype kFirstBatchRows = 50;

} // namespace

OrderListModel::OrderListModel(QList<OrderListQueries::Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_layout(std::move(columns))
{}

OrderListModel::~OrderListModel()
{
    // The running load is stopped first, so its thread joins those waited for below.
    stopLoading();
    // Interrupted, they end within moments; none may outlive the model.
    for (QThread* stopped : std::as_const(m_stopped)) {
        // The wait has no timeout: destruction blocks until the thread has returned.
        stopped->wait();
        delete stopped;
    }
}

void OrderListModel::stopLoading()
{
    if (!m_loader)
        return;
    // Flagged before the thread is handed over, so the worker's batch callback reports that the
    // load is no longer wanted.
    m_cancellation->cancel();
    QThread* stopped = std::exchange(m_loader, nullptr);
    m_stopped.append(stopped);
    // A thread that ends on its own is deleted later on the model's thread. removeOne returning
    // false means it was already taken out of the list, and it is not deleted a second time.
    connect(stopped, &QThread::finished, this, [this, stopped] {
        if (m_stopped.removeOne(stopped))
            stopped->deleteLater();
    });
}

void OrderListModel::load(const QString& databasePath, const QString& password,
                          OrderListQueries::Statement statement)
{
    stopLoading();
    beginResetModel();
    // Rows are emptied, but the column names stay until the new load's first batch brings its own.
    m_rows = CompactRows(int(m_columnNames.size()));
    m_replaced.clear();
    endResetModel();

    // Every batch and the final call carry this number; any that an earlier load posts carry a
    // smaller one and are ignored.
    const quint64 generation = ++m_generation;
    m_cancellation = std::make_shared<Cancellation>();
    // The thread holds only a guarded pointer; each posted call checks it, so a model destroyed
    // meanwhile receives nothing.
    QPointer<OrderListModel> model(this);
    m_loader = QThread::create(
        [model, generation, databasePath, password, statement, cancellation = m_cancellation] {
            const auto deliver = [&](auto&& call) {
                QMetaObject::invokeMethod(model, std::forward<decltype(call)>(call), Qt::QueuedConnection);
            };
            QString failure;
            {
                const auto database =
                    Database::open(databasePath, password, Database::Access::ReadWrite, cancellation);
                // A cancelled open posts nothing, not even finish; a newer load has replaced
                // m_loader by then, and its generation would reject the call anyway.
                if (cancellation->isCancelled()) {
                    return;
                } else if (!database) {
                    failure = database.error();
                } else if (const DbStatus mapped = database->mapForReading(); !mapped) {
                    failure = mapped.error();
                } else {
                    // Each batch is made compact here, away from the window's thread.
                    const auto takeBatch = [&](const QStringList& columns, Database::Batch&& values) {
                        CompactRows rows(int(columns.size()));
                        rows.append(values);
                        deliver([model, generation, columns, rows = std::move(rows)] {
                            if (model)
                                model->takeBatch(generation, columns, rows);
                        });
                        // The callback returns whether the load is still wanted, so a cancelled
                        // load gets no further batches from the reader.
                        return !cancellation->isCancelled();
                    };
                    const auto read =
                        database->readInBatches(statement.sql, statement.values, kFirstBatchRows, takeBatch);
                    if (!read)
                        failure = read.error();
                }
            }
            // Posted after the inner block has destroyed the database object, so that object is
            // gone before loaded is emitted.
            deliver([model, generation, failure] {
                if (model)
                    model->finish(generation, failure);
            });
        });
    m_loader->start();
}

void OrderListModel::takeBatch(quint64 generation, const QStringList& columns, const CompactRows& rows)
{
    // A stale generation, or a batch without column names, changes nothing.
    if (generation != m_generation || columns.isEmpty())
        return;
    // The first batch of a load, or one whose columns differ, resets the model to the new names. A
    // statement with 9 columns after one with 13 rebuilds the headers before any row goes in.
    if (m_columnNames != columns) {
        beginResetModel();
        m_columnNames = columns;
        m_rows = CompactRows(int(columns.size()));
        endResetModel();
    }
    // An empty batch still sets the column names, so a statement with no rows still shows its
    // headings.
    if (rows.rowCount() == 0)
        return;
    const int first = m_rows.rowCount();
    // Rows go in after the current last: with 50 rows held, a batch of 30 is announced as rows 50
    // to 79.
    beginInsertRows({}, first, first + rows.rowCount() - 1);
    m_rows.append(rows);
    endInsertRows();
}

void OrderListModel::finish(quint64 generation, const QString& failure)
{
    // A null m_loader means this load was stopped, so its end is not reported.
    if (generation != m_generation || !m_loader)
        return;
    // This is the thread's last posted call, so it is about to return; it must have ended before
    // it is deleted.
    m_loader->wait();
    delete m_loader;
    m_loader = nullptr;
    emit loaded(failure);
}

QVariant OrderListModel::value(int row, int column) const
{
    // A replaced row answers for every column; a column past its stored values reads as an invalid
    // QVariant.
    if (const auto replaced = m_replaced.find(row); replaced != m_replaced.end())
        return replaced->value(column);
    return m_rows.value(row, column);
}

void OrderListModel::replaceRow(int row, const QList<QVariant>& values)
{
    if (row < 0 || row >= rowCount())
        return;
    // Values beyond the current column count are dropped.
    m_replaced.insert(row, values.mid(0, columnCount()));
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

QList<QVariant> OrderListModel::rowValues(int row) const
{
    QList<QVariant> values;
    for (int column = 0; column < columnCount(); ++column)
        values.append(value(row, column));
    return values;
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int OrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columnNames.size());
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A column past the layout gets a default-built Column.
    const OrderListQueries::Column layout = m_layout.value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(layout.alignment);
    if (role != Qt::DisplayRole)
        return {};
    // The booking status is worked out from the whole row, read as source 4's columns, not from
    // this cell alone.
    if (layout.meaning == OrderListQueries::Column::Meaning::BookingStatus)
        return StatusVocabulary::GetsStatus(
                   OperateSource::readColumns(Source::IMagic, rowValues(index.row()), QString()).booking)
            .text;
    const QVariant stored = value(index.row(), index.column());
    if (stored.isNull())
        return stored;
    // A money cell is formatted by Money from four-decimal text; a value Money cannot read is
    // shown as stored.
    if (layout.money) {
        if (const auto amount = Money::fromDecimalText(QString::number(stored.toDouble(), 'f', 4)))
            return amount->toDisplayText();
        return stored;
    }
    const QString shown = shownText(layout, stored);
    // A null text from shownText means no rule applied, and the stored value shows.
    return shown.isNull() ? stored : shown;
}

void OrderListModel::setShownTexts(Context statusContext, QHash<int, QString> providerNames)
{
    m_statusContext = statusContext;
    m_providerNames = std::move(providerNames);
    // The whole table is redrawn, since any column may show status codes or provider numbers.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString OrderListModel::shownText(const OrderListQueries::Column& layout, const QVariant& stored) const
{
    using Meaning = OrderListQueries::Column::Meaning;
    switch (layout.meaning) {
    case Meaning::Stored:
    case Meaning::BookingStatus:
    case Meaning::InvoiceAmount:
        break;
    case Meaning::Date: {
        // Stored as ISO text, with a time or without.
        const QString text = stored.toString().trimmed();
        // The space is turned into a T, so both "YYYY-MM-DD hh:mm:ss" and the T form parse as an
        // ISO date-time.
        const QDateTime withTime = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate);
        // A day without a time (stored at midnight) shows no time.
        if (text.size() > 10 && withTime.isValid() && withTime.time() != QTime(0, 0))
            return QLocale().toString(withTime, QLocale::ShortFormat);
        // Otherwise the first ten characters are read as a day; text that is no date at all falls
        // through to the stored value.
        if (const QDate date = QDate::fromString(text.left(10), Qt::ISODate); date.isValid())
            return QLocale().toString(date, QLocale::ShortFormat);
        break;
    }
    case Meaning::Status:
        // Without a context, status codes show as their numbers.
        if (m_statusContext)
            return StatusVocabulary::GetsStatus(*m_statusContext, stored.toInt()).text;
        break;
    case Meaning::Provider:
        // A provider number with no name shows as its number.
        if (const auto name = m_providerNames.find(stored.toInt()); name != m_providerNames.end())
            return *name;
        break;
    }
    // A null QString: data then shows the stored value.
    return {};
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole)) {
        // The heading in words; the field it shows in its tooltip.
        const QString caption = m_layout.value(section).shownCaption();
        // A column without a caption shows its field name as the heading as well.
        return role == Qt::DisplayRole && !caption.isEmpty() ? caption : m_columnNames.value(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags OrderListModel::flags(const QModelIndex& index) const
{
    // Rows can be selected but never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
