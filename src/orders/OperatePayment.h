#pragma once

#include "payment/PaymentOrder.h"
#include "sources/OrderListQueries.h"
#include "sources/SelectedOrder.h"

#include <QDate>
#include <QDialog>

#include <optional>

class OrderListModel;
class QHideEvent;
class QKeyEvent;
class PendingPayments;
class PeriodFrame;
class QComboBox;
class SourceSwitch;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
struct AppContext;
struct SharedState;

// The operate window of one order source (OperatePayment_1 to _4): the
// source's orders of a period, optionally only those in one payment state;
// the picked order's customer, amount and status; and from there its
// payment. The four members differ only in their source.
class OperatePayment : public QDialog {
    Q_OBJECT

public:
    OperatePayment(const AppContext& context, SharedState& state, Source source, QWidget* parent = nullptr);
    ~OperatePayment() override;

    // The first load of a run, or a later one; false when the window could
    // not open its source (the merchant was told why).
    bool load();

    // The list procedures: build and show the list; read it again with what
    // other windows wrote since; empty the picked order's fields.
    void GetGrind();
    void dbgRefresh();
    void ResetConn();

    Source source() const { return m_source; }
    QString databasePath() const { return m_databasePath; }
    const std::optional<SelectedOrder>& selectedOrder() const { return m_selected; }
    OrderListModel& list() { return *m_list; }

signals:
    // The list on screen is complete (or shows why it is not).
    void listShown();
    // Another source was picked in the source list, which held
    // sourcesListed entries.
    void sourcePicked(Source source, int sourcesListed);

protected:
    // Another desk may have paid a bill of the shared register meanwhile.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QString locateDatabase() const;
    void listLoaded(const QString& failure);
    void sizeColumns(const QList<OrderListQueries::Column>& layout);
    // Picks the row of the order just sent, when the list read again holds it.
    void reselect();
    void showNoMatch();
    void refuse(const QString& shownText);
    void rowPicked(int row);
    // Shows an order's fields and status and makes it the selected one.
    void showOrder(SelectedOrder order);
    // The picked order as a payment window gets it, once every guard let it
    // go; none when one refused it (the merchant was told why).
    std::optional<PaymentOrder> orderToSend();
    void processPayment();
    void sendPaymentLink();
    void changeStatus();
    void showComments();
    void filterChosen(int index);
    void sortBy(int column);
    // While the source list is open the window's own list is set aside.
    void setListAside();
    void bringListBack();
    void ShowDownButtons();
    void HideDownButtons();
    bool orderPicked();
    // Reads a list of the shared register again, the picked order kept.
    void readSharedListAgain();
    // Process Payment and Change Status act on a picked order only.
    void enableOrderButtons();
    // The list shows status codes and provider numbers as their texts.
    void showCodesAsTexts();
    QHash<int, QString> providerNames() const;
    // The list's statement as the window stands: period, status and order.
    std::optional<OrderListQueries::Statement> shownStatement() const;
    // Export…: every row of the list as shown to a CSV file the merchant
    // picks, written in the background.
    void exportList();
    // Where the main window stands: the order dialogs are placed from it.
    QPoint mainWindowCorner() const;

    const AppContext& m_context;
    SharedState& m_state;
    const Source m_source;
    QString m_databasePath;
    QString m_databasePassword;
    int m_filterValue = 0;
    bool m_refused = false;
    // A source is being chosen: no order is picked, and a list read that
    // ends meanwhile is dropped.
    bool m_listAside = false;
    // An order button's work is under way (its dialogs open): the list is
    // not read again under it.
    bool m_acting = false;
    bool m_refreshing = false;
    bool m_columnsSized = false;
    QString m_reselectKey;
    int m_sortColumn = -1; // the list's own order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::optional<SelectedOrder> m_selected;
    StatusVocabulary::Status m_selectedStatus;
    // The picked order's currency symbol, as the payment page shows it; the
    // window shows the ISO code instead where the symbol is shared.
    QString m_selectedSymbol;

    OrderListModel* m_list = nullptr;
    PendingPayments* m_pendingPayments = nullptr;
    // With the register on a server, the list is read again each minute.
    QTimer* m_sharedRefresh = nullptr;
    QTableView* m_dbgOrder = nullptr;
    QLabel* m_txtGridIsEmpty = nullptr;
    // Offered when the list could not be read (its database held by its
    // program, say): reads it again.
    QPushButton* m_cmdReadAgain = nullptr;
    QLineEdit* m_txtCustomer = nullptr;
    QLineEdit* m_txtCompany = nullptr;
    QLineEdit* m_txtCustEmail = nullptr;
    QLineEdit* m_txtAmount = nullptr;
    QLineEdit* m_txtCurrSymb = nullptr;
    QLineEdit* m_txtPP = nullptr;
    QLineEdit* m_txtDataBase = nullptr;
    QLineEdit* m_txtDefLang = nullptr;
    QLineEdit* m_txtRecID = nullptr;
    QLineEdit* m_txtTempDBid = nullptr;
    QLineEdit* m_txtDBLocation = nullptr; // members 2 to 4
    QLabel* m_picStatus = nullptr;
    QLabel* m_lblPaymentOutcome = nullptr;
    QPushButton* m_cmdShowDetails = nullptr;
    QPushButton* m_cmdChangeSource = nullptr;
    QPushButton* m_cmdProcess = nullptr;
    QPushButton* m_cmdSendLink = nullptr;
    QPushButton* m_cmdChStatus = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QComboBox* m_cboChngStatus = nullptr;
    PeriodFrame* m_period = nullptr;
    SourceSwitch* m_sourceSwitch = nullptr;
};
