/*
 * Holds the customers behind a customer list box. setEntries sorts a whole list alphabetically in
 * one pass and swaps it in with a single model reset. data returns the shown text for display and
 * edit roles and the key under Qt::UserRole. makeCustomerList builds the editable combo box around
 * a fresh model parented to that box.
 */
#include "customers/CustomerListModel.h"

#include "ui/NamedWidget.h"

#include <QComboBox>

#include "ui/ListOrder.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

void CustomerListModel::setEntries(QList<CustomerRecords::Entry> entries)
{
    // Sort keys once per entry: comparing them is far cheaper than collating.
    const QCollator order = alphabeticalOrder();
    // One sort key is built per entry. The sort then moves index positions, not entries, so each
    // entry is moved only once into sorted.
    QList<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const CustomerRecords::Entry& entry : std::as_const(entries))
        keys.append(order.sortKey(entry.shown));
    QList<qsizetype> positions(entries.size());
    std::iota(positions.begin(), positions.end(), 0);
    // stable_sort keeps namesakes in the order the entries arrived, so two customers both shown as
    // "Berg" keep their source order.
    std::stable_sort(positions.begin(), positions.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys.at(a).compare(keys.at(b)) < 0; });
    QList<CustomerRecords::Entry> sorted;
    sorted.reserve(entries.size());
    for (const qsizetype position : std::as_const(positions))
        sorted.append(std::move(entries[position]));

    // A single reset, not one insert per row: attached views redraw once for the whole list.
    beginResetModel();
    m_entries = std::move(sorted);
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const CustomerRecords::Entry& entry = m_entries.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return entry.shown;
    if (role == Qt::UserRole)
        return entry.key;
    return {};
}

QComboBox* makeCustomerList(QWidget* parent, const char* objectName)
{
    constexpr int kListCharacters = 30;
    auto* list = makeNamed<QComboBox>(parent, objectName);
    list->setEditable(true);
    // NoInsert keeps text typed into the editable box from ever becoming a new row of the model.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListCharacters);
    // The list owns the model as its parent, so the model is deleted with it; filling the box
    // later goes through setEntries on this model.
    list->setModel(new CustomerListModel(list));
    return list;
}
