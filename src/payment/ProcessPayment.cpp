/*
 * Runs one payment conversation in a dialog with an embedded browser. Showing the window starts
 * it. startConversation refuses early on a missing language, a refused gateway address, a bad
 * amount or an unreadable order. Otherwise it probes server 1 and waits a set time, and the
 * selector then probes node 1 and node 2 in turn. The first probe that answers with a picture
 * chooses the server. serverChosen writes the page, journals the request as sent and claims the
 * order before loading the posting page. From then on lookAtPage and gatewayFailed follow the
 * gateway's pages. m_stage is the state every timer and reply callback checks, so a late callback
 * does nothing. Every ending writes one journal entry and erases the page file.
 */
#include "payment/ProcessPayment.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "payment/AcceptedPayments.h"
#include "payment/AmountCheck.h"
#include "payment/GatewayAddress.h"
#include "payment/PaymentPage.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Room for a gateway's card page of 800 by 600 CSS pixels without scrolling;
// smaller screens get what they have.
constexpr QSize kPageRoom(800, 600);
// Smallest window; half of it is also the floor for the browser view on small screens.
constexpr QSize kSmallest(480, 320);
// What the window needs around the page: frame, margins and the source line.
constexpr QSize kRoomAroundThePage(80, 120);
constexpr int kSelectorPeriodMs = 400;
constexpr int kAnswerWatchPeriodMs = 2000;
constexpr int kScriptCheckPeriodMs = 6000;
constexpr int kServer1WaitMs = 5000;
// Selector ticks: ticks 1 to 3 probe node 1 (6 / 2 = 3), ticks 4 to 6 probe node 2, and tick 7
// gives up.
constexpr int kSelectorRuns = 6;
// The first probe of server 1 may take as long as the wait for it, which
// then ends it; a probe of the selector that has not answered by its next
// tick counts as not answered.
constexpr int kFirstProbeTimeLimitMs = kServer1WaitMs;
constexpr int kSelectorProbeTimeLimitMs = kSelectorPeriodMs;

// The page written with the order's data, and the empty template copied over it at every ending.
const QString kPaymentPage = QStringLiteral("blank.html");
const QString kEmptyPage = QStringLiteral("blank.htm");
// Location names the gateway's last pages report, compared by mayClose, lookAtPage and
// endUnanswered.
const QString kAuthorised = QStringLiteral("authorised");
const QString kUnauthorised = QStringLiteral("unauthorised");

// Answered means no network error and a body that decodes as an image; an HTML error page from a
// reachable host fails the decode.
bool answeredWithPicture(QNetworkReply& reply)
{
    QImage image;
    return reply.error() == QNetworkReply::NoError && image.loadFromData(reply.readAll());
}

// Failures of the gateway's own pages; the browser's inner ones (a page
// left for another before it loaded) are none of the gateway's.
bool isGatewayFailure(const QWebEngineLoadingInfo& loading)
{
    return loading.status() == QWebEngineLoadingInfo::LoadFailedStatus && !loading.url().isLocalFile() &&
           loading.errorDomain() != QWebEngineLoadingInfo::NoErrorDomain &&
           loading.errorDomain() != QWebEngineLoadingInfo::InternalErrorDomain;
}

} // namespace

// The conversation id is made once here, so the sent entry, the outcome entry and the shop claim
// all carry the same id.
ProcessPayment::ProcessPayment(const AppContext& context, SharedState& state, PaymentOrder order,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint)
    , m_context(context)
    , m_state(state)
    , m_order(std::move(order))
    , m_conversationId(PaymentJournal::newId())
    , m_shop(ShopPayments::of(context))
    , m_network(new QNetworkAccessManager(this))
    , m_serverSelector(new QTimer(this))
    , m_processTimer(new QTimer(this))
    , m_javaScriptOut(new QTimer(this))
{
    setObjectName(QStringLiteral("ProcessPayment"));
    setWindowTitle(tr("  Process Payment at ") + m_order.referenceText);
    setSizeGripEnabled(true);
    setMinimumSize(kSmallest);

    m_browseProgress = makeNamed<QWebEngineView>(this, "BrowseProgress");
    QSize pageRoom = kPageRoom;
    // Example: an available screen of 1024 by 700 bounds the page room to 944 by 580, which gives
    // 800 by 580.
    if (const QScreen* shown = screen())
        pageRoom = pageRoom.boundedTo(shown->availableGeometry().size() - kRoomAroundThePage);
    // The view never goes below 240 by 160, half of kSmallest, even on a tiny screen.
    m_browseProgress->setMinimumSize(pageRoom.expandedTo(kSmallest / 2));
    // The payment page is a local file that posts to the gateway.
    m_browseProgress->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // A way out at every moment, through the same path as the title bar.
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("Close"));
    // In a QDialog an auto-default button takes the Enter key, so Enter typed in the gateway's
    // page would close the window.
    m_cmdClose->setAutoDefault(false);
    auto* lblSource = makeNamed<QLabel>(this, "lblSource", tr("Current Source:"));
    m_lblCurrentSource = makeNamed<QLabel>(this, "lblCurrentSource", m_order.sourceName);
    QFont bold = m_lblCurrentSource->font();
    bold.setBold(true);
    m_lblCurrentSource->setFont(bold);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_browseProgress, 0, 0, 1, 3);
    layout->addWidget(lblSource, 1, 0);
    layout->addWidget(m_lblCurrentSource, 1, 1);
    layout->addWidget(m_cmdClose, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    resize(sizeHint().expandedTo(minimumSizeHint()));

    m_serverSelector->setInterval(kSelectorPeriodMs);
    m_processTimer->setInterval(kAnswerWatchPeriodMs);
    m_javaScriptOut->setInterval(kScriptCheckPeriodMs);
    connect(m_serverSelector, &QTimer::timeout, this, &ProcessPayment::selectorTick);
    // The answer watch ticks every two seconds as a fallback; the page's title and
    // address are looked at as soon as they change.
    connect(m_processTimer, &QTimer::timeout, this, &ProcessPayment::lookAtPage);
    connect(m_browseProgress, &QWebEngineView::titleChanged, this, &ProcessPayment::lookAtPage);
    connect(m_browseProgress, &QWebEngineView::urlChanged, this, &ProcessPayment::lookAtPage);
    // Load failures of the gateway's pages end the conversation through gatewayFailed.
    connect(m_browseProgress->page(), &QWebEnginePage::loadingChanged, this, &ProcessPayment::gatewayFailed);
    connect(m_javaScriptOut, &QTimer::timeout, this, &ProcessPayment::scriptCheck);
    connect(m_cmdClose, &QPushButton::clicked, this, &ProcessPayment::closeAsked);

    openLocal(QStringLiteral("process.html"));
    m_processTimer->start();
    // LoadCount and JsCheckTicks belong to the shared state, not to this window, and scriptCheck
    // acts only while LoadCount is exactly 1.
    ++m_state.LoadCount;
    // The first check runs at once and the rest every six seconds. From a fresh shared state, the
    // first timer tick is the earliest one that can act.
    scriptCheck();
    m_javaScriptOut->start();
}

ProcessPayment::~ProcessPayment()
{
    // Covers a window deleted without passing through done(); after done() the stage is already
    // Finished.
    if (m_stage != Stage::Finished)
        endUnanswered();
    erasePage();
}

void ProcessPayment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Queued so that the checks and their message boxes come after the window is on screen. Every
    // path out of startConversation leaves Starting, so a later show does not start again.
    if (m_stage == Stage::Starting)
        QTimer::singleShot(0, this, &ProcessPayment::startConversation);
}

void ProcessPayment::closeEvent(QCloseEvent* event)
{
    // Only a close from the window system, such as the title bar, asks; a close made by the code
    // itself is never questioned.
    if (event->spontaneous() && !mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ProcessPayment::keyPressEvent(QKeyEvent* event)
{
    // Escape would otherwise reject at once; here it takes the same confirmation as the Close
    // button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closeAsked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProcessPayment::closeAsked()
{
    if (mayClose())
        reject();
}

bool ProcessPayment::mayClose()
{
    // Before the request went out, or once the gateway answered, nothing is lost.
    if (m_stage != Stage::AtGateway)
        return true;
    const QString location = locationName();
    if (location == kAuthorised || location == kUnauthorised)
        return true;
    // Only after the request went out and before the gateway's final page: the user's answer
    // decides.
    return m_context.prompt.confirmRisky(
        this,
        Message(staticMetaObject,
                QT_TR_NOOP("The payment request was sent to the gateway. Close the payment window anyway?")));
}

void ProcessPayment::done(int result)
{
    // Timers stop first, so no tick looks at the page while endUnanswered records or shows a
    // message.
    stopTimers();
    // The page is looked at one last time, whatever closes the window.
    if (m_stage != Stage::Finished)
        endUnanswered();
    erasePage();
    QDialog::done(result);
}

void ProcessPayment::openLocal(const QString& page, const QString& query)
{
    // Pages are opened from the template folder; a query such as vazStatus=0 goes to the local
    // page.
    QUrl url = QUrl::fromLocalFile(m_context.folder.templateFile(page));
    url.setQuery(query);
    m_browseProgress->load(url);
}

QString ProcessPayment::locationName() const
{
    const QString title = m_browseProgress->title();
    const QUrl url = m_browseProgress->url();
    // A page without a title reports its address as its title.
    if (!title.isEmpty() && title != url.toString() &&
        title != url.toString(QUrl::RemoveScheme | QUrl::RemoveQuery))
        return title;
    return QFileInfo(url.path()).fileName();
}

QUrl ProcessPayment::probeUrl(int node) const
{
    QUrl url = m_context.settings.gatewayServer(node);
    // Only the path is replaced; scheme, host and port come from the settings for that node.
    url.setPath(node == 1 ? QStringLiteral("/cgi-bin/vaz-on.gif") : QStringLiteral("/cgi-bin/vaz-onX.gif"));
    return url;
}

QNetworkReply* ProcessPayment::probe(int node, int timeLimitMs)
{
    QNetworkRequest request(probeUrl(node));
    // The transfer timeout aborts a request that moves no data for timeLimitMs.
    request.setTransferTimeout(timeLimitMs);
    QNetworkReply* reply = m_network->get(request);
    // deleteLater runs after the current event, so handlers the callers connect to finished
    // afterwards still see a valid reply.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return reply;
}

void ProcessPayment::stopBeforeSending(PaymentJournal::Outcome outcome, const QString& detail,
                                       const Message& message, const QString& title)
{
    // Finished is set first, so a pending timedOut or selector tick finds the stage changed and
    // returns.
    m_stage = Stage::Finished;
    m_serverSelector->stop();
    journal(outcome, detail);
    m_context.prompt.warning(this, message, title);
    openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
    m_cmdClose->show();
}

void ProcessPayment::startConversation()
{
    if (m_state.userdef.txtTempLangName.isEmpty()) {
        stopBeforeSending(
            PaymentJournal::Outcome::PageNotWritten, QStringLiteral("no payment language chosen"),
            Message(staticMetaObject, QT_TR_NOOP("No language has been chosen for the payment page yet.")) +
                kLineBreak +
                Message(staticMetaObject,
                        QT_TR_NOOP("Please choose one in Settings, then send the payment request "
                                   "again.")));
        return;
    }
    // Both addresses are checked before any probe, because the selector may move on to node 2.
    for (const int node : {1, 2}) {
        if (const auto refused = GatewayAddress::refusal(m_context.settings.gatewayServer(node), node)) {
            stopBeforeSending(PaymentJournal::Outcome::PageNotWritten,
                              QStringLiteral("gateway server %1 is not encrypted").arg(node), *refused);
            return;
        }
    }
    if (const auto refused = AmountCheck::refusal(m_order.reference, m_order.amount)) {
        stopBeforeSending(PaymentJournal::Outcome::PageNotWritten,
                          QStringLiteral("the amount is not above zero"), *refused);
        return;
    }
    const auto data = OrderReading::read(m_order);
    if (!data) {
        stopBeforeSending(PaymentJournal::Outcome::PageNotWritten,
                          QStringLiteral("the order could not be read: ") + data.error(),
                          data.error() +
                              Message(staticMetaObject, QT_TR_NOOP(". The order could not be read.")));
        return;
    }
    m_data = *data;
    // Whichever comes first wins: the probe's finish or the five-second wait. The other then finds
    // the stage changed and does nothing.
    m_stage = Stage::WaitingForServer1;
    // Server 1 is ready once its probe finished, whatever it brought.
    connect(probe(1, kFirstProbeTimeLimitMs), &QNetworkReply::finished, this, &ProcessPayment::server1Ready);
    QTimer::singleShot(kServer1WaitMs, this, &ProcessPayment::timedOut);
}

void ProcessPayment::server1Ready()
{
    if (m_stage != Stage::WaitingForServer1)
        return;
    // The first selector tick runs at once instead of after 400 ms.
    m_stage = Stage::Selecting;
    selectorTick();
    m_serverSelector->start();
}

void ProcessPayment::timedOut()
{
    if (m_stage != Stage::WaitingForServer1)
        return;
    stopBeforeSending(PaymentJournal::Outcome::TimedOut, {},
                      Message(staticMetaObject, QT_TR_NOOP("The connection to the server timed out. ")) +
                          kLineBreak +
                          Message(staticMetaObject, QT_TR_NOOP("This process could not be executed.")),
                      tr(" VAZ Process Time Out"));
}

void ProcessPayment::selectorTick()
{
    if (m_stage != Stage::Selecting)
        return;
    // A probe still running when the next tick comes counts as not answered.
    if (QNetworkReply* unanswered = std::exchange(m_selectorProbe, nullptr))
        unanswered->abort();
    ++m_selectorTicks;
    if (m_selectorTicks > kSelectorRuns) {
        m_stage = Stage::Finished;
        // Node 0 marks that no server was chosen, in the journal entry and in any later entry.
        m_gatewayNode = 0;
        m_serverSelector->stop();
        journal(PaymentJournal::Outcome::NoServer);
        // No message here: lookAtPage shows the connection warning when process.html leads on to
        // close.html after the selector gave up.
        openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
        return;
    }
    const int node = m_selectorTicks <= kSelectorRuns / 2 ? 1 : 2;
    QNetworkReply* reply = probe(node, kSelectorProbeTimeLimitMs);
    m_selectorProbe = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, node] { selectorProbeFinished(reply, node); });
}

void ProcessPayment::selectorProbeFinished(QNetworkReply* reply, int node)
{
    // Answers of aborted or earlier probes are dropped; only the one probe still awaited may
    // choose.
    if (reply != m_selectorProbe)
        return;
    m_selectorProbe = nullptr;
    if (m_stage == Stage::Selecting && answeredWithPicture(*reply))
        serverChosen(node);
}

void ProcessPayment::serverChosen(int node)
{
    m_serverSelector->stop();
    m_gatewayNode = node;
    QUrl server = m_context.settings.gatewayServer(node);
    // The chosen server with this path becomes the address the page's form is posted to.
    server.setPath(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));

    const UserDefinitions& userdef = m_state.userdef;
    PaymentPage::Values values;
    values.isoCharset = userdef.txtTempIsoCharset;
    values.isoName = userdef.txtTempISOname;
    values.orderId = m_order.reference;
    // The calling context as its number, the "0" to "4" the page expects.
    values.dbId = QString::number(numberOf(m_order.context));
    values.amount = m_order.amount;
    values.currencyIso = m_order.currencyIso;
    values.currencySymbol = m_order.currencySymbol;
    values.company = userdef.txtTempShopName;
    values.email = userdef.txtTempComEmail;
    values.recipient = m_order.customerEmail;
    values.merchantId = m_data.merchantId;
    values.providerCode = m_data.providerCode;
    values.message = m_data.message;
    values.providerName = m_order.providerName;
    values.isOnHold = m_data.onHold;
    values.node = node;
    values.server = server.toString();

    const auto tags =
        PaymentPage::readLanguageTags(m_context.folder.languageFile(userdef.txtTempLangName, "lang.txt"));
    const QString pageFile = m_context.folder.templateFile(kPaymentPage);
    // Either the write's reason or the unreadable language file; both erase the page and journal
    // PageNotWritten.
    const auto failure =
        tags ? PaymentPage::write(pageFile, PaymentPage::compose(values, *tags))
             : std::optional<QString>(
                   QStringLiteral("the language file of %1 could not be read").arg(userdef.txtTempLangName));
    if (failure) {
        erasePage();
        stopBeforeSending(PaymentJournal::Outcome::PageNotWritten, *failure,
                          Message(staticMetaObject, QT_TR_NOOP("The payment page could not be written: ")) +
                              *failure);
        return;
    }
    // Kept on the disk before the page posts itself, so that the journal
    // knows of every request that may have reached the gateway; a request
    // the journal cannot keep is not sent.
    m_requestSent = true;
    if (const auto unkept = journal(PaymentJournal::Outcome::Sent)) {
        m_requestSent = false;
        erasePage();
        stopBeforeSending(
            PaymentJournal::Outcome::PageNotWritten,
            QStringLiteral("the journal could not keep the request: ") + *unkept,
            Message(staticMetaObject,
                    QT_TR_NOOP("The payment journal could not keep the payment request (%1), so "
                               "it was not sent."))
                    .arg(*unkept) +
                kLineBreak +
                Message(staticMetaObject, QT_TR_NOOP("Please free some disk space, then send it again.")));
        return;
    }
    // With several desks, the order is claimed in the shop's shared record:
    // refused while another desk's conversation for it is open, or when the
    // record cannot be written. Nothing is posted without the claim.
    if (const auto refused = m_shop.claim(m_conversationId, m_order.paidOrder(), m_context.clock.now())) {
        m_requestSent = false;
        erasePage();
        stopBeforeSending(PaymentJournal::Outcome::PageNotWritten,
                          QStringLiteral("not claimed in the shop's payment record: ") + refused->english(),
                          *refused + kLineBreak + Message(staticMetaObject, QT_TR_NOOP("Nothing was sent.")));
        // Nothing is left to watch: the window goes with the message.
        reject();
        return;
    }
    // AtGateway comes before the posting page loads, so mayClose asks and gatewayFailed listens
    // from its first load on.
    m_stage = Stage::AtGateway;
    openLocal(QStringLiteral("index.htm"));
}

void ProcessPayment::lookAtPage()
{
    // A closed window has had its last look at the page.
    if (!isVisible())
        return;
    // Reached by the two-second timer and by every title or address change, so the same page can
    // be looked at several times. Finished after recording keeps the AtGateway branches from
    // running twice.
    const QString location = locationName();
    if (location == QLatin1String("close.html")) {
        // The tick count passes kSelectorRuns only when the selector gave up, so only then is the
        // connection blamed.
        if (m_selectorTicks > kSelectorRuns)
            m_context.prompt.warning(
                this,
                Message(staticMetaObject, QT_TR_NOOP("There was a problem with your Internet connection.")) +
                    kLineBreak +
                    Message(staticMetaObject, QT_TR_NOOP("This process could not be executed.")));
        reject();
    } else if (m_stage == Stage::AtGateway && location == kAuthorised) {
        recordAcceptance();
        accept();
    } else if (m_stage == Stage::AtGateway && location == kUnauthorised) {
        // The window stays open on an unauthorised answer; the user closes it.
        stopTimers();
        erasePage();
        m_stage = Stage::Finished;
        journal(PaymentJournal::Outcome::Unauthorised);
    }
}

void ProcessPayment::recordAcceptance()
{
    stopTimers();
    erasePage();
    // Finished before recording: a look at the page during the message below, or done's
    // endUnanswered, does not record the acceptance again.
    m_stage = Stage::Finished;
    const auto outcome = AcceptedPayments::record(PaymentJournal(m_context.folder.paymentJournal()),
                                                  m_conversationId, m_order.paidOrder(), m_data.before,
                                                  m_gatewayNode, m_context.clock.now(), QLocale(), m_shop);
    m_outcome = PaymentJournal::Outcome::Authorised;
    m_recorded = outcome.recorded;
    followInShopRecord();
    if (const auto message = AcceptedPayments::message(m_order.reference, outcome))
        m_context.prompt.warning(this, *message);
}

void ProcessPayment::gatewayFailed(const QWebEngineLoadingInfo& loading)
{
    if (m_stage != Stage::AtGateway || !isGatewayFailure(loading))
        return;
    stopTimers();
    erasePage();
    m_stage = Stage::Finished;
    // Example: a 502 answer is journaled as "HTTP 502"; other failures keep the browser's error
    // text.
    const QString failure = loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                ? QStringLiteral("HTTP %1").arg(loading.errorCode())
                                : loading.errorString();
    journal(PaymentJournal::Outcome::GatewayError, failure);
    m_cmdClose->show();
    m_context.prompt.warning(
        this, Message(staticMetaObject, QT_TR_NOOP("The payment gateway answered with an error (%1)."))
                      .arg(failure) +
                  kLineBreak +
                  Message(staticMetaObject,
                          QT_TR_NOOP("The payment request was not confirmed as accepted, so nothing was "
                                     "recorded. Please check with the payment provider before you "
                                     "send it again.")));
}

// The window goes before the conversation ended: what the page shows now is
// what the journal keeps.
void ProcessPayment::endUnanswered()
{
    const QString location = locationName();
    // An authorised page still on screen is recorded in full, just as lookAtPage would have done.
    if (m_stage == Stage::AtGateway && location == kAuthorised) {
        recordAcceptance();
        return;
    }
    if (m_stage == Stage::AtGateway && location == kUnauthorised)
        journal(PaymentJournal::Outcome::Unauthorised);
    else if (m_stage == Stage::AtGateway)
        journal(PaymentJournal::Outcome::Abandoned,
                QStringLiteral("closed at the page \"%1\" after the request was sent").arg(location));
    else
        journal(PaymentJournal::Outcome::Abandoned, QStringLiteral("closed before the request was sent"));
    m_stage = Stage::Finished;
}

void ProcessPayment::scriptCheck()
{
    ++m_state.JsCheckTicks;
    // It acts only when this is the only counted load, at least the second check has come, and the
    // page still shows index.htm.
    if (m_state.LoadCount != 1 || m_state.JsCheckTicks < 2 || locationName() != QLatin1String("index.htm"))
        return;
    erasePage();
    m_stage = Stage::Finished;
    journal(PaymentJournal::Outcome::ScriptFailure);
    m_context.prompt.warning(
        this,
        Message(staticMetaObject, QT_TR_NOOP("VAZ Pay cannot confirm staus of this transaction.")) +
            kLineBreak +
            Message(staticMetaObject,
                    QT_TR_NOOP(
                        "The reason is that you browser does not support or impede running of JavaScript.")) +
            kLineBreak + kLineBreak +
            Message(staticMetaObject,
                    QT_TR_NOOP("Please check settings of Internet Explorer and adjust them if neccesary to "
                               "allow running of JavaScript.")),
        tr(" VAZ Pay ERROR - Cannot run JavaScript"));
    // lookAtPage turns close.html into a rejected window.
    openLocal(QStringLiteral("close.html"));
}

void ProcessPayment::stopTimers()
{
    m_serverSelector->stop();
    m_processTimer->stop();
    m_javaScriptOut->stop();
}

void ProcessPayment::erasePage()
{
    // Called at every ending, sometimes more than once; the failure reason is not used here.
    PaymentPage::erase(m_context.folder.templateFile(kPaymentPage),
                       m_context.folder.templateFile(kEmptyPage));
}

std::optional<QString> ProcessPayment::journal(PaymentJournal::Outcome outcome, const QString& detail)
{
    // The sent line never replaces the outcome, so m_outcome holds the conversation's last ending.
    if (outcome != PaymentJournal::Outcome::Sent)
        m_outcome = outcome;
    PaymentJournal::Entry entry = AcceptedPayments::journalEntry(
        m_conversationId, m_order.paidOrder(), m_gatewayNode, m_context.clock.now(), outcome);
    entry.detail = detail;
    // Every entry, outcome lines included, tells whether the request may have reached the gateway.
    entry.sent = m_requestSent;
    const auto failure = PaymentJournal(m_context.folder.paymentJournal()).append(entry);
    if (failure)
        qWarning("The payment journal could not keep the outcome of order %s: %s",
                 qPrintable(m_order.reference), qPrintable(*failure));
    else if (outcome != PaymentJournal::Outcome::Sent)
        followInShopRecord();
    return failure;
}

void ProcessPayment::followInShopRecord()
{
    // A server that cannot take the conversation's end now is told it at the
    // next refresh, Record now or start; until then the order stays claimed.
    if (const auto behind = m_shop.catchUp(); !behind)
        qWarning("The shop's payment record is behind the journal for order %s: %s",
                 qPrintable(m_order.reference), qPrintable(behind.error()));
}
