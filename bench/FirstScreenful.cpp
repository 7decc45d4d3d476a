#include "FirstScreenful.h"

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
    return double(clock.nsecsElapsed()) / 1e6;
}
