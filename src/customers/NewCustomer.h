#pragma once

#include "data/Database.h"

#include <QDialog>

class QLineEdit;
struct AppContext;

// A customer added while a bill is prepared: the name, company, e-mail and
// phone a bill needs, stored in the own register. A name stored already is
// not stored again; the merchant may take that customer instead.
class NewCustomer : public QDialog {
    Q_OBJECT

public:
    NewCustomer(const AppContext& context, const Database& ownRegister, QWidget* parent = nullptr);

    // The name of the customer to pick, once the dialog is accepted.
    QString pickedName() const { return m_pickedName; }

private:
    void save();

    const AppContext& m_context;
    const Database& m_ownRegister;
    QString m_pickedName;

    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtCompany = nullptr;
    QLineEdit* m_txtEmail = nullptr;
    QLineEdit* m_txtPhone = nullptr;
};
