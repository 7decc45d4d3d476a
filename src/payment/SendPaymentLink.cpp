/*
 * A dialog that gets a payment link for one order from the gateway and hands it to the customer as
 * a QR code, a copied address or an e-mail. On its first show it queues start(), which checks the
 * amount, takes the order's before-snapshot, journals LinkRequested, claims the order in the shop
 * record and asks PaymentLinks asynchronously; created() then journals LinkCreated with the before
 * and marked states and shows the link. m_stage runs NotStarted, Asking, then Made or Failed, and
 * created() and done() act only while it is Asking. The reminder constructor starts at Made with a
 * link the journal already holds, so no new link is asked for. Each hand-over journals a LinkSent
 * line through keep(), which brings the shop record up to date after each append that succeeds.
 */
#include "payment/SendPaymentLink.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/EmailAddress.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "payment/AcceptedPayments.h"
#include "payment/AmountCheck.h"
#include "platform/Keyring.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/QrCode.h"
#include "ui/WindowSize.h"

#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

// How long the gateway is given to make or cancel a link.
constexpr auto kGatewayDeadline = 20s;
// Handed to the LinkMailer at construction, as kGatewayDeadline is handed to PaymentLinks.
constexpr auto kMailDeadline = 30s;
// How long a customer has to pay a link, unless the gateway says otherwise.
constexpr int kLinkLifetimeDays = 14;
// Passed to qrCodeImage together with the link's UTF-8 bytes.
constexpr int kQrModulePixels = 6;
// The smallest size WindowSize::fit gives the window.
constexpr QSize kSmallest(480, 420);

} // namespace

// Nothing is asked of the gateway here: the stage stays NotStarted until the first show.
// Handing::Reminder only changes the detail of LinkSent lines, which then start with "reminder: ".
SendPaymentLink::SendPaymentLink(const AppContext& context, const SharedState& state, PaymentOrder order,
                                 QWidget* parent, Handing handing)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
    , m_order(std::move(order))
    , m_conversationId(PaymentJournal::newId())
    , m_shop(ShopPayments::of(context))
    , m_reminder(handing == Handing::Reminder)
    , m_links(new PaymentLinks(context.settings.gatewayServer(1), kGatewayDeadline, this))
    , m_mailer(new LinkMailer(kMailDeadline, this))
{
    setObjectName(QStringLiteral("SendPaymentLink"));
    setWindowTitle(tr("Payment Link for %1").arg(m_order.reference));
    createControls();
}

namespace {

// The order a link's line names, as far as a reminder needs it.
PaymentOrder orderOf(const PaymentJournal::Entry& made)
{
    // Only what a reminder's lines, the e-mail and paidOrder() read is filled in; the rest keeps a
    // default PaymentOrder's values, and a line without an amount gives Money(). start() never
    // runs for such an order, so its merchant id and before-snapshot are not needed.
    PaymentOrder order;
    order.context = made.context;
    order.reference = made.reference;
    order.referenceText = made.reference;
    order.databasePath = made.databasePath;
    order.amount = made.request.amount.value_or(Money());
    order.currencyIso = made.request.currencyIso;
    order.customerName = made.request.customer;
    order.customerEmail = made.request.email;
    order.providerName = made.provider;
    return order;
}

} // namespace

// Keeping the line's id as the conversation id makes the reminder's LinkSent lines join that
// link's conversation in the journal.
SendPaymentLink::SendPaymentLink(const AppContext& context, const SharedState& state,
                                 const PaymentJournal::Entry& made, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
    , m_order(orderOf(made))
    , m_conversationId(made.id)
    , m_shop(ShopPayments::of(context))
    , m_reminder(true)
    , m_link(made.link)
    , m_links(new PaymentLinks(context.settings.gatewayServer(1), kGatewayDeadline, this))
    , m_mailer(new LinkMailer(kMailDeadline, this))
{
    setObjectName(QStringLiteral("SendPaymentLink"));
    setWindowTitle(tr("Payment Link for %1").arg(m_order.reference));
    createControls();
    // With the stage already Made, showEvent does not queue start() and done() journals no
    // Abandoned line.
    m_stage = Stage::Made;
    say(tr("The payment link of order %1 is open until %2. Send it to the customer again:")
            .arg(m_order.referenceText,
                 QLocale().toString(m_link.expires.toLocalTime(), QLocale::ShortFormat)),
        false);
    showLink();
}

void SendPaymentLink::createControls()
{
    m_lblLinkStatus = makeNamed<QLabel>(this, "lblLinkStatus");
    m_lblLinkStatus->setWordWrap(true);
    m_lblQrCode = makeNamed<QLabel>(this, "lblQrCode");
    m_lblQrCode->setAlignment(Qt::AlignCenter);
    m_lblQrCode->setAccessibleName(tr("QR code of the payment link"));
    m_txtLinkUrl = makeNamed<QLineEdit>(this, "txtLinkUrl");
    m_txtLinkUrl->setReadOnly(true);
    m_txtLinkEmail = makeTextBox(this, "txtLinkEmail");
    m_txtLinkEmail->setText(m_order.customerEmail.trimmed());
    m_cmdLinkEmail = makeNamed<QPushButton>(this, "cmdLinkEmail", tr("Send by &E-mail"));
    m_cmdLinkCopy = makeNamed<QPushButton>(this, "cmdLinkCopy", tr("&Copy Link"));
    m_cmdLinkClose = makeNamed<QPushButton>(this, "cmdLinkClose", tr("Close"));
    // Both stay off until showLink() has a link to give.
    for (QPushButton* button : {m_cmdLinkEmail, m_cmdLinkCopy})
        button->setEnabled(false);
    // Enter sends the address typed, or presses the button the focus is on;
    // it never closes the window by itself.
    for (QPushButton* button : {m_cmdLinkEmail, m_cmdLinkCopy, m_cmdLinkClose})
        button->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_lblLinkStatus, 0, 0, 1, 3);
    layout->addWidget(m_lblQrCode, 1, 0, 1, 3);
    layout->addWidget(makeCaption(tr("&Link:"), *m_txtLinkUrl, this), 2, 0);
    layout->addWidget(m_txtLinkUrl, 2, 1);
    layout->addWidget(m_cmdLinkCopy, 2, 2);
    layout->addWidget(makeCaption(tr("Customer's e-&mail:"), *m_txtLinkEmail, this), 3, 0);
    layout->addWidget(m_txtLinkEmail, 3, 1);
    layout->addWidget(m_cmdLinkEmail, 3, 2);
    layout->addWidget(m_cmdLinkClose, 4, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(m_cmdLinkEmail, &QPushButton::clicked, this, &SendPaymentLink::sendByEmail);
    // The button is off while no link is shown and while a mail is in flight, so Return in the
    // address box obeys the same rule as a click.
    connect(m_txtLinkEmail, &QLineEdit::returnPressed, this, [this] {
        if (m_cmdLinkEmail->isEnabled())
            sendByEmail();
    });
    connect(m_cmdLinkCopy, &QPushButton::clicked, this, &SendPaymentLink::copyLink);
    // Closing goes through done(), which ends a conversation still waiting on the gateway.
    connect(m_cmdLinkClose, &QPushButton::clicked, this, &QDialog::accept);
    // Room for the QR code a phone reads from across the counter.
    WindowSize::fit(*this, kSmallest, m_context.folder.windowSizesFile());
}

void SendPaymentLink::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued, so the window is painted before the checks and journal writes in start() run; the
    // stage test keeps a second show from asking again.
    if (m_stage == Stage::NotStarted)
        QMetaObject::invokeMethod(this, &SendPaymentLink::start, Qt::QueuedConnection);
}

void SendPaymentLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses only the button the merchant put the focus on.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Setting the stage to Failed here also makes created() drop the gateway's later reply, so a link
// made after the window closed is never shown.
void SendPaymentLink::done(int result)
{
    // A link asked for and not yet made is given to nobody: the conversation
    // ends here, whatever the gateway does with it.
    if (m_stage == Stage::Asking)
        fail(PaymentJournal::Outcome::Abandoned, QStringLiteral("closed before the link was made"),
             std::nullopt);
    QDialog::done(result);
}

OutcomeRecording::PaidOrder SendPaymentLink::paidOrder() const
{
    // The link id is empty until created() stores the gateway's link.
    OutcomeRecording::PaidOrder paid = m_order.paidOrder();
    paid.linkId = m_link.id;
    return paid;
}

void SendPaymentLink::say(const QString& text, bool trouble)
{
    m_lblLinkStatus->setText(text);
    // An empty style sheet returns the label to the window's normal colour.
    m_lblLinkStatus->setStyleSheet(trouble ? QStringLiteral("color: #b00020;") : QString());
}

std::optional<QString> SendPaymentLink::journal(PaymentJournal::Outcome outcome, const QString& detail)
{
    return keep(m_context.folder.paymentJournal(), m_shop, lineOf(outcome, detail));
}

PaymentJournal::Entry SendPaymentLink::lineOf(PaymentJournal::Outcome outcome, const QString& detail) const
{
    // Every line of one window shares m_conversationId and takes its time from the clock at the
    // moment it is built.
    PaymentJournal::Entry entry =
        AcceptedPayments::journalEntry(m_conversationId, paidOrder(), 1, m_context.clock.now(), outcome);
    const bool reminding = m_reminder && outcome == PaymentJournal::Outcome::LinkSent;
    entry.detail = reminding ? QStringLiteral("reminder: ") + detail : detail;
    // Only the line written before the gateway is asked counts as not sent.
    entry.sent = outcome != PaymentJournal::Outcome::LinkRequested;
    entry.link = m_link;
    // The before and marked states go only into the LinkCreated line.
    if (outcome == PaymentJournal::Outcome::LinkCreated) {
        entry.before = m_beforeSnapshot.state();
        entry.after = m_marked;
    }
    return entry;
}

// Static and working on copies, so the mail callback can still journal after the window is gone.
std::optional<QString> SendPaymentLink::keep(const QString& journalPath, const ShopPayments& shop,
                                             const PaymentJournal::Entry& line)
{
    const auto failure = PaymentJournal(journalPath).append(line);
    if (failure)
        qWarning("The payment journal could not keep the payment link of order %s: %s",
                 qPrintable(line.reference), qPrintable(*failure));
    else
        shop.catchUpOrLog();
    return failure;
}

void SendPaymentLink::fail(PaymentJournal::Outcome outcome, const QString& detail,
                           const std::optional<Message>& message)
{
    // A line is journaled only when the stage was Asking, that is when an open LinkRequested line
    // needs closing. For example, an amount refused in start() finds the stage already Failed and
    // journals nothing; a refused claim finds it Asking and journals PageNotWritten with the
    // claim's reason.
    const bool asked = m_stage == Stage::Asking;
    m_stage = Stage::Failed;
    if (asked)
        journal(outcome, detail);
    // Without a message, as from done(), nothing is shown or prompted.
    if (message) {
        say(message->shown(), true);
        m_context.prompt.warning(this, *message);
    }
}

void SendPaymentLink::start()
{
    if (m_stage != Stage::NotStarted)
        return;
    // Failed until the checks pass, so every early return leaves failed() true and fail() journals
    // nothing.
    m_stage = Stage::Failed;
    if (const auto refused = AmountCheck::refusal(m_order.reference, m_order.amount)) {
        fail(PaymentJournal::Outcome::PageNotWritten, {}, *refused);
        return;
    }
    // A snapshot the caller supplied is used as given; otherwise the order is read now, and a read
    // error ends here.
    const auto before = m_order.before ? DbResult<OutcomeRecording::Snapshot>(*m_order.before)
                                       : OutcomeRecording::snapshot(m_order.paidOrder());
    if (!before) {
        fail(PaymentJournal::Outcome::PageNotWritten, {},
             before.error() + Message(staticMetaObject, QT_TR_NOOP(". The order could not be read.")));
        return;
    }
    m_beforeSnapshot = *before;
    // Kept before the gateway is asked: the journal knows of every link that
    // may be made.
    m_stage = Stage::Asking;
    if (const auto unkept = journal(PaymentJournal::Outcome::LinkRequested)) {
        // Failed before fail(), so a journal that just refused one line is not asked for a second.
        m_stage = Stage::Failed;
        fail(
            PaymentJournal::Outcome::PageNotWritten, {},
            Message(staticMetaObject,
                    QT_TR_NOOP("The payment journal could not keep the payment link (%1), so none was made."))
                    .arg(*unkept) +
                kLineBreak +
                Message(staticMetaObject, QT_TR_NOOP("Please free some disk space, then try again.")));
        return;
    }
    // With several desks the order is claimed first, as for a payment at the desk.
    if (const auto refused = m_shop.claim(m_conversationId, m_order.paidOrder(), m_context.clock.now())) {
        fail(PaymentJournal::Outcome::PageNotWritten,
             QStringLiteral("not claimed in the shop's payment record: ") + refused->english(),
             *refused + kLineBreak + Message(staticMetaObject, QT_TR_NOOP("No payment link was made.")));
        return;
    }
    say(tr("Asking the gateway for a payment link of %1 %2…")
            .arg(m_order.currencyIso, m_order.amount.toDisplayText()),
        false);
    const QDateTime now = m_context.clock.now();
    const PaymentLinks::Request request{m_order.merchantId, m_order.reference, m_order.amount,
                                        m_order.currencyIso, m_order.customerEmail.trimmed(),
                                        // The customer's page speaks the windows' language.
                                        tr("en", "the language code of the customer's payment page"),
                                        now.addDays(kLinkLifetimeDays)};
    // A reply that arrives after the dialog is destroyed is dropped.
    QPointer<SendPaymentLink> self(this);
    m_links->create(request, [self](const PaymentLinks::Reply& reply) {
        if (self)
            self->created(reply);
    });
}

void SendPaymentLink::created(const PaymentLinks::Reply& reply)
{
    // A reply after done() or fail() moved the stage off Asking is ignored.
    if (m_stage != Stage::Asking)
        return;
    if (!reply.link) {
        // A failed reply without a reason is reported as "?".
        const Message why = reply.failure.value_or(Message::plain(QStringLiteral("?")));
        fail(PaymentJournal::Outcome::GatewayError, QStringLiteral("no link made: ") + why.english(),
             Message(staticMetaObject, QT_TR_NOOP("The gateway made no payment link: %1")).arg(why) +
                 kLineBreak +
                 Message(staticMetaObject,
                         QT_TR_NOOP("Nothing was sent to the customer. Please try again later.")));
        return;
    }
    const PaymentLinks::Link& made = *reply.link;
    // Stored before journaling, so the LinkCreated line carries the link and paidOrder() gives its
    // id to markedState().
    m_link = {made.id, made.url.toString(), made.expires};
    const QDateTime now = m_context.clock.now();
    // Computed from the before-snapshot taken in start(), not from a fresh read; it becomes the
    // after state of the LinkCreated line.
    m_marked = OutcomeRecording::markedState(paidOrder(), m_beforeSnapshot, now);
    if (const auto unkept = journal(PaymentJournal::Outcome::LinkCreated)) {
        // A link the journal does not know of is not given out: nobody
        // would watch it. The gateway is asked to cancel it.
        m_links->cancel(made.id, [](const PaymentLinks::Reply&) {});
        // Cleared, so the GatewayError line fail() writes carries no link and link() reports none
        // to the caller.
        m_link = {};
        fail(
            PaymentJournal::Outcome::GatewayError, QStringLiteral("the journal could not keep the link"),
            Message(staticMetaObject,
                    QT_TR_NOOP("The payment journal could not keep the payment link (%1), so it is not given "
                               "out."))
                .arg(*unkept));
        return;
    }
    // Made before the marking check, so closing the window from here on ends nothing in the
    // journal.
    m_stage = Stage::Made;
    const auto marking =
        OutcomeRecording::ConnSucessStatus(paidOrder(), m_beforeSnapshot.state(), m_marked, now);
    QString status = tr("The payment link is made. The customer can pay it until %1.")
                         .arg(QLocale().toString(made.expires.toLocalTime(), QLocale::ShortFormat));
    // A read error and ChangedSince both keep the link but show the status in red; only a clean
    // marking shows it in the normal colour.
    if (!marking)
        status += u' ' + tr("The order could not be marked as sent to payment yet (%1); it is marked when "
                            "the customer pays.")
                             .arg(marking.error());
    else if (*marking == OutcomeRecording::Marking::ChangedSince)
        status += u' ' + tr("The order was changed a moment ago, so it was not marked as sent to payment. "
                            "Please check it, and cancel the link in the Payments window if it is wrong.");
    say(status, !marking || *marking == OutcomeRecording::Marking::ChangedSince);
    showLink();
    // The QR code counts as handed over as soon as it is shown; this line's journal result is not
    // checked.
    journal(PaymentJournal::Outcome::LinkSent, QStringLiteral("shown as a QR code at the desk"));
}

void SendPaymentLink::showLink()
{
    m_txtLinkUrl->setText(m_link.url);
    // When no image comes back the QR label stays empty, and the link can still be copied or
    // mailed.
    const QImage code = qrCodeImage(m_link.url.toUtf8(), kQrModulePixels);
    if (!code.isNull())
        m_lblQrCode->setPixmap(QPixmap::fromImage(code));
    m_cmdLinkEmail->setEnabled(true);
    m_cmdLinkCopy->setEnabled(true);
}

void SendPaymentLink::copyLink()
{
    QGuiApplication::clipboard()->setText(m_link.url);
    // Each copy journals its own LinkSent line.
    journal(PaymentJournal::Outcome::LinkSent, QStringLiteral("copied"));
    say(tr("The link is copied. Paste it where the customer will find it."), false);
}

void SendPaymentLink::sendByEmail()
{
    const QString address = m_txtLinkEmail->text().trimmed();
    // A bad address keeps the Email button enabled and puts the focus back in the box.
    if (!EmailAddress::hasValidForm(address)) {
        say(tr("\"%1\" is not an e-mail address. Please mend it, then send again.").arg(address), true);
        m_txtLinkEmail->setFocus();
        return;
    }
    const MailServer server = m_context.settings.mailServer();
    // An empty host means no mail server is set up.
    if (server.host.isEmpty()) {
        say(tr("No mail server is set up yet: Settings, E-mail... The link can still be copied."), true);
        return;
    }
    // Off while a send is in flight; each failure below and the mailer's end callback turn it back
    // on.
    m_cmdLinkEmail->setEnabled(false);
    say(tr("Sending the link to %1…").arg(address), false);
    // A server without a user name needs no password, so the keyring is not read.
    if (server.user.isEmpty()) {
        emailWith({});
        return;
    }
    QPointer<SendPaymentLink> self(this);
    // The keyring answers asynchronously; the QPointer drops its answer if the window is gone by
    // then.
    Keyring::read(server.passwordKey(),
                  [self](const QString& password, const std::optional<QString>& failure) {
                      if (!self)
                          return;
                      if (failure) {
                          self->m_cmdLinkEmail->setEnabled(true);
                          self->say(tr("The mail server's password could not be read from the desktop's "
                                       "keyring (%1). The link can still be copied.")
                                        .arg(*failure),
                                    true);
                          return;
                      }
                      self->emailWith(password);
                  });
}

void SendPaymentLink::emailWith(const QString& password)
{
    // The address is read from the box again here.
    const QString address = m_txtLinkEmail->text().trimmed();
    QFile file(LinkMail::templatePath(m_context.folder));
    if (!file.open(QIODevice::ReadOnly)) {
        m_cmdLinkEmail->setEnabled(true);
        say(tr("The e-mail template %1 could not be read: %2").arg(file.fileName(), file.errorString()),
            true);
        return;
    }
    const LinkMail::Facts facts{
        {m_state.userdef.txtTempShopName, m_context.settings.mailSender(m_state.userdef.txtTempComEmail)},
        {m_order.customerName, address},
        m_order.reference,
        m_order.amount,
        m_order.currencyIso,
        m_link.expires,
        QUrl(m_link.url)};
    // compose() gives either a Message refusing the template or the MailMessage to send.
    const auto composed = LinkMail::compose(QString::fromUtf8(file.readAll()), facts, m_context.clock.now());
    if (const auto* refused = std::get_if<Message>(&composed)) {
        m_cmdLinkEmail->setEnabled(true);
        say(refused->shown(), true);
        return;
    }
    const MailServer server = m_context.settings.mailServer();
    // The journal says the link went by e-mail also when the window was
    // closed before the mail server answered.
    const auto keepSent =
        [journalPath = m_context.folder.paymentJournal(), shop = m_shop,
         line = lineOf(PaymentJournal::Outcome::LinkSent, QStringLiteral("e-mail to ") + address)] {
            keep(journalPath, shop, line);
        };
    // keepSent is handed to the mailer, which calls it; the last callback only reports and
    // re-enables the Email button.
    m_mailer->send(server, password, std::get<MailMessage>(composed), keepSent,
                   [this, address](const std::optional<Message>& failure) {
                       m_cmdLinkEmail->setEnabled(true);
                       if (failure) {
                           say(failure->shown() + u' ' + tr("The link is kept: send it again, or copy it."),
                               true);
                           return;
                       }
                       say(tr("The payment link was sent to %1.").arg(address), false);
                   });
}
