#pragma once

#include "history/ConversationSource.h"
#include "history/PaymentConversation.h"
#include "payment/PaymentLinks.h"
#include "payment/ShopPayments.h"

#include <QDialog>

class PaymentHistoryModel;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
struct AppContext;
struct SharedState;

// The payment history: every conversation with the gateway, newest first,
// with what was asked and how it ended. Filters by period, outcome and
// source, searches references, customers and e-mails, totals the accepted
// amounts per currency, writes or prints the closing of what it shows for
// the accountant, records an acceptance its order is still waiting
// for or settles one by hand that can never be recorded, and exports what it
// shows. With the desks sharing a register on a server it shows the whole
// shop, with the desk of each payment, and settles by hand a conversation a
// desk left open. An open payment link is sent to its customer again, or
// cancelled.
class PaymentHistory : public QDialog {
    Q_OBJECT

public:
    PaymentHistory(const AppContext& context, const SharedState& state, QWidget* parent = nullptr);
    ~PaymentHistory() override;

    PaymentHistoryModel& list() { return *m_list; }
    PaymentFilter filter() const;
    // Where the list reads: the shop's shared record when the desks share a
    // register on a server (every desk's, or the one chosen), otherwise, or
    // with "This desk only", this desk's journal.
    ConversationSource source() const;
    // Reads the list again: payment links ended while the window is open
    // show their end.
    void reload();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void layOut();
    // Whether more than the period is chosen: an outcome, a source, a search.
    bool narrowsThePeriod() const;
    void listChanged();
    void rowChanged();
    void recordNow();
    void settleByHand();
    // Asks the gateway about an open link at once, and records what ended.
    void recordLinkNow(const PaymentConversation& conversation);
    void linkLookedAt(const PaymentConversation& conversation, const PaymentLinks::Reply& reply);
    // Whether this desk's journal holds the conversation's lines.
    bool journalHolds(const PaymentConversation& conversation) const;
    void sendReminder();
    void sendNewLink(const PaymentJournal::Entry& expired);
    // The gateway is asked to cancel the link first; only then is its order
    // given back.
    void cancelLink();
    void linkCancelled(const PaymentConversation& conversation, const std::optional<Message>& refused,
                       bool paid);
    // Ends another desk's conversation that stays open (its desk crashed,
    // say), once the merchant checked the gateway's own record.
    void settleOpenConversation(const PaymentConversation& conversation);
    // This desk's acceptance of a conversation, while it waits to be recorded.
    std::optional<PaymentJournal::Entry> acceptanceOf(const PaymentConversation& conversation) const;
    // A short reason the merchant gives, asked with question; none when he
    // gave none, or was told why it was refused.
    std::optional<QString> reasonFor(const QString& question);
    void exportShown();
    void writeClosing();
    void printClosing();
    void showStatus(const QString& text);

    const AppContext& m_context;
    const SharedState& m_state;
    const ShopPayments m_shop;
    PaymentLinks* m_links = nullptr;
    PaymentHistoryModel* m_list = nullptr;
    QTimer* m_searchPause = nullptr;

    QDateEdit* m_dtpFrom = nullptr;
    QDateEdit* m_dtpTo = nullptr;
    QComboBox* m_cboOutcome = nullptr;
    QComboBox* m_cboSource = nullptr;
    QLabel* m_lblDesk = nullptr;
    QComboBox* m_cboDesk = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QTableView* m_grdPayments = nullptr;
    QLabel* m_lblTotals = nullptr;
    QLabel* m_lblStatus = nullptr;
    QPushButton* m_cmdRecordNow = nullptr;
    QPushButton* m_cmdSettle = nullptr;
    QPushButton* m_cmdLinkReminder = nullptr;
    QPushButton* m_cmdLinkCancel = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QPushButton* m_cmdClosing = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdClose = nullptr;
    bool m_columnsSized = false;
};
