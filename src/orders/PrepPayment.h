#pragma once

#include "data/OwnRegister.h"

#include "payment/OutcomeLine.h"
#include "payment/PaymentJournal.h"
#include "payment/PaymentOrder.h"
#include "ui/Message.h"

#include <QDialog>

#include <optional>

class CustomerSearchFrame;
class LimitedTextEdit;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
struct SharedState;

// Bill preparation: a new bill of the own register for one of its customers,
// stored under the next running number with the current provider and
// currency, and paid at once or later. Closed with a bill filled in and not
// stored, it asks whether to store it.
class PrepPayment : public QDialog {
    Q_OBJECT

public:
    PrepPayment(const AppContext& context, SharedState& state, QWidget* parent = nullptr);

    // The key of the bill being prepared: its running number in ten digits.
    QString PrepareId() const { return m_prepareId; }
    bool isStored() const { return m_keepCustomerList; }

    void reject() override;

private:
    void createControls();
    void newPayment();
    void fillCustomerList();
    bool pickCustomer(const QString& name);
    // Adds a customer to the register and picks it.
    void addCustomer();
    bool store();
    // Whether a bill being prepared holds anything the merchant chose or typed.
    bool holdsUnstoredBill() const;
    void processPayment();
    // Sends the stored bill through the payment window; how it ended.
    // The stored bill as a payment window gets it, once every guard let it
    // go; none when one refused it (the merchant was told why).
    std::optional<PaymentOrder> storedBillToSend(const QString& reference);
    std::optional<PaymentJournal::Outcome> sendStoredBill(const QString& reference);
    void sendPaymentLink();
    // Why the stored bill may not be sent now: paid or waiting since; none when it may.
    std::optional<Message> stillUnpaid(const QString& reference) const;
    // Says at once, beside the box, what is wrong with a typed amount.
    void checkTypedAmount(const QString& typed);
    void showOutcome(const QString& reference, const PaymentEnd& end);
    void setEditing(bool editing);
    bool refuse(const Message& text, QWidget* focus = nullptr);

    const AppContext& m_context;
    SharedState& m_state;
    std::optional<OwnRegister> m_register;
    QString m_prepareId;
    // The id of the bill begun: stored under it once, however often Save or
    // Process Payment is pressed.
    QString m_billId;
    // Why the register could not be read, while that stands: said instead of
    // asking for a customer that could not be listed.
    std::optional<Message> m_registerFailure;
    // A payment window is open for the bill.
    bool m_sending = false;
    Money m_storedAmount;
    // Set once the bill is stored, so that New keeps the customer list.
    bool m_keepCustomerList = false;

    QPushButton* m_cmdNewPayment = nullptr;
    QComboBox* m_comboCust = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QPushButton* m_cmdNewCust = nullptr;
    QLineEdit* m_txtCompany = nullptr;
    QLineEdit* m_txtCustID = nullptr;
    QLineEdit* m_txtPP = nullptr;
    QLineEdit* m_txtDataBase = nullptr;
    LimitedTextEdit* m_txtComment = nullptr;
    LimitedTextEdit* m_txtMessage = nullptr;
    QLineEdit* m_txtAmount = nullptr;
    QLineEdit* m_txtCurrSymb = nullptr;
    QLineEdit* m_txtDefLang = nullptr;
    QLineEdit* m_txtCustEmail = nullptr;
    QPushButton* m_cmdProcess = nullptr;
    QPushButton* m_cmdSendLink = nullptr;
    QPushButton* m_cmdSaveReqPayment = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QFrame* m_frame1 = nullptr;
    CustomerSearchFrame* m_frame5 = nullptr;
    QLabel* m_lbOperateNum = nullptr;
    QLabel* m_lblPaymentOutcome = nullptr;
    QLabel* m_lblAmountHint = nullptr;
};
