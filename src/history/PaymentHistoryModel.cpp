/*
 * Feeds the history table from a background reading. load clears the rows and starts a thread on
 * the source, and each batch that thread reads is posted back to the model's thread: take appends
 * it, and finish stores the summary, sorts and emits loaded. A generation number, raised by every
 * load, lets take and finish drop what an earlier reading still had queued. data formats cells for
 * the screen, while exportedText gives the fixed forms that export and locale-aware sorting use.
 * sortRows reorders by the chosen column and moves persistent indexes along with their rows.
 */
#include "history/PaymentHistoryModel.h"

#include "history/ConversationReader.h"
#include "sources/SourceProgram.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QPointer>

#include <numeric>

namespace {

// Indexed by the Column values, so its order must follow the enum; the texts are only marked for
// translation here and are translated in caption.
constexpr const char* kCaptions[PaymentHistoryModel::kColumns] = {
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Time"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Outcome"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Source"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Reference"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Customer"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "E-mail"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Amount"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Currency"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Provider"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Failure"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Desk")};

// Whether a comes before b in column, ascending: times and amounts by value
// (a request without an amount first), the rest as the user's language
// orders words.
bool before(const PaymentConversation& a, const PaymentConversation& b, int column)
{
    switch (column) {
    case PaymentHistoryModel::Time:
        return a.time < b.time;
    case PaymentHistoryModel::Amount:
        // A missing amount sorts before any amount, and two missing amounts compare equal, so the
        // stable sort keeps them in reading order: a without and b with gives true, a with and b
        // without gives false.
        if (!a.request.amount || !b.request.amount)
            return !a.request.amount && b.request.amount;
        return *a.request.amount < *b.request.amount;
    default:
        return QString::localeAwareCompare(PaymentHistoryModel::exportedText(a, column),
                                           PaymentHistoryModel::exportedText(b, column)) < 0;
    }
}

} // namespace

PaymentHistoryModel::PaymentHistoryModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

// A reading still running is stopped (it ends within one block of the
// journal) and waited for.
PaymentHistoryModel::~PaymentHistoryModel() = default;

void PaymentHistoryModel::load(const ConversationSource& source, const PaymentFilter& filter)
{
    // The reading before is stopped and waited for.
    m_loader = {};
    // Assigning an empty jthread requested stop on the old thread and joined it, so the old
    // reading posts nothing new after this reset; what it had already posted is dropped by the
    // generation check.
    beginResetModel();
    m_rows.clear();
    m_summary = {};
    endResetModel();

    // Raised before the new thread starts, so every call queued by an earlier load carries an
    // older number and is ignored by take and finish.
    const quint64 generation = ++m_generation;
    // Every delivered call checks this guard before it touches the model.
    QPointer<PaymentHistoryModel> model(this);
    m_loader = std::jthread([model, generation, source, filter](std::stop_token stop) {
        const auto deliver = [&](auto&& call) {
            // Queued, so take and finish run on the model's own thread and never on the reader's.
            QMetaObject::invokeMethod(model, std::forward<decltype(call)>(call), Qt::QueuedConnection);
        };
        const auto summary = source.read(
            filter, {},
            [&](QList<PaymentConversation>&& rows) {
                deliver([model, generation, rows = std::move(rows)] {
                    if (model)
                        model->take(generation, rows);
                });
                // Returning false once stop is requested tells the source to end the reading
                // early.
                return !stop.stop_requested();
            },
            stop);
        // Without a summary nothing more is delivered, so loaded is not emitted for this reading.
        if (!summary)
            return;
        deliver([model, generation, summary = *summary] {
            if (model)
                model->finish(generation, summary);
        });
    });
}

void PaymentHistoryModel::take(quint64 generation, const QList<PaymentConversation>& rows)
{
    // An empty batch is skipped because beginInsertRows needs last to be at least first; with 5
    // rows already in and a batch of 3, rows 5 to 7 are inserted.
    if (generation != m_generation || rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void PaymentHistoryModel::finish(quint64 generation, const ConversationReader::Summary& summary)
{
    // The join returns quickly because finish is the thread's last delivery; the joinable check
    // makes a second finish for the same reading do nothing, and after the join isLoading is
    // false.
    if (generation != m_generation || !m_loader.joinable())
        return;
    m_loader.join();
    m_summary = summary;
    // Rows arrive in reading order batch by batch, so a column sort chosen during the reading is
    // applied again over all of them.
    sortRows();
    emit loaded();
}

QString PaymentHistoryModel::caption(int column)
{
    // column must be within 0 to kColumns - 1; headerData checks this before calling.
    return QCoreApplication::translate("PaymentHistoryModel", kCaptions[column]);
}

QString PaymentHistoryModel::exportedText(const PaymentConversation& conversation, int column)
{
    switch (Column(column)) {
    case Time:
        // As every spreadsheet reads a date and time.
        return conversation.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case SourceName:
        return SourceProgram::name(sourceOf(conversation.context));
    case Reference:
        return conversation.reference;
    case Customer:
        return conversation.request.customer;
    case Email:
        return conversation.request.email;
    case Amount:
        return conversation.request.amount ? conversation.request.amount->toDecimalText() : QString();
    case Currency:
        return conversation.request.currencyIso;
    case Provider:
        return conversation.provider;
    case Outcome:
        return PaymentConversation::outcomeText(conversation.outcome);
    case Failure:
        return conversation.failure;
    case Desk:
        return conversation.desk;
    }
    // Reached only for a value outside the enum.
    return {};
}

int PaymentHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PaymentHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant PaymentHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const PaymentConversation& conversation = m_rows.at(index.row());
    const bool waiting = conversation.outcome == PaymentConversation::Outcome::AcceptedWaiting;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Time)
            return QLocale().toString(conversation.time, QLocale::ShortFormat);
        if (index.column() == Amount)
            return conversation.request.amount ? conversation.request.amount->toDisplayText() : QString();
        return exportedText(conversation, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == Amount ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // A conversation accepted but not yet recorded is drawn bold, in the palette's tooltip
        // colours.
        if (waiting) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // An acceptance not yet marked in its order stands out.
        if (waiting)
            return QGuiApplication::palette().brush(QPalette::ToolTipBase);
        return {};
    case Qt::ForegroundRole:
        if (waiting)
            return QGuiApplication::palette().brush(QPalette::ToolTipText);
        return {};
    default:
        return {};
    }
}

QVariant PaymentHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return caption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PaymentHistoryModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the table leaves the current sort as it is.
    if (column < 0 || column >= kColumns)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
}

void PaymentHistoryModel::sortRows()
{
    // Until a column is chosen the rows stay in the order the source delivered them; fewer than
    // two rows need no reordering.
    if (!m_sortColumn || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Where each row goes, so that the picked row stays picked.
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    const int column = *m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Descending swaps the arguments instead of negating the result, so equal rows still keep
    // their reading order under the stable sort.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return descending ? before(m_rows.at(b), m_rows.at(a), column)
                          : before(m_rows.at(a), m_rows.at(b), column);
    });
    QList<PaymentConversation> sorted;
    sorted.reserve(m_rows.size());
    // newRowOf maps each old row to its new one: order 2, 0, 1 puts old row 2 first and gives
    // newRowOf 1, 2, 0.
    QList<int> newRowOf(m_rows.size());
    for (int row = 0; row < order.size(); ++row) {
        sorted.append(m_rows.at(order.at(row)));
        newRowOf[order.at(row)] = row;
    }
    m_rows = std::move(sorted);
    // Persistent indexes, such as the view's selection and current row, are moved to their rows'
    // new places before layoutChanged is emitted.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex& index : persistent)
        moved.append(this->index(newRowOf.at(index.row()), index.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::ItemFlags PaymentHistoryModel::flags(const QModelIndex& index) const
{
    // Rows can be picked but never edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
