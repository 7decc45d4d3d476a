#pragma once

#include "customers/CustomerRecords.h"

#include <QAbstractListModel>

// The customers of a list box, sorted alphabetically, each with its key
// (Qt::UserRole). Filled in one step, so that a register of 100,000
// customers shows at once.
class CustomerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<CustomerRecords::Entry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<CustomerRecords::Entry> m_entries;
};

class QComboBox;
class QWidget;

// An editable list box of customers on a CustomerListModel: a register may
// hold 100,000 customers, so the box neither inserts nor measures them one by
// one.
QComboBox* makeCustomerList(QWidget* parent, const char* objectName);
