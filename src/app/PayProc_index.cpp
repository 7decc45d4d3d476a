/*
 * Builds the main window and runs its part of the program's life. The constructor makes the left
 * column, the current selection, the bottom row and the layout in that order, then reads the
 * userdef file; an empty company email or provider switches to setup mode, which hides the normal
 * buttons and shows Setup Wizard. The first show retries pending payments and only then starts the
 * periodic link watch. Each secondary window runs modal through exec, after SrcOpenDialog has
 * refused while a selection list is open. The wizard runs as a chain: an accepted company window
 * opens settings, whose wizardFinished leads to leaveSetupMode and the currency list, and
 * selectionClosed writes the closing line.
 */
#include "app/PayProc_index.h"

#include "app/CurrentSelection.h"
#include "app/OperateDispatch.h"
#include "app/SalesManagerControl.h"
#include "core/AppContext.h"
#include "core/AppInfo.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/UserdefFile.h"
#include "customers/CustomerDetails.h"
#include "data/SettingsDatabase.h"
#include "help/Tutorial.h"
#include "help/VazHelp.h"
#include "history/PaymentHistory.h"
#include "orders/PrepPayment.h"
#include "payment/LinkWatcher.h"
#include "payment/PendingPayments.h"
#include "platform/Processes.h"
#include "settings/CompanyDetails.h"
#include "settings/GlobaleSettings.h"
#include "settings/SetupWizard.h"
#include "ui/Highlight.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's smallest size and its buttons' least widths, in twips.
constexpr int kWindowWidth = 7755;
// How often the open payment links are looked at while the program runs.
constexpr std::chrono::minutes kLinkWatchPeriod(3);
// With kWindowWidth this is the window's smallest size; the constants after it are least button
// widths and offsets, all converted with Twips before use.
constexpr int kWindowHeight = 3495;
constexpr int kColumnButtonWidth = 1095;
constexpr int kPrepareWidth = 2100;
constexpr int kSalesManagerIcon = 840;
// How far right of the main window's top-left corner placeBeside puts each secondary window.
constexpr int kSecondaryWindowOffset = 1380;

} // namespace

// CustomizeWindowHint turns off Qt's default decorations, so only the listed hints show: a title
// bar with system menu, minimize and close, but no maximize button.
PayProc_index::PayProc_index(const AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("PayProc_index"));
    setWindowTitle(QStringLiteral(" VAZ Pay"));

    createLeftColumn();
    // The selection gets SrcOpenDialog as a callback, so its own Change buttons obey the same
    // open-list rule as the main window's buttons.
    m_selection = new CurrentSelection(m_context, m_state, *this, [this] { return SrcOpenDialog(); });
    m_salesManager = new SalesManagerControl(m_context, m_state, *this);
    m_linkWatcher = new LinkWatcher(m_context, this);
    // Only summaries that carry a message reach the merchant; a quiet pass of the watcher shows
    // nothing.
    connect(m_linkWatcher, &LinkWatcher::finished, this, [this](const LinkWatcher::Summary& summary) {
        if (summary.message)
            m_context.prompt.warning(this, *summary.message);
    });
    // Must follow the selection's creation, because the bottom row connects to its closed signal
    // and the layout takes its layout.
    createBottomRow();
    layOut();
    WindowSize::fit(*this, Twips::size(kWindowWidth, kWindowHeight), m_context.folder.windowSizesFile());

    // As a WindowShortcut, F1 opens the tutorial only while this window is the active one, not
    // from the modal windows it opens.
    auto* tutorialKey = new QAction(this);
    tutorialKey->setShortcut(Qt::Key_F1);
    tutorialKey->setShortcutContext(Qt::WindowShortcut);
    addAction(tutorialKey);
    connect(tutorialKey, &QAction::triggered, this, &PayProc_index::openTutorial);

    m_operateDispatch = std::make_unique<OperateDispatch>(m_context, m_state, *this);
    // Runs last: reading the userdef may hide buttons and enter setup mode, so every button and
    // the selection must exist by now.
    loadState();
}

PayProc_index::~PayProc_index() = default;

void PayProc_index::createLeftColumn()
{
    // Captions stay untranslated in the table through QT_TR_NOOP and pass through tr in the loop,
    // so one loop names, labels and sizes all five buttons.
    struct ColumnButton {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* toolTip;
    };
    const ColumnButton columnButtons[] = {
        {&m_cmdUser, "cmdUser", QT_TR_NOOP("&User"), QT_TR_NOOP("Company Details")},
        {&m_cmdCustomer, "cmdCustomer", QT_TR_NOOP("&Customer"), QT_TR_NOOP("Customer Details")},
        {&m_cmdGlobalSet, "cmdGlobalSet", QT_TR_NOOP("&Settings"), QT_TR_NOOP("Source, Provider, Language")},
        {&m_cmdPayments, "cmdPayments", QT_TR_NOOP("Pa&yments"),
         QT_TR_NOOP("Every payment request and how it ended")},
        {&m_cmdHelp, "cmdHelp", QT_TR_NOOP("He&lp"), ""},
    };
    for (const ColumnButton& entry : columnButtons) {
        *entry.button = makeNamed<QPushButton>(this, entry.name, tr(entry.caption));
        (*entry.button)->setToolTip(*entry.toolTip ? tr(entry.toolTip) : QString());
        WindowSize::atLeastWidth(**entry.button, Twips::toPixels(kColumnButtonWidth));
    }

    connect(m_cmdUser, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);
    connect(m_cmdHelp, &QPushButton::clicked, this, &PayProc_index::openHelp);
    connect(m_cmdCustomer, &QPushButton::clicked, this, &PayProc_index::openCustomers);
    connect(m_cmdGlobalSet, &QPushButton::clicked, this, &PayProc_index::openSettings);
    connect(m_cmdPayments, &QPushButton::clicked, this, &PayProc_index::openPayments);
}

void PayProc_index::createBottomRow()
{
    m_cmdOpenSM = makeNamed<QPushButton>(this, "cmdOpenSM");
    m_cmdOpenSM->setAccessibleName(tr("Start ShopFactory SalesManager"));
    m_cmdOpenSM->setIcon(QIcon(QStringLiteral(":/ui/salesmanager.png")));
    m_cmdOpenSM->setIconSize(Twips::size(kSalesManagerIcon, kSalesManagerIcon));
    m_cmdOpenSM->setToolTip(QStringLiteral("ShopFactory SalesManager"));
    WindowSize::atLeast(*m_cmdOpenSM, Twips::size(kColumnButtonWidth, kColumnButtonWidth));
    connect(m_cmdOpenSM, &QPushButton::clicked, this, [this] {
        // SalesManager starts only when no selection list is open; otherwise SrcOpenDialog has
        // already warned.
        if (SrcOpenDialog())
            m_salesManager->start();
    });

    m_cmdGetPrepare = makeNamed<QPushButton>(this, "cmdGetPrepare", tr("&Prepare Bill"));
    WindowSize::atLeastWidth(*m_cmdGetPrepare, Twips::toPixels(kPrepareWidth));
    connect(m_cmdGetPrepare, &QPushButton::clicked, this, &PayProc_index::prepareBill);

    m_cmdGetOperate = makeNamed<QPushButton>(this, "cmdGetOperate", tr("&Operate"));
    WindowSize::atLeastWidth(*m_cmdGetOperate, Twips::toPixels(kPrepareWidth));
    connect(m_cmdGetOperate, &QPushButton::clicked, this, &PayProc_index::operate);

    m_cmdSetupWizard = makeNamed<QPushButton>(this, "cmdSetupWizard", tr("Setup &Wizard"));
    m_cmdSetupWizard->hide();
    // Setup Wizard opens the company window, which is the wizard's first page.
    connect(m_cmdSetupWizard, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);

    // The wizard's last step and its end are said here.
    m_lblWizardStep = SetupWizard::makeStepLine(*this);
    // Connected here and not earlier because m_selection is only made after the left column.
    connect(m_selection, &CurrentSelection::closed, this, &PayProc_index::selectionClosed);

    m_cmdExit = makeNamed<QPushButton>(this, "cmdExit", tr("E&xit"));
    WindowSize::atLeastWidth(*m_cmdExit, Twips::toPixels(kColumnButtonWidth));
    // Exit ends the run at once: every change was written when it was made.
    connect(m_cmdExit, &QPushButton::clicked, this, [this] {
        // close alone would only hide the main window; quit ends the event loop right after.
        close();
        QCoreApplication::quit();
    });
}

void PayProc_index::layOut()
{
    // Three columns over one bottom row: the left buttons, the current
    // choices, SalesManager; then Help, the day's two buttons and Exit.
    auto* left = new QVBoxLayout;
    left->addWidget(m_cmdUser);
    left->addWidget(m_cmdCustomer);
    left->addWidget(m_cmdGlobalSet);
    left->addWidget(m_cmdPayments);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(m_cmdOpenSM);
    right->addStretch();

    // Setup Wizard stands where Prepare Bill and Operate stand in setup mode.
    auto* day = new QHBoxLayout;
    day->addWidget(m_cmdGetPrepare, 1);
    day->addWidget(m_cmdGetOperate, 1);
    day->addWidget(m_cmdSetupWizard, 2);

    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(m_selection->layout(), 0, 1);
    layout->addLayout(right, 0, 2);
    layout->addWidget(m_cmdHelp, 1, 0);
    layout->addLayout(day, 1, 1);
    layout->addWidget(m_cmdExit, 1, 2);
    // The wizard's step line runs across all three columns on a third row under the buttons.
    layout->addWidget(m_lblWizardStep, 2, 0, 1, 3);
    // The middle column and the top row take any extra space, so the buttons keep their least
    // sizes when the window grows.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
}

void PayProc_index::loadState()
{
    m_state.userdef = UserdefFile::read(m_context.folder.userdefFile());
    // Pending entries from any earlier read are dropped; the state starts from the file alone.
    m_state.pending = {};
    m_selection->showCurrentValues();

    // Without a provider there is no currency to choose, so its Change button stays hidden until
    // leaveSetupMode shows every normal button.
    if (m_state.userdef.txtPP.isEmpty())
        m_selection->changeButton(CurrentSelection::Row::Currency).hide();
    // Either field empty is enough: a file with a provider but no company email still leads into
    // the wizard.
    if (m_state.userdef.txtTempComEmail.isEmpty() || m_state.userdef.txtPP.isEmpty())
        enterSetupMode();
}

void PayProc_index::enterSetupMode()
{
    // WizardLoaded is read later by showEvent, placeBeside and openCompanyDetails to keep the
    // wizard's chain and placement going.
    m_state.WizardLoaded = true;
    Highlight::mark(*m_cmdSetupWizard);
    m_cmdSetupWizard->setDefault(true);
    m_cmdSetupWizard->show();
    for (QWidget* hidden : normalModeButtons())
        hidden->hide();
}

QList<QWidget*> PayProc_index::normalModeButtons()
{
    return {m_cmdUser,
            m_cmdCustomer,
            m_cmdGlobalSet,
            m_cmdPayments,
            m_cmdGetPrepare,
            m_cmdGetOperate,
            &m_selection->changeButton(CurrentSelection::Row::Source),
            &m_selection->changeButton(CurrentSelection::Row::Provider),
            &m_selection->changeButton(CurrentSelection::Row::Currency),
            m_cmdOpenSM};
}

void PayProc_index::leaveSetupMode()
{
    // Leaving setup mode shows the normal buttons again, including the currency Change button
    // hidden at load when there was no provider.
    m_cmdSetupWizard->hide();
    for (QWidget* shown : normalModeButtons())
        shown->show();
    // Refreshed because the wizard has just saved a new source, provider and company.
    m_selection->showCurrentValues();
    // The last page of the wizard: the currency list of the new provider.
    m_lblWizardStep->setText(
        SetupWizard::stepText(SetupWizard::kSteps, tr("Please select the primary Currency and Save.")));
    m_lblWizardStep->show();
    // Arms selectionClosed for this one currency list; the list is opened right after.
    m_currencyStepOpen = true;
    m_selection->change(CurrentSelection::Row::Currency);
}

void PayProc_index::selectionClosed(CurrentSelection::Row row)
{
    // std::exchange both tests and clears the flag, so only the first close of the currency list
    // after the wizard rewrites the step line; other rows and later closes are ignored.
    if (row != CurrentSelection::Row::Currency || !std::exchange(m_currencyStepOpen, false))
        return;
    // An empty currency after the list closes means the merchant left it without saving one, so
    // the line points back to its Change button.
    m_lblWizardStep->setText(
        m_state.userdef.txtCurrISO.isEmpty()
            ? tr("Setup is complete but for the primary Currency: press its Change button to "
                 "select one.")
            : tr("Setup is complete. Prepare Bill writes a bill and takes its payment on the gateway's card "
                 "page; Operate takes the payment of an order from your data source."));
}

void PayProc_index::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later show events, as after a restore from minimized, start nothing again.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Queued with a zero timeout, so it runs from the event loop once the window is on screen;
    // being queued first, it runs before the wizard's first page opens.
    QTimer::singleShot(0, this, &PayProc_index::retryAcceptedPayments);
    // Setup mode leads straight into the first page of the wizard, once the
    // main window stands on the screen.
    if (m_state.WizardLoaded)
        QTimer::singleShot(0, this, &PayProc_index::openCompanyDetails);
}

void PayProc_index::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, else the highlighted one of the mode.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A hidden focused button is not pressed; with no visible focused button, Enter presses Setup
    // Wizard in setup mode and does nothing otherwise.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isVisible())
        focused->click();
    else if (m_cmdSetupWizard->isVisible())
        m_cmdSetupWizard->click();
}

void PayProc_index::LeftButonRfresh()
{
    // Help is cleared too, though setup mode leaves it shown, because openHelp marks it like the
    // others.
    for (QPushButton* button : {m_cmdUser, m_cmdCustomer, m_cmdGlobalSet, m_cmdPayments, m_cmdHelp})
        Highlight::clear(*button);
}

bool PayProc_index::SrcOpenDialog()
{
    // SelectionOpen is true while a selection list is open; only then does the merchant get the
    // selection's finalize warning and the caller stops.
    if (!m_state.SelectionOpen)
        return true;
    m_context.prompt.warning(this, m_selection->finalizeWarning());
    return false;
}

void PayProc_index::placeBeside(QWidget& window)
{
    const QPoint beside = frameGeometry().topLeft() + QPoint(Twips::toPixels(kSecondaryWindowOffset), 0);
    WindowSize::placeOnScreen(window, beside);
    // Outside the wizard the window stays beside the main window and no place is remembered.
    if (!m_state.WizardLoaded)
        return;
    // The wizard's windows leave Exit in sight, and each step stands where
    // the one before it stood: the merchant's eye stays in one place.
    const QRect exit(m_cmdExit->mapToGlobal(QPoint(0, 0)), m_cmdExit->size());
    // A remembered place is kept unless the window, at its own size there, would cover Exit; then
    // a new clear place is found and remembered for the next steps.
    if (m_wizardPlace) {
        WindowSize::placeOnScreen(window, *m_wizardPlace);
        if (!QRect(window.pos(), window.frameGeometry().size()).intersects(exit))
            return;
    }
    WindowSize::placeClearOf(window, frameGeometry(), beside.x(), exit);
    m_wizardPlace = window.pos();
}

void PayProc_index::openCompanyDetails()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdUser);
    CompanyDetails window(m_context, m_state, this);
    placeBeside(window);
    // Read after exec: a rejected company window, or one shown outside the wizard, ends the chain
    // here.
    const bool nextPage = window.exec() == QDialog::Accepted && m_state.WizardLoaded;
    // Cleared before openSettings, which marks its own button, so only one button stands
    // highlighted.
    LeftButonRfresh();
    // The wizard goes on in the settings window.
    if (nextPage)
        openSettings();
}

void PayProc_index::openPayments()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdPayments);
    PaymentHistory window(m_context, m_state, this);
    placeBeside(window);
    // The window is the connection's context, so the connection ends when the window is destroyed
    // at the end of this method; the history reloads only when the watcher ended at least one
    // payment.
    connect(m_linkWatcher, &LinkWatcher::finished, &window, [&window](const LinkWatcher::Summary& summary) {
        if (summary.ended > 0)
            window.reload();
    });
    window.exec();
    LeftButonRfresh();
}

void PayProc_index::openCustomers()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdCustomer);
    CustomerDetails window(m_context, m_state, this);
    // A customer window that fails to load is never shown, and the highlight is still cleared
    // below.
    if (window.load()) {
        placeBeside(window);
        window.exec();
    }
    LeftButonRfresh();
}

void PayProc_index::openSettings()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdGlobalSet);
    const auto settings = m_context.openSettings();
    if (!settings) {
        // Settings that cannot be opened give a warning and no window; the highlight is cleared
        // before returning.
        m_context.prompt.warning(this, settings.error());
        LeftButonRfresh();
        return;
    }
    GlobaleSettings window(m_context, m_state, *settings, this);
    // Both connections live only as long as this window, and wizardFinished is what moves the
    // wizard on to leaveSetupMode.
    connect(&window, &GlobaleSettings::sourceFolderSaved, this, &PayProc_index::SMPathChanged);
    connect(&window, &GlobaleSettings::wizardFinished, this, &PayProc_index::leaveSetupMode);
    placeBeside(window);
    window.exec();
    LeftButonRfresh();
}

void PayProc_index::SMPathChanged()
{
    // The SalesManager operate window may keep a connection to the old
    // location for the rest of the run.
    if (!m_state.SmIndexRet)
        return;
    m_context.prompt.information(
        this,
        Message(staticMetaObject, QT_TR_NOOP("VAZ Pay may reload now to refresh its current connections.")));
    // Cleared before the restart, so a second saved folder in the same run asks for no second
    // restart.
    m_state.SmIndexRet = false;
    m_context.processes.restart();
}

void PayProc_index::openHelp()
{
    // Unlike the other windows, Help opens even while a selection list is open.
    LeftButonRfresh();
    Highlight::mark(*m_cmdHelp);
    VazHelp window(m_context, m_state, this);
    placeBeside(window);
    window.exec();
    LeftButonRfresh();
}

void PayProc_index::openTutorial()
{
    Tutorial::open(m_context, this);
}

bool PayProc_index::providerAndCurrencySet()
{
    // The provider is checked first: with neither set, the merchant is warned about the provider
    // only and its list opens; the currency is asked for on the next try.
    if (m_state.userdef.txtPP.isEmpty()) {
        m_context.prompt.warning(this,
                                 Message(staticMetaObject, QT_TR_NOOP("Please add Payment Provider. ")));
        m_selection->change(CurrentSelection::Row::Provider);
        return false;
    }
    if (m_state.userdef.txtCurrISO.isEmpty()) {
        m_context.prompt.warning(this, Message(staticMetaObject, QT_TR_NOOP("Please select Currency. ")));
        m_selection->change(CurrentSelection::Row::Currency);
        return false;
    }
    return true;
}

void PayProc_index::retryAcceptedPayments()
{
    // PendingPayments deletes itself when finished; the link watcher starts after it finishes,
    // whether or not it reported a message.
    auto* pending = new PendingPayments(m_context, this);
    connect(pending, &PendingPayments::finished, this,
            [this, pending](const std::optional<Message>& message) {
                pending->deleteLater();
                if (message)
                    m_context.prompt.warning(this, *message);
                // The payment links are looked at once the journal's
                // acceptances are marked, then every few minutes.
                m_linkWatcher->start();
                m_linkWatcher->watchEvery(kLinkWatchPeriod);
            });
    pending->start();
}

bool PayProc_index::readyToProcess()
{
    // Short-circuits, so an open list gives its own warning and no provider or currency warning
    // follows.
    return SrcOpenDialog() && providerAndCurrencySet();
}

void PayProc_index::operate()
{
    if (!readyToProcess())
        return;
    // SalesManager is closed before the operate window of the configured source opens.
    m_salesManager->closeBeforeOperate();
    // A source the configuration does not name opens nothing.
    if (const auto source = sourceNumbered(m_state.userdef.txtDBid.toInt()))
        m_operateDispatch->GetOperateForm(*source);
}

void PayProc_index::prepareBill()
{
    if (!readyToProcess())
        return;
    PrepPayment window(m_context, m_state, this);
    // Prepare Bill stands on the main window's own corner, not beside it like the other windows.
    WindowSize::placeOnScreen(window, frameGeometry().topLeft());
    window.exec();
}
