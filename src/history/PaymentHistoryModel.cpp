#include "history/PaymentHistoryModel.h"

#include "history/ConversationReader.h"
#include "sources/SourceProgram.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QPointer>

namespace {

constexpr const char* kCaptions[PaymentHistoryModel::kColumns] = {
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Time"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Source"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Reference"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Customer"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "E-mail"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Amount"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Currency"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Provider"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Outcome"),
    QT_TRANSLATE_NOOP("PaymentHistoryModel", "Failure")};

} // namespace

PaymentHistoryModel::PaymentHistoryModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

// A reading still running is stopped (it ends within one block of the
// journal) and waited for.
PaymentHistoryModel::~PaymentHistoryModel() = default;

void PaymentHistoryModel::load(const QString& journalPath, const PaymentFilter& filter)
{
    // The reading before is stopped and waited for.
    m_loader = {};
    beginResetModel();
    m_rows.clear();
    m_summary = {};
    endResetModel();

    const quint64 generation = ++m_generation;
    QPointer<PaymentHistoryModel> model(this);
    m_loader = std::jthread([model, generation, journalPath, filter](std::stop_token stop) {
        const auto deliver = [&](auto&& call) {
            QMetaObject::invokeMethod(model, std::forward<decltype(call)>(call), Qt::QueuedConnection);
        };
        const auto summary = ConversationReader::read(
            journalPath, filter, {},
            [&](QList<PaymentConversation>&& rows) {
                deliver([model, generation, rows = std::move(rows)] {
                    if (model)
                        model->take(generation, rows);
                });
                return !stop.stop_requested();
            },
            stop);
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
    if (generation != m_generation || rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void PaymentHistoryModel::finish(quint64 generation, const ConversationReader::Summary& summary)
{
    if (generation != m_generation || !m_loader.joinable())
        return;
    m_loader.join();
    m_summary = summary;
    emit loaded();
}

QString PaymentHistoryModel::caption(int column)
{
    return QCoreApplication::translate("PaymentHistoryModel", kCaptions[column]);
}

QString PaymentHistoryModel::exportedText(const PaymentConversation& conversation, int column)
{
    switch (Column(column)) {
    case Time:
        return conversation.time.toString(Qt::ISODate);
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
    }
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

Qt::ItemFlags PaymentHistoryModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
