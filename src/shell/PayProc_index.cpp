/*
 * Builds the main window from twip geometry and drives its flow. The left column opens the other
 * windows. Each of the three selection rows switches between a read-only value and a hidden list
 * with Save and Close. The bottom row checks whether processing can start. m_state.SelectionOpen
 * acts as the lock: while it is set, SrcOpenDialog warns and the guarded actions stop. When the
 * stored user definition has no e-mail or no provider, the window enters setup mode, which
 * replaces the normal controls with a wizard button.
 */
#include "shell/PayProc_index.h"

#include "help/Tutorial.h"
#include "help/VazHelp.h"
#include "settings/AppSettings.h"
#include "settings/CompanyDetails.h"
#include "shell/AppContext.h"
#include "shell/AppInfo.h"
#include "shell/Highlight.h"
#include "shell/NamedWidget.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompt.h"
#include "shell/SaveUserdef.h"
#include "shell/Twips.h"
#include "shell/UserdefFile.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

// Window and control geometry, in twips of the client area.
constexpr int kWindowWidth = 7755;
constexpr int kWindowHeight = 3495;
constexpr int kLeftColumnLeft = 120;
constexpr int kLeftColumnWidth = 1095;
constexpr int kButtonHeight = 405;
// Tops of the three selection rows, in row order; each caption sits kRowCaptionRise above its row.
constexpr int kRowTops[] = {720, 1440, 2160};
constexpr int kRowCaptionRise = 270;
constexpr int kListLeft = 1920;
constexpr int kListWidth = 2640;
constexpr int kSaveLeft = 4680;
constexpr int kCloseLeft = 5400;
constexpr int kRowButtonWidth = 660;
constexpr int kChangeWidth = 1380;
constexpr int kRowHeight = 360;
constexpr int kBottomTop = 2820;
constexpr int kPrepareWidth = 2100;
constexpr int kOperateLeft = 4155;
constexpr int kSetupWizardWidth = 4335;
constexpr int kRightColumnLeft = 6420;
// Secondary windows open this far to the right of the main window's frame corner.
constexpr int kSecondaryWindowOffset = 1380;

} // namespace

// CustomizeWindowHint together with the listed hints leaves out the maximize button, in keeping
// with the fixed size.
PayProc_index::PayProc_index(const AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_context(context) {
    setObjectName(QStringLiteral("PayProc_index"));
    setWindowTitle(QStringLiteral(" VAZ Pay"));
    setFixedSize(Twips::size(kWindowWidth, kWindowHeight));

    // The controls must exist before loadState, which writes values into them and may hide some of
    // them.
    createLeftColumn();
    createSelectionRows();
    createBottomRow();

    // F1 opens the tutorial anywhere in this window, independently of the Help button.
    auto* tutorialKey = new QAction(this);
    tutorialKey->setShortcut(Qt::Key_F1);
    tutorialKey->setShortcutContext(Qt::WindowShortcut);
    addAction(tutorialKey);
    connect(tutorialKey, &QAction::triggered, this, &PayProc_index::openTutorial);

    loadState();
}

void PayProc_index::createLeftColumn() {
    struct Spec {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* toolTip;
        int top;
    };
    // Each spec writes its new button through a pointer to the member, so the members are set
    // before the connects below.
    const Spec specs[] = {
        {&m_cmdUser, "cmdUser", "&User", "Company Details", 480},
        {&m_cmdCustomer, "cmdCustomer", "&Customer", "Customer Details", 1080},
        {&m_cmdGlobalSet, "cmdGlobalSet", "&Settings", "Source, Provider, Language", 1680},
        {&m_cmdHelp, "cmdHelp", "Help", "", kBottomTop},
    };
    for (const Spec& spec : specs) {
        *spec.button = makeNamed<QPushButton>(this, spec.name, QString::fromLatin1(spec.caption));
        (*spec.button)->setToolTip(QString::fromLatin1(spec.toolTip));
        Twips::place(**spec.button, kLeftColumnLeft, spec.top, kLeftColumnWidth, kButtonHeight);
    }

    connect(m_cmdUser, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);
    connect(m_cmdHelp, &QPushButton::clicked, this, &PayProc_index::openHelp);
    // The customer and settings windows are reached through the same checks.
    for (QPushButton* button : {m_cmdCustomer, m_cmdGlobalSet}) {
        // Either click first clears the highlight; SrcOpenDialog then warns if a list is still
        // open.
        connect(button, &QPushButton::clicked, this, [this] {
            LeftButonRfresh();
            SrcOpenDialog();
        });
    }
}

// index selects the row's object names and top (0 source, 1 provider, 2 currency), so it must be 0
// to 2.
PayProc_index::SelectionRow PayProc_index::createSelectionRow(int index, const QString& caption,
                                                              const QString& changeCaption,
                                                              const QString& placeholder,
                                                              const QString& pendingWarning) {
    static constexpr const char* kNames[3][6] = {
        {"Label1", "txtDataBase", "cmdChngData", "ComboDB", "cmdSaveData", "cmdCloseData"},
        {"Label2", "txtPP", "cmdChngPP", "ComboPP", "cmdSavePP", "cmdClosePP"},
        {"Label3", "txtCurrISO", "cmdChngCur", "ComboCurr", "cmdSaveCur", "cmdCloseCur"},
    };
    const auto& names = kNames[index];
    const int top = kRowTops[index];

    SelectionRow row;
    row.pendingWarning = pendingWarning;
    row.caption = makeNamed<QLabel>(this, names[0], caption);
    Twips::place(*row.caption, kListLeft, top - kRowCaptionRise, kListWidth, kRowCaptionRise);

    row.value = makeNamed<QLineEdit>(this, names[1]);
    row.value->setReadOnly(true);
    row.value->setFrame(false);
    row.value->setFocusPolicy(Qt::NoFocus);
    QFont bold = row.value->font();
    bold.setBold(true);
    row.value->setFont(bold);
    row.value->setStyleSheet(QStringLiteral("background: transparent;"));
    Twips::place(*row.value, kListLeft, top, kListWidth, kRowHeight);

    // Change covers exactly the space of Save and Close together: 4680 + 1380 = 6060 = 5400 + 660.
    row.change = makeNamed<QPushButton>(this, names[2], changeCaption);
    Twips::place(*row.change, kSaveLeft, top, kChangeWidth, kRowHeight);

    // The list has the value box's geometry and starts hidden, so showing it covers the value.
    row.list = makeNamed<QComboBox>(this, names[3]);
    row.list->setPlaceholderText(placeholder);
    Twips::place(*row.list, kListLeft, top, kListWidth, kRowHeight);
    row.list->hide();

    row.save = makeNamed<QPushButton>(this, names[4], QStringLiteral("Save"));
    Twips::place(*row.save, kSaveLeft, top, kRowButtonWidth, kRowHeight);
    row.save->hide();

    row.close = makeNamed<QPushButton>(this, names[5], QStringLiteral("Close"));
    Twips::place(*row.close, kCloseLeft, top, kRowButtonWidth, kRowHeight);
    row.close->hide();
    return row;
}

void PayProc_index::createSelectionRows() {
    // %1 is filled in for each row, giving for example "Please finalize Provider selection before
    // going to the next step."
    const QString finalize = QStringLiteral("Please finalize %1 selection before going to the next step.  ");
    m_sourceRow =
        createSelectionRow(0, QStringLiteral("Current Data Source"), QStringLiteral("C&hange"),
                           QStringLiteral("Select Database"), finalize.arg(QStringLiteral("Source")));
    m_providerRow = createSelectionRow(1, QStringLiteral("Current Payment Provider"),
                                       QStringLiteral("Ch&ange"), QStringLiteral("Select Payment Provider"),
                                       finalize.arg(QStringLiteral("Provider")));
    m_currencyRow =
        createSelectionRow(2, QStringLiteral("Primary Currency"), QStringLiteral("Cha&nge"),
                           QStringLiteral("Select Currency"), finalize.arg(QStringLiteral("Currency")));

    // The lambdas hold pointers to member rows, which live as long as the window does.
    for (SelectionRow* row : {&m_sourceRow, &m_providerRow, &m_currencyRow}) {
        connect(row->change, &QPushButton::clicked, this, [this, row] { openSelection(*row); });
        connect(row->close, &QPushButton::clicked, this, [this, row] { closeSelection(*row); });
    }
}

void PayProc_index::createBottomRow() {
    m_cmdOpenSM = makeNamed<QPushButton>(this, "cmdOpenSM");
    m_cmdOpenSM->setIcon(QIcon(QStringLiteral(":/ui/salesmanager.png")));
    m_cmdOpenSM->setIconSize(Twips::size(840, 840));
    m_cmdOpenSM->setToolTip(QStringLiteral("ShopFactory SalesManager"));
    // The button's top lines up with the first row's caption: 720 - 270 = 450 twips.
    Twips::place(*m_cmdOpenSM, kRightColumnLeft, kRowTops[0] - kRowCaptionRise, kLeftColumnWidth, 1095);
    connect(m_cmdOpenSM, &QPushButton::clicked, this, &PayProc_index::SrcOpenDialog);

    m_cmdGetPrepare = makeNamed<QPushButton>(this, "cmdGetPrepare", QStringLiteral("&Prepare Bill"));
    Twips::place(*m_cmdGetPrepare, kListLeft, kBottomTop, kPrepareWidth, kButtonHeight);
    // Prepare Bill and Operate share one handler, which runs only the readiness checks.
    connect(m_cmdGetPrepare, &QPushButton::clicked, this, &PayProc_index::checkReadyToProcess);

    m_cmdGetOperate = makeNamed<QPushButton>(this, "cmdGetOperate", QStringLiteral("&Operate"));
    Twips::place(*m_cmdGetOperate, kOperateLeft, kBottomTop, kPrepareWidth, kButtonHeight);
    connect(m_cmdGetOperate, &QPushButton::clicked, this, &PayProc_index::checkReadyToProcess);

    m_cmdSetupWizard = makeNamed<QPushButton>(this, "cmdSetupWizard", QStringLiteral("Setup Wizard"));
    // Stays hidden until enterSetupMode places it over Prepare Bill.
    m_cmdSetupWizard->hide();
    connect(m_cmdSetupWizard, &QPushButton::clicked, this, &PayProc_index::openCompanyDetails);

    m_cmdExit = makeNamed<QPushButton>(this, "cmdExit", QStringLiteral("Exit"));
    Twips::place(*m_cmdExit, kRightColumnLeft, kBottomTop, kLeftColumnWidth, kButtonHeight);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void PayProc_index::loadState() {
    m_state.psOwn = m_context.settings.settingsDatabasePassword();
    m_state.userdef = UserdefFile::read(m_context.folder.userdefFile());
    // No pending selection carries over into the new state.
    m_state.pending = {};
    showCurrentValues();

    if (m_state.userdef.txtPP.isEmpty())
        m_currencyRow.change->hide();
    // Setup mode starts when either the temporary e-mail or the provider is empty, as with the
    // empty configuration written at first start.
    if (m_state.userdef.txtTempComEmail.isEmpty() || m_state.userdef.txtPP.isEmpty())
        enterSetupMode();
}

void PayProc_index::showCurrentValues() {
    m_sourceRow.value->setText(m_state.userdef.txtDataBase);
    m_providerRow.value->setText(m_state.userdef.txtPP);
    m_currencyRow.value->setText(m_state.userdef.txtCurrISO);
}

void PayProc_index::enterSetupMode() {
    m_state.WizardLoaded = true;
    // The wizard button keeps Prepare Bill's left edge and height. Its 4335-twip width reaches
    // 1920 + 4335 = 6255, the right edge of Operate (4155 + 2100).
    m_cmdSetupWizard->setGeometry(m_cmdGetPrepare->x(), m_cmdGetPrepare->y(),
                                  Twips::toPixels(kSetupWizardWidth), m_cmdGetPrepare->height());
    Highlight::mark(*m_cmdSetupWizard);
    m_cmdSetupWizard->setDefault(true);
    m_cmdSetupWizard->show();
    const std::initializer_list<QWidget*> normalModeOnly{
        m_cmdUser,          m_cmdCustomer,        m_cmdGlobalSet,       m_cmdGetPrepare, m_cmdGetOperate,
        m_sourceRow.change, m_providerRow.change, m_currencyRow.change, m_cmdOpenSM};
    for (QWidget* hidden : normalModeOnly)
        hidden->hide();
}

void PayProc_index::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show goes on from here; later shows do nothing more.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Setup mode leads straight into the first page of the wizard, once the
    // main window stands on the screen.
    if (m_state.WizardLoaded)
        QTimer::singleShot(0, this, &PayProc_index::openCompanyDetails);
}

// Qualified, because this member hides the free function of the same name.
bool PayProc_index::SaveUserdef() {
    return ::SaveUserdef(m_context, m_state, this);
}

void PayProc_index::LeftButonRfresh() {
    for (QPushButton* button : {m_cmdUser, m_cmdCustomer, m_cmdGlobalSet, m_cmdHelp})
        Highlight::clear(*button);
}

bool PayProc_index::SrcOpenDialog() {
    // With no list open, the caller may go on.
    if (!m_state.SelectionOpen)
        return true;
    // Warns with the text of the first row whose list is visible within this window.
    for (const SelectionRow* row : {&m_sourceRow, &m_providerRow, &m_currencyRow}) {
        if (row->list->isVisibleTo(this)) {
            m_context.prompt.warning(this, row->pendingWarning);
            break;
        }
    }
    // Returns false whenever SelectionOpen is set, even if no list turned out to be visible.
    return false;
}

void PayProc_index::openSelection(SelectionRow& row) {
    // Opening a second list while one is open is refused with a warning.
    if (!SrcOpenDialog())
        return;
    row.list->show();
    row.list->raise();
    row.change->hide();
    row.close->show();
    // Set only after the check succeeds, so the lock stays held until closeSelection.
    m_state.SelectionOpen = true;
}

void PayProc_index::closeSelection(SelectionRow& row) {
    row.list->hide();
    row.change->show();
    row.close->hide();
    row.save->hide();
    // Clearing the flag frees the other actions. The list's entries are dropped, and its selection
    // is reset to none.
    m_state.SelectionOpen = false;
    row.list->clear();
    row.list->setCurrentIndex(-1);
}

void PayProc_index::placeBeside(QWidget& window) const {
    // The window's top-left lands 1380 twips to the right of this frame's corner, at the same
    // height.
    window.move(frameGeometry().topLeft() + QPoint(Twips::toPixels(kSecondaryWindowOffset), 0));
}

void PayProc_index::openCompanyDetails() {
    // The highlight is on User only while the dialog runs and is cleared again once exec returns.
    LeftButonRfresh();
    if (!SrcOpenDialog())
        return;
    Highlight::mark(*m_cmdUser);
    // The dialog lives on the stack and runs modally until exec returns.
    CompanyDetails window(m_context, m_state, this);
    placeBeside(window);
    window.exec();
    LeftButonRfresh();
}

void PayProc_index::openHelp() {
    // Unlike the company details, Help opens even while a list is open.
    LeftButonRfresh();
    Highlight::mark(*m_cmdHelp);
    VazHelp window(m_context, m_state, this);
    placeBeside(window);
    window.exec();
    LeftButonRfresh();
}

void PayProc_index::openTutorial() {
    Tutorial::open(m_context);
}

bool PayProc_index::providerAndCurrencySet() {
    // The provider is checked before the currency. On the first one missing, this warns, opens
    // that row's list and returns false.
    if (m_state.userdef.txtPP.isEmpty()) {
        m_context.prompt.warning(this, QStringLiteral("Please add Payment Provider. "));
        openSelection(m_providerRow);
        return false;
    }
    if (m_state.userdef.txtCurrISO.isEmpty()) {
        m_context.prompt.warning(this, QStringLiteral("Please select Currency. "));
        openSelection(m_currencyRow);
        return false;
    }
    return true;
}

void PayProc_index::checkReadyToProcess() {
    // The check runs only when no list is open, so the openSelection call inside it finds the lock
    // free.
    if (SrcOpenDialog())
        providerAndCurrencySet();
}
