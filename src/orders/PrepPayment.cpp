/*
 * A dialog that prepares a bill in the own register and sends it. A customer is picked from the
 * register, an amount and two texts are typed, and store writes the bill under the next order
 * number. processPayment and sendPaymentLink both store first, then pass the bill through
 * storedBillToSend, which runs the provider, amount, shop-payment and still-unpaid checks before
 * it builds the PaymentOrder that a ProcessPayment or SendPaymentLink window takes. setEditing
 * switches between the editing state and the stored state, in which New and Close show. The open
 * register, NextOrderNum in SharedState and m_registerFailure carry state from one call to the
 * next.
 */
#include "orders/PrepPayment.h"
#include "payment/OutcomeLine.h"
#include "sources/SourceProgram.h"
#include "sources/StatusVocabulary.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "customers/CustomerSearchFrame.h"
#include "customers/NewCustomer.h"
#include "data/SettingsDatabase.h"
#include "orders/AmountRow.h"
#include "orders/BillAmount.h"
#include "payment/AmountCheck.h"
#include "payment/PaymentGuard.h"
#include "payment/ProcessPayment.h"
#include "payment/SendPaymentLink.h"
#include "payment/ShopPayments.h"
#include "ui/Contrast.h"
#include "ui/LimitedTextEdit.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Window size in twips, converted by Twips::size when the window is fitted.
constexpr int kWidthTwips = 7755;
constexpr int kHeightTwips = 7590;
// The most characters each of the comment and message boxes takes.
constexpr int kTextLimit = 250;
// A wrong amount's hint; the amount as read shows in the window's own colour.

const QString kOwnRegisterName = SourceProgram::name(Source::OwnRegister);
// Only marked for translation here; tr translates it where it is shown.
const char* const kSelectCustomer = QT_TRANSLATE_NOOP("PrepPayment", "Select Customer");

} // namespace

PrepPayment::PrepPayment(const AppContext& context, SharedState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_state(state)
{
    setObjectName(QStringLiteral("PrepPayment"));
    setWindowTitle(tr("Payment Processing"));
    // The controls must exist before WindowSize fits the window and before the lines below fill
    // them.
    createControls();
    WindowSize::fit(*this, Twips::size(kWidthTwips, kHeightTwips), m_context.folder.windowSizesFile());

    m_txtPP->setText(m_state.userdef.txtPP);
    m_txtCurrSymb->setText(m_state.userdef.txtCurrSymb);
    m_txtDataBase->setText(kOwnRegisterName);
    m_frame5->setSourceName(kOwnRegisterName);
    m_txtDefLang->setText(
        QStringLiteral("( %1 ) %2").arg(m_state.userdef.txtTempLang, m_state.userdef.txtTempLangName));
    // newPayment opens the register and fills the customer list, so a register failure is reported
    // while the dialog is being built.
    newPayment();
    m_comboCust->setFocus();
}

void PrepPayment::createControls()
{
    m_cmdNewPayment = makeNamed<QPushButton>(this, "cmdNewPayment", tr("&New"));
    m_txtDataBase = makeDisplayBox(this, "txtDataBase", Weight::Bold);
    m_txtDataBase->setAccessibleName(tr("Bill reference"));
    m_txtPP = makeDisplayBox(this, "txtPP", Weight::Bold);
    m_txtPP->setAccessibleName(tr("Payment provider"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_cmdNewPayment);
    top->addWidget(m_txtDataBase, 2);
    top->addWidget(m_txtPP, 1);

    // The customer frame, with the search frame laid over it when shown.
    m_frame1 = makeNamed<QFrame>(this, "Frame1");
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_comboCust = makeNamed<QComboBox>(m_frame1, "ComboCust");
    m_comboCust->setEditable(true);
    m_comboCust->setInsertPolicy(QComboBox::NoInsert);
    m_cmdSearch = makeNamed<QPushButton>(m_frame1, "cmdSearch");
    m_cmdSearch->setAccessibleName(tr("Search for a customer"));
    m_cmdSearch->setIcon(QIcon(QStringLiteral(":/ui/search.png")));
    m_cmdSearch->setToolTip(tr("Search"));
    m_cmdNewCust = makeNamed<QPushButton>(m_frame1, "cmdNewCust", tr("New C&ustomer..."));
    m_cmdNewCust->setToolTip(tr("Add a customer to the register and pick it for this bill"));
    m_txtCompany = makeDisplayBox(m_frame1, "txtCompany", Weight::Normal);
    m_txtCustEmail = makeDisplayBox(m_frame1, "txtCustEmail", Weight::Normal);
    m_txtCustEmail->setAlignment(Qt::AlignCenter);
    m_txtCustID = makeDisplayBox(m_frame1, "txtCustID", Weight::Normal);
    // Hidden: it holds the picked customer's number, which store writes into the bill and
    // holdsUnstoredBill checks.
    m_txtCustID->hide();
    auto* customer = new QGridLayout(m_frame1);
    customer->addWidget(makeCaption(tr("Customer:"), *m_comboCust, m_frame1), 0, 0);
    customer->addWidget(m_comboCust, 0, 1);
    customer->addWidget(m_cmdSearch, 0, 2);
    customer->addWidget(m_cmdNewCust, 0, 3);
    customer->addWidget(makeCaption(tr("Company:"), *m_txtCompany, m_frame1), 1, 0);
    customer->addWidget(m_txtCompany, 1, 1, 1, 3);
    customer->addWidget(makeCaption(tr("Email:"), *m_txtCustEmail, m_frame1), 2, 0);
    customer->addWidget(m_txtCustEmail, 2, 1, 1, 3);
    customer->setColumnStretch(1, 1);

    // The search uses whatever register is held when it runs, and fails with a message when none
    // is open.
    m_frame5 = new CustomerSearchFrame(
        m_context, {"Frame5", "CloseFr5", tr("Incorrect procedure")},
        [this](const QStringList& words) {
            if (!m_register)
                return DbResult<QList<CustomerSearch::Hit>>::failure(tr("The bill register is not open"));
            return CustomerSearch::find(m_register->database(),
                                        CustomerSearch::columnsOfSource(Source::OwnRegister), words);
        },
        this);
    m_frame5->hide();

    auto* frame2 =
        makeNamed<QGroupBox>(this, "Frame2", tr("Your own comments ( Non visible to customer ) :   "));
    m_txtComment = makeNamed<LimitedTextEdit>(frame2, "txtComment", kTextLimit);
    (new QVBoxLayout(frame2))->addWidget(m_txtComment);
    auto* frame3 = makeNamed<QGroupBox>(this, "Frame3", tr("Message to Customer:   "));
    m_txtMessage = makeNamed<LimitedTextEdit>(frame3, "txtMessage", kTextLimit);
    (new QVBoxLayout(frame3))->addWidget(m_txtMessage);

    const AmountRow amountRow = makeAmountRow(this, makeNamed<QLineEdit>(this, "txtAmount"));
    m_txtAmount = amountRow.amount;
    m_txtCurrSymb = amountRow.currencySymbol;
    m_txtDefLang = amountRow.language;
    // As the amount is typed, the hint says what is wrong with it, or the
    // amount as it is read and will be sent, so that a misread shows before
    // the card page does.
    m_lblAmountHint = makeNamed<QLabel>(this, "lblAmountHint");
    // Shown by checkTypedAmount once something has been typed.
    m_lblAmountHint->hide();
    connect(m_txtAmount, &QLineEdit::textEdited, this, &PrepPayment::checkTypedAmount);

    m_cmdProcess = makeNamed<QPushButton>(this, "cmdProcess", tr("&Process Payment"));
    m_cmdSendLink = makeNamed<QPushButton>(this, "cmdSendLink", tr("Send Payment &Link…"));
    m_cmdSendLink->setToolTip(tr("Store the bill and send the customer a link to pay it later, on their own "
                                 "phone or computer: by e-mail, as a QR code, or copied"));
    m_cmdSaveReqPayment = makeNamed<QPushButton>(this, "cmdSaveReqPayment", tr("&Save"));
    m_cmdCancel = makeNamed<QPushButton>(this, "cmdCancel", tr("&Cancel"));
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));
    m_lblPaymentOutcome = makeNamed<QLabel>(this, "lblPaymentOutcome");
    QFont outcomeFont = m_lblPaymentOutcome->font();
    outcomeFont.setBold(true);
    m_lblPaymentOutcome->setFont(outcomeFont);
    m_lblPaymentOutcome->hide();
    // A hidden holder of an operate number: storedBillToSend copies it into the shared state and
    // takes the order's context from it.
    m_lbOperateNum = makeNamed<QLabel>(this, "LbOperateNum", QStringLiteral("0"));
    m_lbOperateNum->hide();
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_cmdProcess, 0, 0);
    buttons->addWidget(m_cmdSaveReqPayment, 0, 1);
    buttons->addWidget(m_cmdSendLink, 0, 2, Qt::AlignLeft);
    buttons->addWidget(m_cmdCancel, 0, 3);
    // Cancel and Close share a cell; setEditing shows exactly one of them.
    buttons->addWidget(m_cmdClose, 0, 3);
    buttons->setColumnStretch(2, 1);

    auto* layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addWidget(m_frame1, 1, 0);
    // Same cell as the customer frame, so the search frame covers it when shown.
    layout->addWidget(m_frame5, 1, 0);
    layout->addWidget(frame2, 2, 0);
    layout->addWidget(frame3, 3, 0);
    layout->addLayout(amountRow.layout, 4, 0);
    layout->addWidget(m_lblAmountHint, 5, 0, Qt::AlignRight);
    layout->addLayout(buttons, 6, 0);
    layout->addWidget(m_lblPaymentOutcome, 7, 0);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(3, 1);

    connect(m_cmdNewPayment, &QPushButton::clicked, this, &PrepPayment::newPayment);
    connect(m_comboCust, &QComboBox::activated, this, [this] { pickCustomer(m_comboCust->currentText()); });
    connect(m_cmdSearch, &QPushButton::clicked, m_frame5, &CustomerSearchFrame::open);
    connect(m_cmdNewCust, &QPushButton::clicked, this, &PrepPayment::addCustomer);
    // The search frame hides only when the pick succeeds, so after a failed pick the hits stay to
    // choose from.
    connect(m_frame5, &CustomerSearchFrame::hitPicked, this, [this](const QString& name, const QVariant&) {
        m_comboCust->setCurrentText(name);
        if (pickCustomer(name))
            m_frame5->hide();
    });
    connect(m_cmdSaveReqPayment, &QPushButton::clicked, this, &PrepPayment::store);
    connect(m_cmdProcess, &QPushButton::clicked, this, &PrepPayment::processPayment);
    connect(m_cmdSendLink, &QPushButton::clicked, this, &PrepPayment::sendPaymentLink);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

bool PrepPayment::holdsUnstoredBill() const
{
    // A hidden Cancel button means the dialog is not editing: the bill was stored, or none could
    // be begun.
    if (m_cmdCancel->isHidden())
        return false;
    return !m_txtCustID->text().isEmpty() || !m_txtAmount->text().trimmed().isEmpty() ||
           !m_txtComment->toPlainText().isEmpty() || !m_txtMessage->toPlainText().isEmpty();
}

void PrepPayment::reject()
{
    // When something is typed but not stored, the merchant is asked first; the dialog stays open
    // when the prompt does not allow closing, and the prompt is given store as its way to save.
    if (holdsUnstoredBill() &&
        !m_context.prompt.mayCloseUnsaved(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The bill %1 is not stored. Save it?"))
                .arg(m_prepareId + QStringLiteral("-1")),
            [this] { return store(); }))
        return;
    QDialog::reject();
}

void PrepPayment::setEditing(bool editing)
{
    // Only the input boxes are switched; the display boxes stay read-only either way.
    for (QWidget* box : std::initializer_list<QWidget*>{m_comboCust, m_txtComment, m_txtMessage, m_txtAmount})
        box->setEnabled(editing);
    m_cmdNewPayment->setVisible(!editing);
    m_cmdClose->setVisible(!editing);
    m_cmdProcess->setVisible(editing);
    m_cmdSendLink->setVisible(editing);
    m_cmdCancel->setVisible(editing);
    m_cmdSaveReqPayment->setVisible(editing);
    m_cmdSearch->setVisible(editing);
    m_cmdNewCust->setVisible(editing);
}

void PrepPayment::newPayment()
{
    m_lblPaymentOutcome->hide();
    // On failure m_register is emptied, so search, new customer and pick all find no register.
    auto opened = OwnRegister::open(m_context.ownRegister());
    if (!opened) {
        m_register.reset();
        setEditing(false);
        refuse(opened.error() + kLineBreak +
               Message(staticMetaObject, QT_TR_NOOP("The bill register could not be opened.")));
        return;
    }
    m_register.emplace(std::move(*opened));
    // Counts on from the shared NextOrderNum, which store also writes, so each new bill is
    // numbered after the last stored one.
    const auto next = m_register->nextOrderNumber(m_state.NextOrderNum);
    if (!next) {
        setEditing(false);
        refuse(next.error() + kLineBreak +
               Message(staticMetaObject, QT_TR_NOOP("The bill register could not be read.")));
        return;
    }
    m_state.NextOrderNum = *next;
    m_prepareId = OwnRegister::keyText(*next);
    m_billId = OwnRegister::newBillId();

    // Set by store, so the bill begun right after a stored one keeps the list as it was; every
    // other new bill reads it afresh.
    if (!m_keepCustomerList)
        fillCustomerList();
    m_keepCustomerList = false;

    for (QLineEdit* box : {m_txtCustID, m_txtCompany, m_txtCustEmail, m_txtAmount})
        box->clear();
    m_lblAmountHint->hide();
    m_txtComment->clear();
    m_txtMessage->clear();
    // The combo shows a prompt instead of a name until a customer is picked.
    showPromptText(*m_comboCust, tr(kSelectCustomer));
    setEditing(true);
    // In this dialog every reference is the key followed by "-1", as processPayment,
    // sendPaymentLink and reject build it too.
    m_txtDataBase->setText(tr("Ref. No.: ") + m_prepareId + QStringLiteral("-1"));
}

void PrepPayment::fillCustomerList()
{
    m_comboCust->clear();
    const auto names = m_register->customerNames();
    if (!names) {
        // Kept, so that store reports the register's failure instead of asking for a customer.
        m_registerFailure =
            Message(staticMetaObject, QT_TR_NOOP("The customers could not be read: %1")).arg(names.error());
        refuse(*m_registerFailure);
        return;
    }
    m_registerFailure.reset();
    QStringList sorted = *names;
    // Sorted here rather than in the query.
    sortAlphabetically(sorted);
    m_comboCust->addItems(sorted);
}

void PrepPayment::addCustomer()
{
    if (!m_register)
        return;
    NewCustomer dialog(m_context, m_register->database(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list is read again: it shows the new customer, and any that
    // another desk added meanwhile.
    fillCustomerList();
    m_comboCust->setCurrentText(dialog.pickedName());
    // The combo's text is set first, so the pick and the combo show the same name.
    pickCustomer(dialog.pickedName());
    m_txtAmount->setFocus();
}

bool PrepPayment::pickCustomer(const QString& name)
{
    // With no register the pick fails as if no record were found.
    const auto customer = m_register
                              ? m_register->customerByName(name)
                              : DbResult<OwnRegister::Customer>::failure(QStringLiteral("No current record"));
    // Nothing of an earlier pick may stay to be stored or paid.
    for (QLineEdit* box : {m_txtCustID, m_txtCompany, m_txtCustEmail})
        box->clear();
    QString failure;
    m_registerFailure.reset();
    if (!customer) {
        failure = customer.error();
        // A failure other than DbError::Other belongs to the register: it is kept and shown as a
        // warning. Other asks the merchant to select a customer.
        if (customer.errorKind() != DbError::Other)
            m_registerFailure = Message(staticMetaObject, QT_TR_NOOP("The customer could not be read: %1"))
                                    .arg(customer.error());
    } else {
        m_txtCustID->setText(QString::number(customer->id));
        // A customer without a company is a customer like any other.
        m_txtCompany->setText(customer->company.value_or(QString()));
        if (customer->email)
            m_txtCustEmail->setText(*customer->email);
        else
            failure = QStringLiteral("Invalid use of Null");
    }
    if (failure.isEmpty())
        return true;
    // A register that could not answer is said as it is: the customer was
    // picked, and asking for one would mislead.
    if (m_registerFailure)
        m_context.prompt.warning(this, *m_registerFailure);
    else
        m_context.prompt.failure(
            this, failure + Message(staticMetaObject, QT_TR_NOOP(". Please select Customer.")));
    return false;
}

bool PrepPayment::refuse(const Message& text, QWidget* focus)
{
    m_context.prompt.warning(this, text);
    if (focus)
        focus->setFocus();
    // Always false, so a check can end with return refuse(...).
    return false;
}

bool PrepPayment::store()
{
    // The register's failure comes first: with it, an empty email means the register could not
    // answer, not that nobody was picked.
    if (m_txtCustEmail->text().isEmpty() && m_registerFailure)
        return refuse(*m_registerFailure);
    if (m_txtCustEmail->text().isEmpty()) {
        m_context.prompt.message(
            this, Message(staticMetaObject, QT_TR_NOOP("Please select a customer from the list. ")));
        return false;
    }
    if (m_txtAmount->text().isEmpty())
        return refuse(Message(staticMetaObject, QT_TR_NOOP("Please enter amount. ")), m_txtAmount);

    const QString typed = m_txtAmount->text();
    const BillAmount::Reading reading = BillAmount::read(typed);
    // The box is rewritten with the reading's text before any refusal, so the merchant sees what
    // was read.
    m_txtAmount->setText(reading.shownText);
    const QString symbol = m_state.userdef.txtCurrSymb;
    switch (reading.outcome) {
    case BillAmount::Reading::Outcome::Empty:
    case BillAmount::Reading::Outcome::NotANumber:
        return refuse(Message(staticMetaObject, QT_TR_NOOP("Incorrect value. ")) + kLineBreak +
                          Message(staticMetaObject,
                                  QT_TR_NOOP("The Amount box takes an amount such as %1, with at most two "
                                             "decimals."))
                              .arg(BillAmount::example()),
                      m_txtAmount);
    // The limit in this text is written out in words; it does not come from BillAmount::kMaximum.
    case BillAmount::Reading::Outcome::TooBig:
        return refuse(
            Message(staticMetaObject,
                    QT_TR_NOOP("The amount is too big, the maximum allowed amount is 19 999 999,99 ")) +
                symbol + QStringLiteral("  "),
            m_txtAmount);
    case BillAmount::Reading::Outcome::Accepted:
        break;
    }
    // "1,250" may be a thousand or one and a quarter: the merchant says which.
    if (reading.askFirst && !m_context.prompt.confirmRisky(
                                this, Message(staticMetaObject, QT_TR_NOOP("Read as %1 %2. Is that right?"))
                                          .arg(reading.shownText, m_state.userdef.txtCurrISO))) {
        // Declining the reading puts back exactly what was typed.
        m_txtAmount->setText(typed);
        m_txtAmount->setFocus();
        return false;
    }
    // A zero amount is stored only when the merchant confirms it.
    if (reading.amount.isZero() &&
        !m_context.prompt.confirm(this, QStringLiteral("0 ") + symbol + QStringLiteral("  ???"))) {
        m_txtAmount->setFocus();
        return false;
    }
    // Checked against the number the bill would take, before anything is written.
    if (m_state.NextOrderNum > OwnRegister::kLastOrderNumber)
        return refuse(
            Message(staticMetaObject,
                    QT_TR_NOOP("The bill register is full: bill numbers end at %1. No bill was stored. "))
                .arg(OwnRegister::kLastOrderNumber));

    // A text holding an apostrophe is rewritten by OwnRegister::storedText, and the box then shows
    // the rewritten text.
    for (LimitedTextEdit* box : {m_txtComment, m_txtMessage}) {
        if (box->toPlainText().contains(u'\''))
            box->setPlainText(OwnRegister::storedText(box->toPlainText()));
    }

    OwnRegister::Bill bill;
    bill.id = m_billId;
    // The bill is dated from the context's clock when stored, not when it was begun.
    bill.date = m_context.clock.now();
    bill.customerId = m_txtCustID->text().toInt();
    bill.currencyIso = m_state.userdef.txtCurrISO;
    bill.amount = reading.amount;
    // Kept for storedBillToSend: the amount sent is the one stored, not whatever the box holds
    // later.
    m_storedAmount = reading.amount;
    bill.providerId = m_state.userdef.txtPPNum.toInt();
    bill.hiddenComment = m_txtComment->storedText();
    bill.publicComment = m_txtMessage->storedText();
    // Given the number expected; storeBill returns the number actually used.
    const auto stored = m_register->storeBill(bill, m_state.NextOrderNum);
    if (!stored)
        return refuse(Message(staticMetaObject, QT_TR_NOOP("The bill could not be stored: ")) +
                      stored.error());
    // Another desk sharing the register may have stored a bill since this one
    // was begun: the bill goes on under the number it got.
    m_state.NextOrderNum = *stored;
    // m_prepareId follows the stored number, so the reference built after store names the bill as
    // stored.
    m_prepareId = OwnRegister::keyText(*stored);
    // The number it got is said: another desk may have taken the one shown.
    m_lblPaymentOutcome->setText(tr("Stored as %1").arg(OwnRegister::orderId(*stored)));
    m_lblPaymentOutcome->show();

    setEditing(false);
    m_txtDataBase->setText(kOwnRegisterName);
    // The next newPayment keeps the customer list as it is.
    m_keepCustomerList = true;
    return true;
}

void PrepPayment::checkTypedAmount(const QString& typed)
{
    QString hint;
    // Runs on every edit, and reads the text the same way store does.
    const BillAmount::Reading reading = BillAmount::read(typed);
    switch (reading.outcome) {
    case BillAmount::Reading::Outcome::Accepted:
        hint = tr("Read as %1 %2").arg(reading.amount.toDisplayText(), m_state.userdef.txtCurrSymb);
        break;
    case BillAmount::Reading::Outcome::Empty:
        // An empty box is not wrong yet; blanks are.
        if (typed.isEmpty())
            break;
        // Blanks only: the same hint as for a text that is no number.
        [[fallthrough]];
    case BillAmount::Reading::Outcome::NotANumber:
        hint = tr("Not an amount: type it as %1, with at most two decimals.").arg(BillAmount::example());
        break;
    case BillAmount::Reading::Outcome::TooBig:
        hint = tr("Too big: the most a bill may be is %1.").arg(BillAmount::kMaximum.toDisplayText());
        break;
    }
    QPalette palette = this->palette();
    // The warning colour is chosen to stand out on the window's background; an accepted reading
    // keeps the window's text colour.
    if (reading.outcome != BillAmount::Reading::Outcome::Accepted)
        palette.setColor(QPalette::WindowText, Contrast::warningTextOn(palette.color(QPalette::Window)));
    m_lblAmountHint->setPalette(palette);
    m_lblAmountHint->setText(hint);
    // Hidden for an empty box.
    m_lblAmountHint->setVisible(!hint.isEmpty());
}

void PrepPayment::showOutcome(const QString& reference, const PaymentEnd& end)
{
    // Stays until the next action, so the merchant sees how it went and keeps the number.
    m_lblPaymentOutcome->setText(outcomeLine(tr("Ref. No.: ") + reference, end));
    m_lblPaymentOutcome->show();
}

void PrepPayment::processPayment()
{
    // A second activation while the bill's payment window is open (clicks
    // queued behind the first) sends nothing more.
    if (m_sending)
        return;
    // Puts m_sending back to false on every way out of this method.
    const QScopedValueRollback sending(m_sending, true);
    // A refused store ends it here, before any send.
    if (!store())
        return;
    // A declined card may be followed by another: the same bill, under the
    // same number, is offered again as long as the merchant wants it.
    const QString reference = m_prepareId + QStringLiteral("-1");
    // The loop body is empty; all the work is in the condition. store ran once, and each round
    // sends the same stored bill. An outcome of nullopt, meaning nothing was sent, or anything but
    // Unauthorised ends the loop, and so does a no from the merchant.
    while (
        sendStoredBill(reference) == PaymentJournal::Outcome::Unauthorised &&
        m_context.prompt.confirm(
            this, Message(staticMetaObject, QT_TR_NOOP("The payment of Ref. No.: %1 was declined. Send the "
                                                       "same bill to the gateway again?"))
                      .arg(reference))) {
    }
}

std::optional<Message> PrepPayment::stillUnpaid(const QString& reference) const
{
    // The key is bound as text, the same reference that was stored.
    const auto bill = m_register->database().queryRow(
        QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = ?"), {reference});
    if (!bill)
        return Message(staticMetaObject, QT_TR_NOOP("The state of order %1 could not be read: %2"))
            .arg(reference, bill.error());
    const int status = bill->integer(QStringLiteral("PaymentStatusID"));
    // Only a bill still marked as not paid may be sent.
    if (status == OwnRegister::kNotPaid)
        return std::nullopt;
    return Message(staticMetaObject, QT_TR_NOOP("Order %1 is \"%2\" now, so it is not sent to payment."))
        .arg(reference, StatusVocabulary::GetsStatus(Context::BillPreparation, status).text);
}

std::optional<PaymentOrder> PrepPayment::storedBillToSend(const QString& reference)
{
    // A stored bill that cannot be sent now can be paid from the list later.
    const auto provider = PaymentGuard::account(m_context.openSettings(), m_state.userdef.txtPPNum.toInt());
    // A provider that cannot be read gives its own refusal; otherwise the stored amount is
    // checked.
    std::optional<Message> refused =
        provider ? AmountCheck::refusal(reference, m_storedAmount) : std::optional(provider.refusal());
    // Another desk sharing the register may list the bill already, and be
    // paying it: the payment window claims it before the request goes out.
    if (!refused)
        refused = ShopPayments::of(m_context).refusal(
            ShopPayments::orderOf(Context::BillPreparation, m_context.ownRegister(), reference), reference,
            m_context.clock.today());
    if (!refused)
        refused = stillUnpaid(reference);
    // Each check ran only while no earlier one had refused; the first refusal is shown with the
    // note that nothing was sent.
    if (refused) {
        refuse(*refused + kLineBreak +
               Message(staticMetaObject, QT_TR_NOOP("The bill is stored; nothing was sent.")));
        showOutcome(reference, {});
        return std::nullopt;
    }
    // The operate number is read from the hidden label and written to the shared state before the
    // order is built.
    m_state.LbOperateNum = m_lbOperateNum->text().toInt();
    PaymentOrder order;
    // An operate number that names no context falls back to bill preparation.
    order.context = contextNumbered(m_state.LbOperateNum).value_or(Context::BillPreparation);
    order.reference = reference;
    order.referenceText = order.reference;
    order.databasePath = m_context.ownRegister();
    order.amount = m_storedAmount;
    order.currencyIso = m_state.userdef.txtCurrISO;
    order.currencySymbol = m_state.userdef.txtCurrSymb;
    order.customerName = m_comboCust->currentText();
    order.customerEmail = m_txtCustEmail->text();
    order.providerName = m_txtPP->text();
    // A provider without a merchant ID passes an empty one.
    order.merchantId = provider->merchantId.value_or(QString());
    order.providerCode = provider->pid;
    // Stored as 1 or 0, not as a bool.
    order.onHold = provider->onHold ? 1 : 0;
    order.sourceName = m_txtDataBase->text();
    return order;
}

std::optional<PaymentJournal::Outcome> PrepPayment::sendStoredBill(const QString& reference)
{
    const auto order = storedBillToSend(reference);
    // A refusal has already been shown by storedBillToSend; nullopt tells processPayment nothing
    // was sent.
    if (!order)
        return std::nullopt;
    // Not sent without the merchant's word when the receipt would reach nobody;
    // the bill can be paid from the list once the address is mended.
    if (const auto question = PaymentGuard::receiptQuestion(reference, m_txtCustEmail->text());
        question && !m_context.prompt.confirmRisky(this, *question)) {
        showOutcome(reference, {});
        return std::nullopt;
    }
    ProcessPayment window(m_context, m_state, *order, this);
    // Above the main window, a little right of its left edge.
    const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : this;
    // Twips::point(-8, 580) is subtracted from the main window's top-left corner: 8 twips to the
    // right of it and 580 above it.
    WindowSize::placeOnScreen(window, mainWindow->frameGeometry().topLeft() - Twips::point(-8, 580));
    window.exec();
    showOutcome(order->reference, window.end());
    // The outcome lets processPayment offer to send again after a decline.
    return window.outcome();
}

void PrepPayment::sendPaymentLink()
{
    if (m_sending)
        return;
    const QScopedValueRollback sending(m_sending, true);
    // Stores first, like processPayment; a refused store sends no link.
    if (!store())
        return;
    const QString reference = m_prepareId + QStringLiteral("-1");
    const auto order = storedBillToSend(reference);
    if (!order)
        return;
    SendPaymentLink window(m_context, m_state, *order, this);
    window.exec();
    // A non-empty link is taken to mean the link went out; otherwise the reference is shown with
    // nothing sent.
    if (!window.link().isEmpty()) {
        m_lblPaymentOutcome->setText(
            tr("Ref. No.: %1: payment link sent, waiting for the customer").arg(reference));
        m_lblPaymentOutcome->show();
    } else {
        showOutcome(reference, {});
    }
}
