#pragma once

#include <QObject>
#include <QString>

class QTimer;
class QWidget;
struct AppContext;
struct SharedState;

// ShopFactory SalesManager, started from the main window. It holds its
// database while it runs, so before an operate window opens, the copy that
// VAZ Pay started is asked to close; a copy the merchant started is never
// touched.
class SalesManagerControl : public QObject {
    Q_OBJECT

public:
    SalesManagerControl(const AppContext& context, SharedState& state, QWidget& window);

    // The SalesManager button: starts the program of the located source.
    void start();
    // Operate: when VAZ Pay started SalesManager, tells the merchant and
    // begins the six close steps, the first at once.
    void closeBeforeOperate();

    // Empty: not started by VAZ Pay (or closing is over). The process ID:
    // started and not yet asked to close. "0": asked to close.
    const QString& VazCallSalesMan() const { return m_VazCallSalesMan; }
    int CloseTicks() const { return m_CloseTicks; }

private:
    void closeStep();

    const AppContext& m_context;
    SharedState& m_state;
    QWidget& m_window;
    QString m_VazCallSalesMan;
    int m_CloseTicks = 0;
    QTimer* m_CloseProcTimer;
};
