#pragma once

#include "history/ConversationSource.h"
#include "history/PaymentConversation.h"

#include <QAbstractTableModel>

#include <thread>

// The conversations of the payment history, read from the journal away from
// the window's thread: the first screenful shows as soon as it is read, the
// rest follows in batches. Rows are plain values and not editable; sorted by
// a column, they are sorted again once all are read.
class PaymentHistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Outcome, whether the money came in, next to the time: in sight at any
    // width of the window.
    enum Column {
        Time,
        Outcome,
        SourceName,
        Reference,
        Customer,
        Email,
        Amount,
        Currency,
        Provider,
        Failure,
        // Shown and exported only when the conversations come from the
        // shop's shared record.
        Desk
    };
    static constexpr int kColumns = Desk + 1;

    explicit PaymentHistoryModel(QObject* parent = nullptr);
    ~PaymentHistoryModel() override;

    // Replaces the rows with the conversations of the source that the
    // filter admits.
    void load(const ConversationSource& source, const PaymentFilter& filter);
    bool isLoading() const { return m_loader.joinable(); }

    const PaymentConversation& conversation(int row) const { return m_rows.at(row); }
    // The accepted amounts of every row, once all are read.
    const CurrencyTotals& totals() const { return m_summary.accepted; }
    // Why the journal or the shared record could not be read, once the
    // reading ended.
    QString failure() const { return m_summary.failure; }
    // Lines of the journal are far out of time order, once the reading ended.
    bool outOfTimeOrder() const { return m_summary.outOfTimeOrder; }

    static QString caption(int column);
    // A cell as the export writes it: times as "YYYY-MM-DD HH:MM:SS", plain
    // amounts.
    static QString exportedText(const PaymentConversation& conversation, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // All rows are in.
    void loaded();

private:
    void take(quint64 generation, const QList<PaymentConversation>& rows);
    void finish(quint64 generation, const ConversationReader::Summary& summary);
    void sortRows();

    QList<PaymentConversation> m_rows;
    ConversationReader::Summary m_summary;
    // The column the rows are sorted by, when they are.
    std::optional<int> m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    quint64 m_generation = 0;
    // Last, so that it is stopped and waited for before the rest goes.
    std::jthread m_loader;
};
