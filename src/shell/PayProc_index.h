#pragma once

#include "shell/SharedState.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;

// The main window: shows the current data source, payment provider and
// currency, opens every other window, and owns the state of the run.
class PayProc_index : public QWidget {
    Q_OBJECT

public:
    explicit PayProc_index(const AppContext& context, QWidget* parent = nullptr);

    SharedState& state() { return m_state; }
    const SharedState& state() const { return m_state; }

    // Writes userdef.txt from the state fields; false when it failed (the user
    // has been told).
    bool SaveUserdef();
    // Removes the highlight from the left column.
    void LeftButonRfresh();
    // True (MayProceed = 1) when no selection list is open; otherwise warns.
    bool SrcOpenDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One of the three rows of current values, with its selection list.
    struct SelectionRow {
        QLabel* caption = nullptr;
        QLineEdit* value = nullptr;
        QPushButton* change = nullptr;
        QComboBox* list = nullptr;
        QPushButton* save = nullptr;
        QPushButton* close = nullptr;
        QString pendingWarning;
    };

    void createLeftColumn();
    void createSelectionRows();
    SelectionRow createSelectionRow(int index, const QString& caption, const QString& changeCaption,
                                    const QString& placeholder, const QString& pendingWarning);
    void createBottomRow();
    void loadState();
    void showCurrentValues();
    void enterSetupMode();

    void openSelection(SelectionRow& row);
    void closeSelection(SelectionRow& row);

    void openCompanyDetails();
    void openHelp();
    void openTutorial();
    // Prepare Bill and Operate: no open list, a provider and a currency.
    void checkReadyToProcess();
    bool providerAndCurrencySet();

    void placeBeside(QWidget& window) const;

    const AppContext& m_context;
    SharedState m_state;
    bool m_firstShow = true;

    QPushButton* m_cmdUser = nullptr;
    QPushButton* m_cmdCustomer = nullptr;
    QPushButton* m_cmdGlobalSet = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    SelectionRow m_sourceRow;
    SelectionRow m_providerRow;
    SelectionRow m_currencyRow;
    QPushButton* m_cmdOpenSM = nullptr;
    QPushButton* m_cmdGetPrepare = nullptr;
    QPushButton* m_cmdGetOperate = nullptr;
    QPushButton* m_cmdSetupWizard = nullptr;
    QPushButton* m_cmdExit = nullptr;
};
