#include "payment/ProcessPayment.h"

#include "payment/AcceptedPayments.h"
#include "payment/PaymentPage.h"
#include "settings/AppSettings.h"
#include "shell/AppContext.h"
#include "shell/Clock.h"
#include "shell/NamedWidget.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompt.h"
#include "shell/SharedState.h"
#include "shell/Twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

constexpr int kWidthTwips = 7725;
constexpr int kHeightTwips = 3765;
constexpr int kSelectorPeriodMs = 400;
constexpr int kAnswerWatchPeriodMs = 2000;
constexpr int kScriptCheckPeriodMs = 6000;
constexpr int kServer1WaitMs = 5000;
// A silent server must not hold the conversation. The first probe of server
// 1 may take longer than the wait for it, which then ends it.
constexpr int kProbeTimeLimitMs = 3000;
constexpr int kFirstProbeTimeLimitMs = 2 * kServer1WaitMs;

const QString kPaymentPage = QStringLiteral("blank.html");
const QString kEmptyPage = QStringLiteral("blank.htm");

} // namespace

ProcessPayment::ProcessPayment(const AppContext& context, SharedState& state, PaymentOrder order,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_state(state)
    , m_order(std::move(order))
    , m_conversationId(PaymentJournal::newId())
    , m_network(new QNetworkAccessManager(this))
    , m_serverSelector(new QTimer(this))
    , m_processTimer(new QTimer(this))
    , m_javaScriptOut(new QTimer(this))
{
    setObjectName(QStringLiteral("ProcessPayment"));
    setWindowTitle(QStringLiteral("  Process Payment at ") + m_order.referenceText);
    setFixedSize(Twips::size(kWidthTwips, kHeightTwips));

    m_browseProgress = makeNamed<QWebEngineView>(this, "BrowseProgress");
    // The payment page is a local file that posts to the gateway.
    m_browseProgress->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", QStringLiteral("Close"));
    m_cmdClose->hide();
    auto* lblSource = makeNamed<QLabel>(this, "lblSource", QStringLiteral("Current Source:"));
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

    m_serverSelector->setInterval(kSelectorPeriodMs);
    m_serverSelector->setSingleShot(true);
    m_processTimer->setInterval(kAnswerWatchPeriodMs);
    m_javaScriptOut->setInterval(kScriptCheckPeriodMs);
    connect(m_serverSelector, &QTimer::timeout, this, &ProcessPayment::selectorTick);
    connect(m_processTimer, &QTimer::timeout, this, &ProcessPayment::answerWatch);
    connect(m_javaScriptOut, &QTimer::timeout, this, &ProcessPayment::scriptCheck);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    openLocal(QStringLiteral("process.html"));
    m_processTimer->start();
    ++m_state.LoadCount;
    scriptCheck();
    m_javaScriptOut->start();
}

ProcessPayment::~ProcessPayment()
{
    erasePage();
}

void ProcessPayment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stage == Stage::Starting)
        QTimer::singleShot(0, this, &ProcessPayment::startConversation);
}

void ProcessPayment::closeEvent(QCloseEvent* event)
{
    stopTimers();
    erasePage();
    QDialog::closeEvent(event);
}

void ProcessPayment::openLocal(const QString& page, const QString& query)
{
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
    url.setPath(node == 1 ? QStringLiteral("/cgi-bin/vaz-on.gif") : QStringLiteral("/cgi-bin/vaz-onX.gif"));
    return url;
}

void ProcessPayment::probe(int node, int timeLimitMs, std::function<void(bool decoded)> answered)
{
    QNetworkRequest request(probeUrl(node));
    request.setTransferTimeout(timeLimitMs);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, answered = std::move(answered)] {
        reply->deleteLater();
        QImage image;
        answered(reply->error() == QNetworkReply::NoError && image.loadFromData(reply->readAll()));
    });
}

void ProcessPayment::startConversation()
{
    const auto data = OrderReading::read(m_order, m_context.folder.settingsDatabase(), m_state.psOwn);
    if (!data) {
        m_stage = Stage::Finished;
        m_context.prompt.warning(this, data.error() + QStringLiteral(". The order could not be read."));
        openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
        m_cmdClose->show();
        return;
    }
    m_data = *data;
    m_stage = Stage::WaitingForServer1;
    // Server 1 is ready once its probe finished, whatever it brought.
    probe(1, kFirstProbeTimeLimitMs, [this](bool) { server1Ready(); });
    QTimer::singleShot(kServer1WaitMs, this, &ProcessPayment::timedOut);
}

void ProcessPayment::server1Ready()
{
    if (m_stage != Stage::WaitingForServer1)
        return;
    m_stage = Stage::Selecting;
    selectorTick();
}

void ProcessPayment::timedOut()
{
    if (m_stage != Stage::WaitingForServer1)
        return;
    m_stage = Stage::Finished;
    journal(PaymentJournal::Outcome::TimedOut);
    m_context.prompt.warning(this,
                             QStringLiteral("The connection to the server timed out. ") +
                                 QLatin1String(kPromptLineBreak) +
                                 QStringLiteral("This process could not be executed."),
                             QStringLiteral(" VAZ Process Time Out"));
    openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
    m_cmdClose->show();
}

void ProcessPayment::selectorTick()
{
    if (m_stage != Stage::Selecting)
        return;
    ++m_selectorTicks;
    if (m_selectorTicks > 6) {
        m_stage = Stage::Finished;
        m_gatewayNode = 0;
        journal(PaymentJournal::Outcome::NoServer);
        openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
        return;
    }
    const int node = m_selectorTicks <= 3 ? 1 : 2;
    probe(node, kProbeTimeLimitMs, [this, node](bool decoded) { probeAnswered(node, decoded); });
}

void ProcessPayment::probeAnswered(int node, bool decoded)
{
    if (m_stage != Stage::Selecting)
        return;
    if (decoded)
        serverChosen(node);
    else
        m_serverSelector->start();
}

void ProcessPayment::serverChosen(int node)
{
    m_gatewayNode = node;
    QUrl server = m_context.settings.gatewayServer(node);
    server.setPath(QStringLiteral("/cgi-bin/prep_mimeVaz.pl"));

    const UserDefinitions& userdef = m_state.userdef;
    PaymentPage::Values values;
    values.isoCharset = userdef.txtTempIsoCharset;
    values.isoName = userdef.txtTempISOname;
    values.orderId = m_order.reference;
    values.dbId = QString::number(m_order.context);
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
    const auto failure =
        tags ? PaymentPage::write(pageFile, PaymentPage::compose(values, *tags))
             : std::optional<QString>(
                   QStringLiteral("the language file of %1 could not be read").arg(userdef.txtTempLangName));
    if (failure) {
        m_stage = Stage::Finished;
        journal(PaymentJournal::Outcome::ScriptFailure, *failure);
        m_context.prompt.warning(this, QStringLiteral("The payment page could not be written: ") + *failure);
        openLocal(QStringLiteral("process.html"), QStringLiteral("vazStatus=0"));
        m_cmdClose->show();
        return;
    }
    m_stage = Stage::AtGateway;
    openLocal(QStringLiteral("index.htm"));
}

void ProcessPayment::answerWatch()
{
    const QString location = locationName();
    if (location == QLatin1String("close.html")) {
        if (m_selectorTicks > 6)
            m_context.prompt.warning(this,
                                     QStringLiteral("There was a problem with your Internet connection.") +
                                         QLatin1String(kPromptLineBreak) +
                                         QStringLiteral("This process could not be executed."));
        stopTimers();
        reject();
    } else if (location == QLatin1String("authorised")) {
        stopTimers();
        erasePage();
        m_stage = Stage::Finished;
        const OutcomeRecording::PaidOrder paid{m_order.context, m_order.reference, m_order.databasePath,
                                               m_order.databasePassword, m_order.providerName};
        const auto outcome =
            AcceptedPayments::record(PaymentJournal(m_context.folder.paymentJournal()), m_conversationId,
                                     paid, m_gatewayNode, m_context.clock.now());
        if (!outcome.recorded)
            m_context.prompt.warning(
                this, AcceptedPayments::notRecordedMessage(m_order.reference, outcome.failure));
        accept();
    } else if (location == QLatin1String("unauthorised")) {
        stopTimers();
        erasePage();
        m_stage = Stage::Finished;
        journal(PaymentJournal::Outcome::Unauthorised);
    }
}

void ProcessPayment::scriptCheck()
{
    ++m_state.JsCheckTicks;
    if (m_state.LoadCount != 1 || m_state.JsCheckTicks < 2 || locationName() != QLatin1String("index.htm"))
        return;
    erasePage();
    m_stage = Stage::Finished;
    journal(PaymentJournal::Outcome::ScriptFailure);
    m_context.prompt.warning(
        this,
        QStringLiteral("VAZ Pay cannot confirm staus of this transaction.") +
            QLatin1String(kPromptLineBreak) +
            QStringLiteral(
                "The reason is that you browser does not support or impede running of JavaScript.") +
            QLatin1String(kPromptLineBreak) + QLatin1String(kPromptLineBreak) +
            QStringLiteral("Please check settings of Internet Explorer and adjust them if neccesary to allow "
                           "running of JavaScript."),
        QStringLiteral(" VAZ Pay ERROR - Cannot run JavaScript"));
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
    PaymentPage::erase(m_context.folder.templateFile(kPaymentPage),
                       m_context.folder.templateFile(kEmptyPage));
}

void ProcessPayment::journal(PaymentJournal::Outcome outcome, const QString& detail)
{
    PaymentJournal(m_context.folder.paymentJournal())
        .append({m_conversationId, m_context.clock.now(), m_order.context, m_order.reference,
                 m_order.providerName, m_gatewayNode, outcome, m_order.databasePath, detail});
}
