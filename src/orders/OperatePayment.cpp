/*
 * Runs the order list window for one source. load finds and opens the source's database, sets the
 * period to the last fourteen days and the status filter, and GetGrind builds the query
 * (shownStatement) and hands it to OrderListModel; the model's loaded signal ends in listLoaded.
 * Picking a row (rowPicked, showOrder) fills the customer and amount boxes and m_selected, which
 * enables the payment, link and status buttons. Each of these opens a modal window and then reads
 * the list again, keeping the order picked through m_reselectKey. The flags m_listAside, m_refused
 * and m_acting hold back automatic rereads while a source is being chosen, the window is refused,
 * or a child window runs.
 */
#include "orders/OperatePayment.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "data/OwnRegister.h"
#include "data/SettingsDatabase.h"
#include "orders/AmountRow.h"
#include "orders/ChangeStatus.h"
#include "orders/GetDetails.h"
#include "orders/OrderListModel.h"
#include "orders/PeriodFrame.h"
#include "orders/SourceSwitch.h"
#include "payment/AcceptedPayments.h"
#include "payment/AmountCheck.h"
#include "payment/OutcomeLine.h"
#include "payment/PaymentGuard.h"
#include "payment/PendingPayments.h"
#include "payment/ProcessPayment.h"
#include "payment/SendPaymentLink.h"
#include "payment/ShopPayments.h"
#include "sources/ExportTarget.h"
#include "sources/OperateSource.h"
#include "sources/OrderExport.h"
#include "sources/SourceProgram.h"
#include "sources/StatusVocabulary.h"
#include "ui/BackgroundWrite.h"
#include "ui/ListOrder.h"
#include "ui/ListTable.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often a list of the register several desks share is read again: a
// bill paid at one desk does not stand as not paid at another for long.
constexpr int kSharedRefreshMs = 60 * 1000;

// Design sizes in twips, turned into pixels through Twips.
constexpr int kWidthTwips = 7755;
constexpr int kHeightTwips = 7590;
constexpr int kGridWidthTwips = 7560;
// The fewest rows the list shrinks to; multiplied by the row height, this gives the list's minimum
// height.
constexpr int kFewestRowsShown = 4;
constexpr int kStatusPictureTwips = 350;
// load shows the period from today minus this many days to today.
constexpr int kDaysShownAtLoad = 14;
// A cap counted in average character widths: with a 7-pixel average width it is 224 pixels.
constexpr int kLongestColumnCharacters = 32;

// Marked with QT_TRANSLATE_NOOP and translated with tr where shown, in the OperatePayment context.
const char* const kNoMatch = QT_TRANSLATE_NOOP("OperatePayment", "There is no match on this period.");
const char* const kSelectOrder = QT_TRANSLATE_NOOP("OperatePayment", "Please select order from the list.");

} // namespace

OperatePayment::OperatePayment(const AppContext& context, SharedState& state, Source source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_state(state)
    , m_source(source)
{
    // The name carries the source's number, so window sizes and the column widths stored under
    // objectName are kept apart for each source.
    setObjectName(QStringLiteral("OperatePayment_%1").arg(numberOf(source)));
    setWindowTitle(tr("Operate  - Current Source: ") + SourceProgram::name(source));
    // The model gets the source's column layout; sizeColumns and listLoaded read the same layout
    // by index.
    m_list = new OrderListModel(OrderListQueries::columns(source), this);
    m_pendingPayments = new PendingPayments(m_context, this);
    // The timer is created here, but only load starts it, and only for an own register whose path
    // names a server.
    m_sharedRefresh = new QTimer(this);
    m_sharedRefresh->setInterval(kSharedRefreshMs);
    connect(m_sharedRefresh, &QTimer::timeout, this, &OperatePayment::readSharedListAgain);
    createControls();
    WindowSize::fit(*this, Twips::size(kWidthTwips, kHeightTwips), m_context.folder.windowSizesFile());
    connect(m_list, &OrderListModel::loaded, this, &OperatePayment::listLoaded);
    // A journal too large to look through at once is looked through meanwhile;
    // the list is read again once its acceptances are marked.
    connect(m_pendingPayments, &PendingPayments::finished, this,
            [this](const std::optional<Message>& message) {
                if (message)
                    m_context.prompt.warning(this, *message);
                // The list is read again whether or not a message came, so the acceptances that
                // were marked show.
                GetGrind();
            });
}

OperatePayment::~OperatePayment() = default;

void OperatePayment::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses only the button the merchant put the focus on.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        // Accepted even when no button was clicked, so QDialog never turns Enter into a press of
        // its default button.
        event->accept();
        return;
    case Qt::Key_Escape:
        // An open calendar closes first, then the window.
        if (m_period->closeCalendar()) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Any other key, including Escape with no calendar open, goes to QDialog, where Escape rejects
    // the window.
    QDialog::keyPressEvent(event);
}

void OperatePayment::hideEvent(QHideEvent* event)
{
    // The widths the merchant gave the columns come back on the next run.
    if (m_columnsSized) {
        QList<int> widths;
        for (int column = 0; column < m_list->columnCount(); ++column)
            widths.append(m_dbgOrder->columnWidth(column));
        WindowMemory(m_context.folder.windowSizesFile()).setColumnWidths(objectName(), widths);
    }
    QDialog::hideEvent(event);
}

bool OperatePayment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dbgOrder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The current row is picked already; the merchant sends it himself.
            if (m_dbgOrder->currentIndex().isValid() && m_cmdProcess->isEnabled())
                m_cmdProcess->setFocus();
            // Returning true keeps Enter from the table in every case, even when no row is
            // current.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the window: the display boxes, the period row with the status filter, the list, the
// customer and amount rows, and the buttons. Several widgets share one grid cell, and the show and
// hide calls elsewhere choose among them.
void OperatePayment::createControls()
{
    m_txtDataBase = makeDisplayBox(this, "txtDataBase", Weight::Bold);
    m_txtDataBase->setAccessibleName(tr("Data source"));
    m_txtPP = makeDisplayBox(this, "txtPP", Weight::Bold);
    m_txtPP->setAccessibleName(tr("Payment provider"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_txtDataBase, 2);
    top->addWidget(m_txtPP, 1);

    m_period = new PeriodFrame(*this);
    m_cboChngStatus = makeNamed<QComboBox>(this, "cboChngStatus");
    m_cboChngStatus->setAccessibleName(tr("Show orders with the status"));
    m_cboChngStatus->setPlaceholderText(
        QCoreApplication::translate("StatusVocabulary", StatusVocabulary::kFilterListPrompt));
    // The period row comes from PeriodFrame; the filter list is appended to its right.
    QHBoxLayout* period = m_period->row();
    period->addStretch();
    period->addWidget(m_cboChngStatus, 1);

    m_dbgOrder = makeNamed<ListTable>(this, "dbgOrder");
    m_dbgOrder->setAccessibleName(tr("Orders"));
    m_dbgOrder->setModel(m_list);
    // Enter picks the row.
    m_dbgOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a column's header reads the list again sorted by it.
    m_dbgOrder->horizontalHeader()->setSectionsClickable(true);
    connect(m_dbgOrder->horizontalHeader(), &QHeaderView::sectionClicked, this, &OperatePayment::sortBy);
    // Routes the table's key presses through eventFilter.
    m_dbgOrder->installEventFilter(this);
    m_dbgOrder->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_dbgOrder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dbgOrder->verticalHeader()->hide();
    // One line a row, as many rows to the screenful as the grid holds.
    m_dbgOrder->setWordWrap(false);
    // The row height is the font height plus 6 pixels; a 14-pixel font gives 20-pixel rows and an
    // 80-pixel minimum list.
    m_dbgOrder->verticalHeader()->setDefaultSectionSize(m_dbgOrder->fontMetrics().height() + 6);
    // The window's design gives the list its height; on a small screen it
    // gives way down to a few rows, so the controls below stay whole.
    m_dbgOrder->setMinimumSize(Twips::toPixels(kGridWidthTwips),
                               m_dbgOrder->verticalHeader()->defaultSectionSize() * kFewestRowsShown);
    // It stands where the list would, and wraps: a reason is read whole.
    m_txtGridIsEmpty = makeNamed<QLabel>(this, "txtGridIsEmpty");
    QFont gridIsEmptyFont = m_txtGridIsEmpty->font();
    gridIsEmptyFont.setBold(true);
    m_txtGridIsEmpty->setFont(gridIsEmptyFont);
    m_txtGridIsEmpty->setAlignment(Qt::AlignCenter);
    m_txtGridIsEmpty->setWordWrap(true);
    m_txtGridIsEmpty->setTextFormat(Qt::PlainText);
    m_txtGridIsEmpty->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_txtGridIsEmpty->setAccessibleName(tr("Orders"));
    m_txtGridIsEmpty->hide();
    // Shown by listLoaded only after a failed read, so the merchant can try again.
    m_cmdReadAgain = makeNamed<QPushButton>(this, "cmdReadAgain", tr("&Read again"));
    m_cmdReadAgain->hide();

    m_txtCustomer = makeDisplayBox(this, "txtCustomer", Weight::Normal);
    m_txtCompany = makeDisplayBox(this, "txtCompany", Weight::Normal);
    m_txtCustEmail = makeDisplayBox(this, "txtCustEmail", Weight::Normal);
    m_txtCustEmail->setAlignment(Qt::AlignCenter);
    m_picStatus = makeNamed<QLabel>(this, "picStatus");
    m_picStatus->setFixedSize(Twips::size(kStatusPictureTwips, kStatusPictureTwips));
    m_picStatus->setScaledContents(true);
    m_picStatus->hide();
    auto* customer = new QGridLayout;
    customer->addWidget(makeCaption(tr("Customer:"), *m_txtCustomer, this), 0, 0);
    customer->addWidget(m_txtCustomer, 0, 1);
    customer->addWidget(m_picStatus, 0, 2);
    customer->addWidget(makeCaption(tr("Company:"), *m_txtCompany, this), 1, 0);
    customer->addWidget(m_txtCompany, 1, 1, 1, 2);
    customer->addWidget(makeCaption(tr("Email:"), *m_txtCustEmail, this), 2, 0);
    customer->addWidget(m_txtCustEmail, 2, 1, 1, 2);
    customer->setColumnStretch(1, 1);

    const AmountRow amountRow = makeAmountRow(this, makeDisplayBox(this, "txtAmount", Weight::Bold));
    m_txtAmount = amountRow.amount;
    m_txtCurrSymb = amountRow.currencySymbol;
    m_txtDefLang = amountRow.language;

    m_cmdShowDetails = makeNamed<QPushButton>(this, "cmdShowDetails", tr("Show Co&mments"));
    m_sourceSwitch = new SourceSwitch(m_context, *this);
    m_cmdChangeSource = &m_sourceSwitch->button();
    m_cmdProcess = makeNamed<QPushButton>(this, "cmdProcess", tr("&Process Payment"));
    m_cmdChStatus = makeNamed<QPushButton>(this, "cmdChStatus", tr("C&hange Status"));
    m_cmdSendLink = makeNamed<QPushButton>(this, "cmdSendLink", tr("Send Payment &Link…"));
    m_cmdSendLink->setToolTip(tr("Send the customer a link to pay the order later, on their own phone or "
                                 "computer: by e-mail, as a QR code, or copied"));
    // Disabled until a row is picked; enableOrderButtons keeps them in step with m_selected.
    m_cmdProcess->setEnabled(false);
    m_cmdSendLink->setEnabled(false);
    m_cmdChStatus->setEnabled(false);
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));
    m_cmdExport = makeNamed<QPushButton>(this, "cmdExport", tr("&Export…"));
    m_cmdExport->setToolTip(tr("Write the list, every row of it, to a CSV file"));
    // Hidden boxes: txtRecID holds the picked order's key, and txtTempDBid holds the number of the
    // source the switch picked.
    m_txtRecID = makeDisplayBox(this, "txtRecID", Weight::Normal);
    m_txtRecID->hide();
    m_txtTempDBid = makeDisplayBox(this, "txtTempDBid", Weight::Normal);
    m_txtTempDBid->hide();
    if (m_source != Source::OwnRegister) {
        // Created only for sources other than the own register; elsewhere the pointer stays null,
        // and load checks it before use.
        m_txtDBLocation = makeDisplayBox(this, "txtDBLocation", Weight::Normal);
        m_txtDBLocation->hide();
    }
    auto* lbOperateNum = makeNamed<QLabel>(this, "LbOperateNum", QString::number(numberOf(m_source)));
    lbOperateNum->hide();
    m_lblPaymentOutcome = makeNamed<QLabel>(this, "lblPaymentOutcome");
    QFont outcomeFont = m_lblPaymentOutcome->font();
    outcomeFont.setBold(true);
    m_lblPaymentOutcome->setFont(outcomeFont);
    // A long file name wraps rather than widening the window.
    m_lblPaymentOutcome->setWordWrap(true);
    m_lblPaymentOutcome->hide();
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_cmdShowDetails, 0, 0);
    buttons->addWidget(m_cmdChangeSource, 0, 1);
    buttons->addWidget(&m_sourceSwitch->list(), 0, 1);
    buttons->addWidget(m_cmdProcess, 1, 0);
    buttons->addWidget(m_cmdChStatus, 1, 1);
    buttons->addWidget(m_cmdSendLink, 1, 2, Qt::AlignLeft);
    buttons->addWidget(m_cmdExport, 0, 3);
    buttons->addWidget(m_cmdClose, 1, 3);
    buttons->setColumnStretch(2, 1);

    auto* layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addLayout(period, 1, 0);
    layout->addWidget(m_dbgOrder, 2, 0);
    // The list, the empty-list text, Read again and both calendars share one cell; only what is
    // shown is seen.
    layout->addWidget(m_txtGridIsEmpty, 2, 0, Qt::AlignVCenter);
    layout->addWidget(m_cmdReadAgain, 2, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(&m_period->startCalendar(), 2, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(&m_period->endCalendar(), 2, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(customer, 3, 0);
    layout->addLayout(amountRow.layout, 4, 0);
    layout->addWidget(m_lblPaymentOutcome, 5, 0);
    layout->addLayout(buttons, 6, 0);
    layout->setRowStretch(2, 1);

    // While a calendar is open, the picked order is dropped and the buttons below are hidden.
    connect(m_period, &PeriodFrame::calendarOpened, this, [this] {
        ResetConn();
        HideDownButtons();
    });
    // Closing a calendar or picking a date reads the list again for the new period.
    connect(m_period, &PeriodFrame::calendarClosed, this, [this] {
        GetGrind();
        ShowDownButtons();
    });
    connect(m_period, &PeriodFrame::picked, this, [this] {
        GetGrind();
        ShowDownButtons();
    });
    connect(m_cboChngStatus, &QComboBox::activated, this, &OperatePayment::filterChosen);
    connect(m_dbgOrder->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as after the model is reset, picks nothing.
                if (current.isValid())
                    rowPicked(current.row());
            });
    // A double-click picks the row and leaves it to the merchant to send it.
    connect(m_dbgOrder, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_cmdProcess->isEnabled())
            m_cmdProcess->setFocus();
    });
    connect(m_cmdProcess, &QPushButton::clicked, this, &OperatePayment::processPayment);
    connect(m_cmdSendLink, &QPushButton::clicked, this, &OperatePayment::sendPaymentLink);
    connect(m_cmdReadAgain, &QPushButton::clicked, this, [this] {
        m_cmdReadAgain->hide();
        GetGrind();
    });
    connect(m_cmdChStatus, &QPushButton::clicked, this, &OperatePayment::changeStatus);
    connect(m_cmdShowDetails, &QPushButton::clicked, this, &OperatePayment::showComments);
    connect(m_sourceSwitch, &SourceSwitch::opened, this, &OperatePayment::setListAside);
    // Picking the window's own source only closes the switch; any other source is passed on
    // through sourcePicked.
    connect(m_sourceSwitch, &SourceSwitch::picked, this, [this](Source picked, int sourcesListed) {
        m_txtTempDBid->setText(QString::number(numberOf(picked)));
        if (picked != m_source)
            emit sourcePicked(picked, sourcesListed);
    });
    connect(m_sourceSwitch, &SourceSwitch::closed, this, &OperatePayment::bringListBack);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdExport, &QPushButton::clicked, this, &OperatePayment::exportList);
}

QString OperatePayment::locateDatabase() const
{
    // The own register's path comes from the context; other sources are located through the
    // settings database.
    if (m_source == Source::OwnRegister)
        return m_context.ownRegister();
    const auto settings = m_context.openSettings();
    // Gives an empty path when the settings cannot be opened.
    return settings ? SourceProgram::locatedDatabase(m_source, *settings, m_context.folder) : QString();
}

// Returns false, after a warning, when the own register file has moved or another source's
// database will not open; otherwise it starts the first read and returns true.
bool OperatePayment::load()
{
    m_databasePath = locateDatabase();
    if (m_txtDBLocation)
        m_txtDBLocation->setText(QDir::toNativeSeparators(m_databasePath));
    m_databasePassword = SourceProgram::databasePassword(m_source, m_context.settings);
    // A register file copied to the shop's server is paid from no more.
    if (const auto moved =
            m_source == Source::OwnRegister ? OwnRegister::movedAway(m_databasePath) : std::nullopt) {
        m_context.prompt.warning(this, Message::plain(*moved));
        return false;
    }
    if (m_source != Source::OwnRegister) {
        // The source's program may hold its database: then the window does not open.
        const auto opened = Database::open(m_databasePath, m_databasePassword);
        if (!opened) {
            m_context.prompt.warning(this,
                                     opened.error() + kLineBreak + SourceProgram::pleaseClose(m_source));
            return false;
        }
    }
    if (m_source == Source::SalesManager)
        m_state.SmIndexRet = true;
    // The own register names its provider in each order, so showOrder fills this box once a row is
    // picked.
    m_txtPP->setText(m_source == Source::OwnRegister ? QStringLiteral(" -- -- -- -- -- ")
                                                     : m_state.userdef.txtPP);
    m_txtCurrSymb->clear();
    m_txtDataBase->setText(SourceProgram::name(m_source));
    m_txtDefLang->setText(
        QStringLiteral("( %1 ) %2").arg(m_state.userdef.txtTempLang, m_state.userdef.txtTempLangName));
    m_txtGridIsEmpty->hide();

    // Status and provider codes are set up as texts before the first read.
    showCodesAsTexts();
    const QDate today = m_context.clock.today();
    m_period->setPeriod(today.addDays(-kDaysShownAtLoad), today);

    m_cboChngStatus->clear();
    for (const StatusVocabulary::ListEntry& entry : StatusVocabulary::filterList(contextOf(m_source)))
        m_cboChngStatus->addItem(entry.text, entry.value);
    // The filter shows its prompt, while m_filterValue takes the source's starting filter from
    // filterAtLoad.
    m_cboChngStatus->setCurrentIndex(-1);
    m_filterValue = OperateSource::filterAtLoad(m_source);
    GetGrind();
    if (m_source == Source::OwnRegister && Database::namesServer(m_databasePath))
        m_sharedRefresh->start();
    return true;
}

// Drops the picked order: clears the boxes, puts the source's name back where showOrder puts the
// reference, and disables the order buttons.
void OperatePayment::ResetConn()
{
    for (QLineEdit* box :
         {m_txtCustomer, m_txtCompany, m_txtCustEmail, m_txtAmount, m_txtCurrSymb, m_txtRecID})
        box->clear();
    m_txtDataBase->setText(SourceProgram::name(m_source));
    m_picStatus->hide();
    m_selected.reset();
    enableOrderButtons();
}

// Gives an empty map for any other source, and also when the settings cannot be opened.
QHash<int, QString> OperatePayment::providerNames() const
{
    // The own register's orders name their provider by number.
    if (m_source != Source::OwnRegister)
        return {};
    const auto settings = m_context.openSettings();
    return settings ? settings->providerNames() : QHash<int, QString>();
}

void OperatePayment::showCodesAsTexts()
{
    m_list->setShownTexts(contextOf(m_source), providerNames());
}

void OperatePayment::enableOrderButtons()
{
    // Nothing to pay or change until an order is picked.
    const bool picked = m_selected.has_value();
    m_cmdProcess->setEnabled(picked);
    m_cmdSendLink->setEnabled(picked);
    m_cmdChStatus->setEnabled(picked);
}

std::optional<OrderListQueries::Statement> OperatePayment::shownStatement() const
{
    // A missing statement means the source cannot be listed. A negative m_sortColumn leaves the
    // statement's own order; otherwise it is re-sorted in the syntax of the engine the path names.
    const auto statement =
        OperateSource::statement(m_source, {m_period->start(), m_period->end()}, m_filterValue,
                                 m_databasePath, m_state.userdef.txtCurrISO);
    if (!statement || m_sortColumn < 0)
        return statement;
    return OrderListQueries::sortedBy(*statement, m_source, m_sortColumn, m_sortOrder,
                                      Database::namesServer(m_databasePath) ? Database::Engine::Postgres
                                                                            : Database::Engine::Sqlite);
}

void OperatePayment::exportList()
{
    const auto statement = shownStatement();
    if (!statement)
        return;
    // The suggested name is built from the source's name and both ends of the period in ISO form,
    // in the home folder.
    const QString suggested =
        QDir::home().filePath(tr("%1 %2 to %3.csv")
                                  .arg(SourceProgram::name(m_source), m_period->start().toString(Qt::ISODate),
                                       m_period->end().toString(Qt::ISODate)));
    const auto file = m_context.prompt.csvFileToWrite(this, tr("Export the list"), suggested);
    if (!file)
        return;
    // A target that ExportTarget refuses stops the export before anything is written.
    if (const auto refused = ExportTarget::refusal(file->path, m_context)) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The list was not exported: %1.")).arg(*refused));
        return;
    }
    const OrderExport::Request request{m_source, m_databasePath, m_databasePassword, providerNames(),
                                       file->separator};
    // Disabled until the result arrives, so a second export cannot start while one is being
    // written.
    m_cmdExport->setEnabled(false);
    // The first function does the writing with copies of the request, statement and path, so it
    // touches no widget. The second gets the row count or the failure, enables the button again
    // and reports.
    BackgroundWrite::start(
        *this,
        [request, statement = *statement, path = file->path] {
            return OrderExport::write(request, statement, path);
        },
        [this, path = file->path](const DbResult<qsizetype>& written) {
            m_cmdExport->setEnabled(true);
            if (!written) {
                m_context.prompt.warning(
                    this, Message(staticMetaObject, QT_TR_NOOP("The list was not exported to %1: %2"))
                              .arg(QDir::toNativeSeparators(path), written.error()));
                return;
            }
            // A count of 1 gives "1 order"; a count of 37 gives "37 orders".
            const QString orders = *written == 1 ? tr("1 order") : tr("%1 orders").arg(*written);
            m_lblPaymentOutcome->setText(tr("%1 exported to %2").arg(orders, QDir::toNativeSeparators(path)));
            m_lblPaymentOutcome->show();
        });
}

void OperatePayment::GetGrind()
{
    // Every read starts by dropping the picked order; listLoaded picks it again through
    // m_reselectKey.
    ResetConn();
    const auto statement = shownStatement();
    // With no statement no load starts, so listLoaded will not run, and listShown is emitted here
    // instead.
    if (!statement) {
        m_context.prompt.information(
            this,
            Message(staticMetaObject, QT_TR_NOOP("We're sorry, VAZPay is Not ready for directly processing "
                                                 "from this iMagic Software at the moment.")));
        refuse(tr(kNoMatch));
        emit listShown();
        return;
    }
    m_list->load(m_databasePath, m_databasePassword, *statement);
}

// Clicking column 2 sorts it ascending, a second click makes it descending, and a third makes it
// ascending again; a click on another column always starts ascending.
void OperatePayment::sortBy(int column)
{
    // A second click on the same column turns the order round.
    m_sortOrder = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder;
    m_sortColumn = column;
    m_dbgOrder->horizontalHeader()->setSortIndicatorShown(true);
    m_dbgOrder->horizontalHeader()->setSortIndicator(column, m_sortOrder);
    // The list is read again in that order; the picked order stays picked.
    if (m_selected)
        m_reselectKey = m_selected->key;
    GetGrind();
}

void OperatePayment::listLoaded(const QString& failure)
{
    // Reads and clears the flag, so only the read that dbgRefresh started counts as a refresh.
    const bool refreshing = std::exchange(m_refreshing, false);
    // While a source is being chosen, the list is not shown and nothing is picked again.
    if (m_listAside) {
        m_reselectKey.clear();
        return;
    }
    // A failed reread of this source ends with a restart request and refuses the window.
    if (!failure.isEmpty() && m_source == Source::IMagic && refreshing) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject,
                    QT_TR_NOOP("Please restart VAZ Payment Processor to update this connection.")),
            tr("Connection Failed"));
        refuse(tr("Please restart VAZPay to update this connection."));
    } else if (!failure.isEmpty()) {
        // An iMagic list that fails while it is built ends without a word.
        if (m_source != Source::IMagic)
            m_context.prompt.warning(
                this, Message(staticMetaObject, QT_TR_NOOP("The order list could not be read: ")) + failure);
        // Not "no match": the merchant may close the program that holds the
        // database and read the list again.
        showNoMatch();
        // Replaces the no-match text that showNoMatch set with the reason for the failure.
        m_txtGridIsEmpty->setText(tr("The order list could not be read: ") + failure);
        m_cmdReadAgain->show();
    } else if (m_list->rowCount() == 0) {
        showNoMatch();
    } else {
        m_txtGridIsEmpty->hide();
        m_cmdReadAgain->hide();
        m_dbgOrder->show();
        m_cmdChStatus->show();
        const QList<OrderListQueries::Column> layout = OrderListQueries::columns(m_source);
        // Columns are hidden by the layout's flags on every load.
        for (int column = 0; column < layout.size(); ++column)
            m_dbgOrder->setColumnHidden(column, layout.at(column).hidden);
        // Sized once; what the merchant makes of the widths stays through
        // refreshes and filter changes.
        if (!std::exchange(m_columnsSized, true))
            sizeColumns(layout);
        reselect();
    }
    // Cleared after every load, so a later unrelated read does not jump to an old order.
    m_reselectKey.clear();
    emit listShown();
}

void OperatePayment::sizeColumns(const QList<OrderListQueries::Column>& layout)
{
    // As the merchant left them on an earlier run; otherwise to their
    // contents, never narrower than the layout's width, names and other long
    // texts up to a cap. The list scrolls sideways when they do not fit.
    const QList<int> remembered = WindowMemory(m_context.folder.windowSizesFile()).columnWidths(objectName());
    // Remembered widths apply only when their count matches the layout. Hidden columns and zero
    // widths are skipped.
    if (remembered.size() == layout.size()) {
        for (int column = 0; column < layout.size(); ++column) {
            if (!layout.at(column).hidden && remembered.at(column) > 0)
                m_dbgOrder->setColumnWidth(column, remembered.at(column));
        }
        return;
    }
    // Example with a 224-pixel cap: layout 100 and contents 300 give 224; contents 80 give 100;
    // layout 300 and contents 400 give 300. The layout's width always wins over the cap.
    const int cap = m_dbgOrder->fontMetrics().averageCharWidth() * kLongestColumnCharacters;
    // A status column takes its longest word, whatever the first rows say:
    // an order set to "Venter på autorisasjon" later is read whole.
    int longestStatus = 0;
    for (const StatusVocabulary::ListEntry& entry : StatusVocabulary::newStatusList(contextOf(m_source)))
        longestStatus = std::max(longestStatus, m_dbgOrder->fontMetrics().horizontalAdvance(entry.text));
    // The focus frame's margin on both sides plus 8 pixels, added to the text width of the longest
    // status.
    const int cellMargins = 2 * m_dbgOrder->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    for (int column = 0; column < layout.size(); ++column) {
        if (layout.at(column).hidden)
            continue;
        m_dbgOrder->resizeColumnToContents(column);
        int least = layout.at(column).widthTwips > 0 ? Twips::toPixels(layout.at(column).widthTwips) : 0;
        if (layout.at(column).meaning == OrderListQueries::Column::Meaning::Status)
            least = std::max(least, longestStatus + cellMargins);
        const int contents = m_dbgOrder->columnWidth(column);
        m_dbgOrder->setColumnWidth(column, std::max(least, std::min(contents, std::max(cap, least))));
    }
}

void OperatePayment::reselect()
{
    if (m_reselectKey.isEmpty())
        return;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        // The key is compared with column 0. The first match becomes current and is scrolled into
        // view; with no match no row is current.
        if (m_list->value(row, 0).toString() == m_reselectKey) {
            m_dbgOrder->setCurrentIndex(m_list->index(row, 0));
            m_dbgOrder->scrollTo(m_list->index(row, 0));
            return;
        }
    }
}

// Hides the list and the order buttons and shows the no-match text in the list's place.
void OperatePayment::showNoMatch()
{
    m_cmdReadAgain->hide();
    m_dbgOrder->hide();
    for (QWidget* button :
         std::initializer_list<QWidget*>{m_cmdProcess, m_cmdSendLink, m_cmdChStatus, m_cmdShowDetails})
        button->hide();
    m_txtGridIsEmpty->setText(tr(kNoMatch));
    m_txtGridIsEmpty->show();
}

// Sets m_refused, which makes dbgRefresh and readSharedListAgain do nothing; nothing in this file
// clears it. It also hides the source switch, the filter and the period buttons.
void OperatePayment::refuse(const QString& shownText)
{
    m_refused = true;
    showNoMatch();
    m_txtGridIsEmpty->setText(shownText);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cmdChangeSource, m_cboChngStatus, m_cmdShowDetails})
        control->hide();
    m_period->showButtons(false);
}

void OperatePayment::dbgRefresh()
{
    if (m_refused)
        return;
    // Marks the read that follows as a refresh for listLoaded.
    m_refreshing = true;
    // Acceptances the journal still holds for this source are marked first,
    // so the list shows them waiting.
    const ShopPayments shop = ShopPayments::of(m_context);
    // Retries the acceptances the journal holds for this source's context before the list is read,
    // so the rows show them.
    const auto retried = AcceptedPayments::retryPending(
        PaymentJournal(m_context.folder.paymentJournal()), m_context.settings.easyFakturaPassword(),
        m_context.clock.now(), contextOf(m_source), QLocale(), shop);
    // The shop's shared record follows the journal: what the server could not
    // take before (it was down after a request went out) is written now.
    shop.catchUpOrLog();
    // A journal too large to search now is searched by PendingPayments, and only one such search
    // runs at a time.
    if (retried.notLookedAt && !m_pendingPayments->isRunning())
        m_pendingPayments->start(contextOf(m_source));
    if (const auto message = AcceptedPayments::retryMessage(retried, {}))
        m_context.prompt.warning(this, *message);
    GetGrind();
}

void OperatePayment::rowPicked(int row)
{
    // Ignored while a source is being chosen, or for a row outside the model.
    if (m_listAside || row < 0 || row >= m_list->rowCount())
        return;
    SelectedOrder order =
        OperateSource::readColumns(m_source, m_list->rowValues(row), m_state.userdef.txtCurrISO);
    order.databasePath = m_databasePath;
    // For Source::EasyFaktura the amount is read from the database for each pick. A failure leaves
    // no amount and keeps its text for the warning.
    if (m_source == Source::EasyFaktura) {
        const auto database = Database::open(m_databasePath, m_databasePassword);
        const auto amount = database ? OrderListQueries::easyFakturaAmount(*database, order.fakturaId)
                                     : DbResult<Money>::failureOf(database);
        order.amount = amount ? std::optional(*amount) : std::nullopt;
        order.amountFailure = amount ? QString() : amount.error();
    }
    showOrder(std::move(order));
    // The order stays picked even without an amount; the warning explains why.
    if (!m_selected->amount)
        m_context.prompt.warning(
            this, *AmountCheck::refusal(m_selected->key, std::nullopt, m_selected->amountFailure));
}

void OperatePayment::showOrder(SelectedOrder order)
{
    m_cmdShowDetails->show();
    const auto settings = m_context.openSettings();
    // Null when the settings cannot be opened; then no shared-symbol check is made and no provider
    // name is looked up.
    const SettingsDatabase* lookups = settings ? &*settings : nullptr;
    const StatusVocabulary::Status status =
        m_source == Source::IMagic ? StatusVocabulary::GetsStatus(order.booking)
                                   : StatusVocabulary::GetsStatus(contextOf(m_source), order.statusCode);
    m_txtCustEmail->setText(order.email);
    // An amount that could not be read shows as none, never as 0,00.
    m_txtAmount->setText(order.amount ? order.amount->toDisplayText() : QString());
    m_txtDataBase->setText(order.referenceText);
    m_txtRecID->setText(order.key);
    m_txtCustomer->setText(order.customer);
    m_txtCompany->setText(order.company);
    m_selectedSymbol = StatusVocabulary::GetCurrSymb(contextOf(m_source), m_state.userdef.txtCurrSymb,
                                                     order.currencyIso, lookups);
    // "kr" could be kroner of three countries: the list's currencies are told apart.
    const auto sharing = lookups ? lookups->symbolIsShared(m_selectedSymbol) : DbResult<bool>(false);
    // Example: symbol "kr" shared and ISO code "SEK" show "SEK"; an empty ISO code or a failed
    // lookup shows the symbol.
    const bool shared = !order.currencyIso.isEmpty() && sharing && *sharing;
    m_txtCurrSymb->setText(shared ? order.currencyIso : m_selectedSymbol);
    // Payment and link are offered only for states whose status allows payment.
    m_cmdProcess->setVisible(status.offersPayment);
    m_cmdSendLink->setVisible(status.offersPayment);
    m_picStatus->setPixmap(QPixmap(m_context.folder.imageFile(status.picture)));
    m_picStatus->setToolTip(status.text);
    // A screen reader says the status in words, not as a picture.
    m_picStatus->setAccessibleName(status.text);
    m_picStatus->show();
    if (m_source == Source::OwnRegister && lookups) {
        if (const auto provider = lookups->providerById(order.providerId))
            m_txtPP->setText(provider->name);
    }
    // Stored after all the boxes are filled, then the buttons are enabled to match.
    m_selected = std::move(order);
    m_selectedStatus = status;
    enableOrderButtons();
}

void OperatePayment::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // From the event loop, not from within what the activation interrupted.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &OperatePayment::readSharedListAgain);
}

void OperatePayment::readSharedListAgain()
{
    // Only the register several desks share changes behind the merchant's
    // back; never while a source is chosen, a list is read, or the window is
    // refused.
    if (m_source != Source::OwnRegister || !Database::namesServer(m_databasePath) || m_listAside ||
        m_refused || m_acting || m_list->isLoading() || !isVisible() || !m_dbgOrder->isVisible())
        return;
    if (m_selected)
        m_reselectKey = m_selected->key;
    GetGrind();
}

bool OperatePayment::orderPicked()
{
    if (m_listAside)
        return false;
    // Both a picked order and a filled customer box are required.
    if (m_selected && !m_txtCustomer->text().isEmpty())
        return true;
    m_context.prompt.message(this, tr(kSelectOrder));
    return false;
}

std::optional<PaymentOrder> OperatePayment::orderToSend()
{
    if (!orderPicked())
        return std::nullopt;
    m_lblPaymentOutcome->hide();
    // The own register takes the provider from the order; other sources take the one set for the
    // user.
    const int providerId =
        m_source == Source::OwnRegister ? m_selected->providerId : m_state.userdef.txtPPNum.toInt();
    if (m_source == Source::EasyFaktura && providerId == 3) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("Sorry, ")) + m_txtPP->text() +
                Message(staticMetaObject, QT_TR_NOOP(" don't support the currency: (NOK) Norwegian Kroner")) +
                kLineBreak +
                Message(staticMetaObject,
                        QT_TR_NOOP(" Please change Payment Provider to process this order.")));
        return std::nullopt;
    }
    const auto provider = PaymentGuard::account(m_context.openSettings(), providerId);
    if (!provider) {
        m_context.prompt.warning(this, provider.refusal());
        return std::nullopt;
    }
    // Another desk's conversation still open for the order refuses it here;
    // the payment window claims it before the request goes out.
    if (const auto refused = ShopPayments::of(m_context).refusal(
            ShopPayments::orderOf(contextOf(m_source), m_databasePath, m_selected->key), m_selected->key,
            m_context.clock.today())) {
        m_context.prompt.warning(this, *refused);
        dbgRefresh();
        return std::nullopt;
    }
    const PaymentGuard::Check check =
        PaymentGuard::check(*m_selected, m_databasePassword,
                            PaymentJournal(m_context.folder.paymentJournal()), m_state.userdef.txtCurrISO);
    if (check.refusal) {
        m_context.prompt.warning(this, *check.refusal);
        dbgRefresh();
        return std::nullopt;
    }
    // The order changed since it was read. Its row and boxes are replaced, and the merchant must
    // press again to send the new version.
    if (check.changes) {
        // The list's row shows what the window shows.
        m_list->replaceRow(m_dbgOrder->currentIndex().row(), check.now->columns);
        showOrder(*check.now);
        m_context.prompt.warning(this, *check.changes);
        return std::nullopt;
    }

    // Records which source acted, in the shared state.
    m_state.LbOperateNum = numberOf(m_source);
    PaymentOrder order;
    order.context = contextOf(m_source);
    order.reference = m_selected->key;
    order.referenceText = m_selected->referenceText;
    order.databasePath = m_databasePath;
    order.databasePassword = m_databasePassword;
    order.amount = *m_selected->amount;
    order.currencyIso = m_selected->currencyIso;
    order.currencySymbol = m_selectedSymbol;
    order.customerName = m_selected->customer;
    order.customerEmail = m_selected->email;
    order.providerName = m_txtPP->text();
    order.merchantId = provider->merchantId.value_or(QString());
    order.providerCode = provider->pid;
    // The provider's hold setting becomes 1 or 0.
    order.onHold = provider->onHold ? 1 : 0;
    order.sourceName = SourceProgram::name(m_source);
    // The state the guard read is the state before the payment.
    if (check.now && check.now->storedState)
        order.before =
            OutcomeRecording::Snapshot{check.now->storedState->status, check.now->storedState->note};
    return order;
}

void OperatePayment::processPayment()
{
    // m_acting stays true until this function returns, on every path, so an activation while the
    // payment window runs does not reread the list.
    const QScopedValueRollback acting(m_acting, true);
    const auto order = orderToSend();
    if (!order)
        return;
    // A receipt question the merchant does not confirm stops the payment before any window opens.
    if (const auto question = PaymentGuard::receiptQuestion(order->reference, order->customerEmail);
        question && !m_context.prompt.confirmRisky(this, *question))
        return;
    ProcessPayment window(m_context, m_state, *order, this);
    // Placed relative to the main window's frame corner.
    WindowSize::placeOnScreen(window, mainWindowCorner() - Twips::point(-8, 580));
    window.exec();
    // Read again, the order stays picked where the list still holds it. An
    // acceptance the window could not mark was told of just now: it is not
    // tried again, nor told of twice, until the next refresh.
    const PaymentEnd end = window.end();
    m_reselectKey = order->reference;
    // An authorised payment the window could not record is read again without retrying the
    // journal; every other end goes through dbgRefresh.
    if (end.outcome == PaymentJournal::Outcome::Authorised && !end.recorded)
        GetGrind();
    else
        dbgRefresh();
    m_lblPaymentOutcome->setText(outcomeLine(order->referenceText, end));
    m_lblPaymentOutcome->show();
}

void OperatePayment::sendPaymentLink()
{
    const QScopedValueRollback acting(m_acting, true);
    const auto order = orderToSend();
    if (!order)
        return;
    SendPaymentLink window(m_context, m_state, *order, this);
    window.exec();
    m_reselectKey = order->reference;
    dbgRefresh();
    // An empty link means nothing was sent, so no outcome line is shown.
    if (!window.link().isEmpty()) {
        m_lblPaymentOutcome->setText(
            tr("%1: payment link sent, waiting for the customer").arg(order->referenceText));
        m_lblPaymentOutcome->show();
    }
}

void OperatePayment::changeStatus()
{
    const QScopedValueRollback acting(m_acting, true);
    if (!orderPicked())
        return;
    m_lblPaymentOutcome->hide();
    m_state.LbOperateNum = numberOf(m_source);
    ChangeStatus dialog(m_context, *m_selected, m_databasePassword, m_selectedStatus.text,
                        m_selectedStatus.picture, this);
    // A dialog that could not read the order is never shown; its reason is given here.
    if (const auto& failure = dialog.unreadable()) {
        m_context.prompt.warning(this, *failure);
        return;
    }
    WindowSize::placeOnScreen(dialog, mainWindowCorner() - Twips::point(-8, 580));
    // Only an accepted dialog wrote something, so only then is the list read again and the outcome
    // shown.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dbgRefresh();
    m_lblPaymentOutcome->setText(dialog.done().shown());
    m_lblPaymentOutcome->show();
}

void OperatePayment::showComments()
{
    const QScopedValueRollback acting(m_acting, true);
    if (!orderPicked())
        return;
    m_state.LbOperateNum = numberOf(m_source);
    // Comments do not change the list, so it is not read again afterwards.
    GetDetails dialog(m_context, *m_selected, m_databasePassword, this);
    if (const auto& failure = dialog.unreadable()) {
        m_context.prompt.warning(this, *failure);
        return;
    }
    WindowSize::placeOnScreen(dialog, mainWindowCorner() + Twips::point(8, 0));
    dialog.exec();
}

QPoint OperatePayment::mainWindowCorner() const
{
    // Without a parent, the window's own corner is used. frameGeometry includes the title bar.
    const QWidget* mainWindow = parentWidget() ? parentWidget()->window() : this;
    return mainWindow->frameGeometry().topLeft();
}

void OperatePayment::filterChosen(int index)
{
    // The chosen entry's data becomes the filter value for the next read.
    m_filterValue = m_cboChngStatus->itemData(index).toInt();
    GetGrind();
}

void OperatePayment::setListAside()
{
    // While set, listLoaded and rowPicked ignore results, and readSharedListAgain does nothing.
    m_listAside = true;
    m_reselectKey.clear();
    m_cboChngStatus->hide();
    ResetConn();
    HideDownButtons();
    m_period->showButtons(false);
    m_dbgOrder->hide();
}

void OperatePayment::bringListBack()
{
    m_listAside = false;
    // The list is read again for the window's own source, since it may have changed while it was
    // set aside.
    GetGrind();
    ShowDownButtons();
    m_dbgOrder->show();
    m_period->showButtons(true);
}

void OperatePayment::ShowDownButtons()
{
    for (QWidget* button :
         std::initializer_list<QWidget*>{m_cmdShowDetails, m_cmdChangeSource, m_cboChngStatus, m_cmdProcess,
                                         m_cmdSendLink, m_cmdChStatus})
        button->show();
    // With a loaded empty list, the order buttons are hidden again; while a load runs they stay,
    // and listLoaded decides.
    if (m_list->rowCount() == 0 && !m_list->isLoading()) {
        for (QWidget* button :
             std::initializer_list<QWidget*>{m_cmdProcess, m_cmdSendLink, m_cmdChStatus, m_cmdShowDetails})
            button->hide();
    }
}

void OperatePayment::HideDownButtons()
{
    // The empty-list text is hidden with the buttons, so an open calendar stands alone in the
    // list's cell.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cmdShowDetails, m_cmdChangeSource, m_cboChngStatus, m_cmdProcess,
                                         m_cmdSendLink, m_cmdChStatus, m_txtGridIsEmpty})
        control->hide();
}
