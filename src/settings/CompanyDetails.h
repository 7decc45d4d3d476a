#pragma once

#include "ui/Message.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
struct SharedState;
struct UserDefinitions;

// The merchant's own details (userdef.txt fields 1 to 9) and, in setup mode,
// the first page of the setup wizard.
class CompanyDetails : public QDialog {
    Q_OBJECT

public:
    CompanyDetails(const AppContext& context, SharedState& state, QWidget* parent = nullptr);

    // Validates and stores the nine values; false when refused (the user has
    // been told and the focus is in the box to mend).
    bool save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One of the nine boxes and the state field it edits.
    struct Field {
        QLineEdit* box;
        QString label;
        QString UserDefinitions::*value;
    };

    void createControls();
    void edit();
    void next();
    void explainBusinessName();
    bool refuse(QLineEdit* box, const Message& text, const QString& title);
    void setEditing(bool editing);

    const AppContext& m_context;
    SharedState& m_state;
    std::vector<Field> m_fields;

    QLineEdit* m_txtShopName = nullptr;
    QLineEdit* m_txtComName = nullptr;
    QLineEdit* m_txtComEmail = nullptr;
    QPushButton* m_cmdEditCompany = nullptr;
    QPushButton* m_cmdSaveCompany = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdWhatIsBusi = nullptr;
    QPushButton* m_cmdWizardNext = nullptr;
    QLabel* m_lblWizardStep = nullptr;
};
