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
#include "orders/PrepPayment.h"
#include "payment/PendingPayments.h"
#include "platform/Processes.h"
#include "settings/CompanyDetails.h"
#include "settings/GlobaleSettings.h"
#include "ui/Highlight.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Window and control geometry, in twips of the client area.
constexpr int kWindowWidth = 7755;
constexpr int kWindowHeight = 3495;
constexpr int kLeftColumnLeft = 120;
constexpr int kLeftColumnWidth = 1095;
constexpr int kButtonHeight = 405;
constexpr int kOpenSMTop = 450;
constexpr int kBottomRowLeft = 1920;
constexpr int kBottomTop = 2820;
constexpr int kPrepareWidth = 2100;
constexpr int kOperateLeft = 4155;
constexpr int kSetupWizardWidth = 4335;
constexpr int kRightColumnLeft = 6420;
constexpr int kSecondaryWindowOffset = 1380;

} // namespace

PayProc_index::PayProc_index(const AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("PayProc_index"));
    setWindowTitle(QStringLiteral(" VAZ Pay"));
    setFixedSize(Twips::size(kWindowWidth, kWindowHeight));

    createLeftColumn();
    m_selection = new CurrentSelection(m_context, m_state, *this, [this] { return SrcOpenDialog(); });
    m_salesManager = new SalesManagerControl(m_context, m_state, *this);
    createBottomRow();

    auto* tutorialKey = new QAction(this);
    tutorialKey->setShortcut(Qt::Key_F1);
    tutorialKey->setShortcutContext(Qt::WindowShortcut);
    addAction(tutorialKey);
    connect(tutorialKey, &QAction::triggered, this, &PayProc_index::openTutorial);

    m_operateDispatch = std::make_unique<OperateDispatch>(m_context, m_state, *this);
    loadState();
}

PayProc_index::~PayProc_index() = default;

void PayProc_index::createLeftColumn()
{
    struct ColumnButton {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* toolTip;
        int top;
    };
    const ColumnButton columnButtons[] = {
        {&m_cmdUser, "cmdUser", "&User", "Company Details", 480},
        {&m_cmdCustomer, "cmdCustomer", "&Customer", "Customer Details", 1080},
        {&m_cmdGlobalSet, "cmdGlobalSet", "&Settings", "Source, Provider, Language", 1680},
        {&m_cmdHelp, "cmdHelp", "Help", "", kBottomTop},
    };
    for (const ColumnButton& entry : columnButtons) {
        *entry.button = makeNamed<QPushButton>(this, entry.name, QString::fromLatin1(entry.caption));
        (*entry.button)->setToolTip(QString::fromLatin1(entry.toolTip));
        Twips::place(**entry.button, kLeftColumnLeft, entry.top, kLeftColumnWidth, kButtonHeight);
    }

    connect(m_cmdUser, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);
    connect(m_cmdHelp, &QPushButton::clicked, this, &PayProc_index::openHelp);
    connect(m_cmdCustomer, &QPushButton::clicked, this, &PayProc_index::openCustomers);
    connect(m_cmdGlobalSet, &QPushButton::clicked, this, &PayProc_index::openSettings);
}

void PayProc_index::createBottomRow()
{
    m_cmdOpenSM = makeNamed<QPushButton>(this, "cmdOpenSM");
    m_cmdOpenSM->setIcon(QIcon(QStringLiteral(":/ui/salesmanager.png")));
    m_cmdOpenSM->setIconSize(Twips::size(840, 840));
    m_cmdOpenSM->setToolTip(QStringLiteral("ShopFactory SalesManager"));
    Twips::place(*m_cmdOpenSM, kRightColumnLeft, kOpenSMTop, kLeftColumnWidth, 1095);
    connect(m_cmdOpenSM, &QPushButton::clicked, this, [this] {
        if (SrcOpenDialog())
            m_salesManager->start();
    });

    m_cmdGetPrepare = makeNamed<QPushButton>(this, "cmdGetPrepare", QStringLiteral("&Prepare Bill"));
    Twips::place(*m_cmdGetPrepare, kBottomRowLeft, kBottomTop, kPrepareWidth, kButtonHeight);
    connect(m_cmdGetPrepare, &QPushButton::clicked, this, &PayProc_index::prepareBill);

    m_cmdGetOperate = makeNamed<QPushButton>(this, "cmdGetOperate", QStringLiteral("&Operate"));
    Twips::place(*m_cmdGetOperate, kOperateLeft, kBottomTop, kPrepareWidth, kButtonHeight);
    connect(m_cmdGetOperate, &QPushButton::clicked, this, &PayProc_index::operate);

    m_cmdSetupWizard = makeNamed<QPushButton>(this, "cmdSetupWizard", QStringLiteral("Setup Wizard"));
    m_cmdSetupWizard->hide();
    connect(m_cmdSetupWizard, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);

    m_cmdExit = makeNamed<QPushButton>(this, "cmdExit", QStringLiteral("Exit"));
    Twips::place(*m_cmdExit, kRightColumnLeft, kBottomTop, kLeftColumnWidth, kButtonHeight);
    // Exit ends the run at once: every change was written when it was made.
    connect(m_cmdExit, &QPushButton::clicked, this, [this] {
        close();
        QCoreApplication::quit();
    });
}

void PayProc_index::loadState()
{
    m_state.userdef = UserdefFile::read(m_context.folder.userdefFile());
    m_state.pending = {};
    m_selection->showCurrentValues();

    if (m_state.userdef.txtPP.isEmpty())
        m_selection->changeButton(CurrentSelection::Row::Currency).hide();
    if (m_state.userdef.txtTempComEmail.isEmpty() || m_state.userdef.txtPP.isEmpty())
        enterSetupMode();
}

void PayProc_index::enterSetupMode()
{
    m_state.WizardLoaded = true;
    m_cmdSetupWizard->setGeometry(m_cmdGetPrepare->x(), m_cmdGetPrepare->y(),
                                  Twips::toPixels(kSetupWizardWidth), m_cmdGetPrepare->height());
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
            m_cmdGetPrepare,
            m_cmdGetOperate,
            &m_selection->changeButton(CurrentSelection::Row::Source),
            &m_selection->changeButton(CurrentSelection::Row::Provider),
            &m_selection->changeButton(CurrentSelection::Row::Currency),
            m_cmdOpenSM};
}

void PayProc_index::leaveSetupMode()
{
    m_cmdSetupWizard->hide();
    for (QWidget* shown : normalModeButtons())
        shown->show();
    m_selection->showCurrentValues();
    // The last page of the wizard: the currency list of the new provider.
    m_selection->change(CurrentSelection::Row::Currency);
}

void PayProc_index::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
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
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isVisible())
        focused->click();
    else if (m_cmdSetupWizard->isVisible())
        m_cmdSetupWizard->click();
}

void PayProc_index::LeftButonRfresh()
{
    for (QPushButton* button : {m_cmdUser, m_cmdCustomer, m_cmdGlobalSet, m_cmdHelp})
        Highlight::clear(*button);
}

bool PayProc_index::SrcOpenDialog()
{
    if (!m_state.SelectionOpen)
        return true;
    m_context.prompt.warning(this, m_selection->finalizeWarning());
    return false;
}

void PayProc_index::placeBeside(QWidget& window) const
{
    SecondaryWindow::placeOnScreen(window, frameGeometry().topLeft() +
                                               QPoint(Twips::toPixels(kSecondaryWindowOffset), 0));
}

void PayProc_index::openCompanyDetails()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdUser);
    CompanyDetails window(m_context, m_state, this);
    placeBeside(window);
    const bool nextPage = window.exec() == QDialog::Accepted && m_state.WizardLoaded;
    LeftButonRfresh();
    // The wizard goes on in the settings window.
    if (nextPage)
        openSettings();
}

void PayProc_index::openCustomers()
{
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdCustomer);
    CustomerDetails window(m_context, m_state, this);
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
        m_context.prompt.warning(this, settings.error());
        LeftButonRfresh();
        return;
    }
    GlobaleSettings window(m_context, m_state, *settings, this);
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
        this, QStringLiteral("VAZ Pay may reload now to refresh its current connections."));
    m_state.SmIndexRet = false;
    m_context.processes.restart();
}

void PayProc_index::openHelp()
{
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
    if (m_state.userdef.txtPP.isEmpty()) {
        m_context.prompt.warning(this, QStringLiteral("Please add Payment Provider. "));
        m_selection->change(CurrentSelection::Row::Provider);
        return false;
    }
    if (m_state.userdef.txtCurrISO.isEmpty()) {
        m_context.prompt.warning(this, QStringLiteral("Please select Currency. "));
        m_selection->change(CurrentSelection::Row::Currency);
        return false;
    }
    return true;
}

void PayProc_index::retryAcceptedPayments()
{
    auto* pending = new PendingPayments(m_context, this);
    connect(pending, &PendingPayments::finished, this, [this, pending](const QString& message) {
        pending->deleteLater();
        if (!message.isEmpty())
            m_context.prompt.warning(this, message);
    });
    pending->start();
}

bool PayProc_index::readyToProcess()
{
    return SrcOpenDialog() && providerAndCurrencySet();
}

void PayProc_index::operate()
{
    if (!readyToProcess())
        return;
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
    SecondaryWindow::placeOnScreen(window, frameGeometry().topLeft());
    window.exec();
}
