#pragma once

#include "payment/OrderReading.h"
#include "payment/OutcomeLine.h"
#include "payment/PaymentJournal.h"
#include "payment/PaymentOrder.h"
#include "payment/ShopPayments.h"
#include "ui/Message.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QCloseEvent;
class QKeyEvent;
class QNetworkAccessManager;
class QPushButton;
class QTimer;
class QNetworkReply;
class QWebEngineLoadingInfo;
class QWebEngineView;
struct AppContext;
struct SharedState;

// The payment window: probes the gateway's two servers, writes the payment
// page, shows it in the embedded browser where it posts itself, and watches
// the browser until the gateway's last page says "authorised" or
// "unauthorised". An accepted request is recorded in the order's database.
class ProcessPayment : public QDialog {
    Q_OBJECT

public:
    ProcessPayment(const AppContext& context, SharedState& state, PaymentOrder order,
                   QWidget* parent = nullptr);
    ~ProcessPayment() override;

    // The page title, or the file name of the address when there is none.
    QString locationName() const;
    QWebEngineView& browser() { return *m_browseProgress; }
    // How the conversation ended, once it has.
    std::optional<PaymentJournal::Outcome> outcome() const { return m_outcome; }
    // The same, with whether the request went out and an acceptance was
    // marked in its order.
    PaymentEnd end() const { return {m_outcome, m_requestSent, m_recorded}; }

    // Every way out of the window (Close, Escape, the title bar) passes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Stage { Starting, WaitingForServer1, Selecting, AtGateway, Finished };

    void startConversation();
    // The merchant closes the window (Close, Escape, the title bar); once the
    // request reached the gateway he is asked first.
    void closeAsked();
    bool mayClose();
    void server1Ready();
    void selectorProbeFinished(QNetworkReply* reply, int node);
    void timedOut();
    void selectorTick();
    void serverChosen(int node);
    void lookAtPage();
    void recordAcceptance();
    void stopBeforeSending(PaymentJournal::Outcome outcome, const QString& detail, const Message& message,
                           const QString& title = {});
    void gatewayFailed(const QWebEngineLoadingInfo& loading);
    void endUnanswered();
    void scriptCheck();
    void stopTimers();
    void erasePage();
    // Appends a line of the conversation; the reason when the journal could not keep it.
    std::optional<QString> journal(PaymentJournal::Outcome outcome, const QString& detail = {});
    // Brings the shop's shared record up to the journal.
    void followInShopRecord();
    void openLocal(const QString& page, const QString& query = {});
    QNetworkReply* probe(int node, int timeLimitMs);
    QUrl probeUrl(int node) const;

    const AppContext& m_context;
    SharedState& m_state;
    const PaymentOrder m_order;
    OrderReading::OrderData m_data;
    const QString m_conversationId;
    const ShopPayments m_shop;
    Stage m_stage = Stage::Starting;
    int m_selectorTicks = 0;
    int m_gatewayNode = 0;
    bool m_requestSent = false;
    bool m_recorded = false;
    QNetworkReply* m_selectorProbe = nullptr;
    std::optional<PaymentJournal::Outcome> m_outcome;

    QWebEngineView* m_browseProgress = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QLabel* m_lblCurrentSource = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_serverSelector = nullptr;
    QTimer* m_processTimer = nullptr;
    QTimer* m_javaScriptOut = nullptr;
};
