#pragma once

#include "app/CurrentSelection.h"
#include "core/SharedState.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class LinkWatcher;
class OperateDispatch;
class SalesManagerControl;
class QPushButton;
struct AppContext;

// The main window: shows the current data source, payment provider and
// currency, opens every other window, and owns the state of the run.
class PayProc_index : public QWidget {
    Q_OBJECT

public:
    explicit PayProc_index(const AppContext& context, QWidget* parent = nullptr);
    ~PayProc_index() override;

    SharedState& state() { return m_state; }
    const SharedState& state() const { return m_state; }

    // Removes the highlight from the left column.
    void LeftButonRfresh();
    // True (MayProceed = 1) when no selection list is open; otherwise warns.
    bool SrcOpenDialog();
    // Called after every source folder the settings window saves: restarts
    // the program once the SalesManager operate window was used in the run.
    void SMPathChanged();
    SalesManagerControl& salesManager() { return *m_salesManager; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createLeftColumn();
    void createBottomRow();
    void layOut();
    void loadState();
    void enterSetupMode();
    // The end of the setup wizard: the normal buttons and the currency list.
    void leaveSetupMode();
    // After the wizard's currency step: says that the setup is complete.
    void selectionClosed(CurrentSelection::Row row);
    // The buttons that setup mode hides.
    QList<QWidget*> normalModeButtons();

    void openCompanyDetails();
    void openCustomers();
    void openSettings();
    void openPayments();
    void openHelp();
    void openTutorial();
    // Marks the orders whose accepted payments are still pending in the journal.
    void retryAcceptedPayments();
    // Prepare Bill and Operate need no open list, a provider and a currency.
    bool readyToProcess();
    void prepareBill();
    void operate();
    bool providerAndCurrencySet();

    void placeBeside(QWidget& window);

    const AppContext& m_context;
    SharedState m_state;
    bool m_firstShow = true;
    // Where the wizard's first window stood; its next steps stand there too.
    std::optional<QPoint> m_wizardPlace;

    QPushButton* m_cmdUser = nullptr;
    QPushButton* m_cmdCustomer = nullptr;
    QPushButton* m_cmdGlobalSet = nullptr;
    QPushButton* m_cmdPayments = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    CurrentSelection* m_selection = nullptr;
    std::unique_ptr<OperateDispatch> m_operateDispatch;
    SalesManagerControl* m_salesManager = nullptr;
    LinkWatcher* m_linkWatcher = nullptr;
    QPushButton* m_cmdOpenSM = nullptr;
    QPushButton* m_cmdGetPrepare = nullptr;
    QPushButton* m_cmdGetOperate = nullptr;
    QPushButton* m_cmdSetupWizard = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QLabel* m_lblWizardStep = nullptr;
    bool m_currencyStepOpen = false;
};
