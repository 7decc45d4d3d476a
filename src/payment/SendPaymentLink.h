#pragma once

#include "payment/LinkMail.h"
#include "payment/PaymentJournal.h"
#include "payment/PaymentLinks.h"
#include "payment/PaymentOrder.h"
#include "payment/ShopPayments.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
struct SharedState;

// Sends an order to payment by a link the customer pays later on their own
// phone: the gateway makes the link for the amount the order says now, the
// journal keeps it and the order is marked as sent to payment, naming it.
// The merchant then mails the link to the customer, lets the customer scan
// its QR code at the desk, or copies it. The program watches the link until
// it is paid, expires or is cancelled.
class SendPaymentLink : public QDialog {
    Q_OBJECT

public:
    // How the journal counts what is handed to the customer: a first link,
    // or a reminder (a new link for one that expired).
    enum class Handing { First, Reminder };

    SendPaymentLink(const AppContext& context, const SharedState& state, PaymentOrder order,
                    QWidget* parent = nullptr, Handing handing = Handing::First);
    // A reminder: the link the line made, open still, handed to the customer again.
    SendPaymentLink(const AppContext& context, const SharedState& state, const PaymentJournal::Entry& made,
                    QWidget* parent = nullptr);

    // The link, once the gateway made it and the journal kept it.
    const PaymentJournal::Link& link() const { return m_link; }
    // Whether the conversation ended without a link.
    bool failed() const { return m_stage == Stage::Failed; }

    // Every way out of the window passes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void start();
    // Shows the link, ready to be mailed, copied or scanned.
    void showLink();
    void created(const PaymentLinks::Reply& reply);
    void sendByEmail();
    void emailWith(const QString& password);
    void copyLink();
    // Ends the conversation before a link was given out.
    void fail(PaymentJournal::Outcome outcome, const QString& detail, const std::optional<Message>& message);
    std::optional<QString> journal(PaymentJournal::Outcome outcome, const QString& detail = {});
    // A line of this link's conversation, as of now.
    PaymentJournal::Entry lineOf(PaymentJournal::Outcome outcome, const QString& detail) const;
    // Appends a line, also after the window is gone; why it could not.
    static std::optional<QString> keep(const QString& journalPath, const ShopPayments& shop,
                                       const PaymentJournal::Entry& line);
    OutcomeRecording::PaidOrder paidOrder() const;
    void say(const QString& text, bool trouble);

    const AppContext& m_context;
    const SharedState& m_state;
    const PaymentOrder m_order;
    const QString m_conversationId;
    const ShopPayments m_shop;
    const bool m_reminder = false;
    enum class Stage { NotStarted, Asking, Made, Failed };
    Stage m_stage = Stage::NotStarted;
    OutcomeRecording::Snapshot m_beforeSnapshot;
    OrderState m_marked;
    PaymentJournal::Link m_link;

    PaymentLinks* m_links = nullptr;
    LinkMailer* m_mailer = nullptr;
    QLabel* m_lblLinkStatus = nullptr;
    QLabel* m_lblQrCode = nullptr;
    QLineEdit* m_txtLinkUrl = nullptr;
    QLineEdit* m_txtLinkEmail = nullptr;
    QPushButton* m_cmdLinkEmail = nullptr;
    QPushButton* m_cmdLinkCopy = nullptr;
    QPushButton* m_cmdLinkClose = nullptr;
};
