/*
 * Times how long a list model takes, from its construction, to hold a first screenful of rows, for
 * the order list and the payment history alike. Each function runs a local event loop that quits
 * once kScreenful rows are in or the model reports it has loaded, so a result shorter than a
 * screenful still ends the wait.
 */
#include "FirstScreenful.h"

#include "history/PaymentHistoryModel.h"
#include "orders/OrderListModel.h"

#include <QElapsedTimer>
#include <QEventLoop>

double modelFirstScreenfulMs(const QString& location, Source source,
                             const OrderListQueries::Statement& statement)
{
    QElapsedTimer clock;
    clock.start();
    OrderListModel model(OrderListQueries::columns(source));
    QEventLoop shown;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &shown, [&] {
        if (model.rowCount() >= kScreenful)
            shown.quit();
    });
    QObject::connect(&model, &OrderListModel::loaded, &shown, &QEventLoop::quit);
    model.load(location, {}, statement);
    shown.exec();
    // Nanoseconds divided by 1e6: 2,500,000 ns gives 2.5 ms.
    return double(clock.nsecsElapsed()) / 1e6;
}

std::pair<double, int> historyFirstScreenfulMs(const ConversationSource& source, const PaymentFilter& filter)
{
    QElapsedTimer clock;
    clock.start();
    PaymentHistoryModel model;
    QEventLoop shown;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &shown, [&] {
        if (model.rowCount() >= kScreenful)
            shown.quit();
    });
    QObject::connect(&model, &PaymentHistoryModel::loaded, &shown, &QEventLoop::quit);
    model.load(source, filter);
    shown.exec();
    return {double(clock.nsecsElapsed()) / 1e6, model.rowCount()};
}
