/*
 * Builds and runs the dialog for adding a customer while a bill is prepared: four text boxes in a
 * form, a note, and Save and Cancel buttons. Save checks the name, the presence of an e-mail and
 * its form, and each failed check keeps the dialog open with the focus on the field at fault. It
 * then asks CustomerRecords to insert the customer unless the name is taken, and offers a taken
 * name to the merchant as the customer to use instead. The dialog sets pickedName and accepts only
 * when the customer was stored or the stored one was taken.
 */
#include "customers/NewCustomer.h"

#include "customers/CustomerRecords.h"

#include "core/AppContext.h"
#include "core/EmailAddress.h"
#include "data/OwnRegister.h"
#include "ui/Message.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewCustomer::NewCustomer(const AppContext& context, const Database& ownRegister, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_ownRegister(ownRegister)
{
    setObjectName(QStringLiteral("NewCustomer"));
    setWindowTitle(tr("New Customer"));

    // The boxes are made before the form rows because each caption is built with its box.
    m_txtName = makeTextBox(this, "txtNewName");
    m_txtCompany = makeTextBox(this, "txtNewCompany");
    m_txtEmail = makeTextBox(this, "txtNewEmail");
    m_txtPhone = makeTextBox(this, "txtNewPhone");
    auto* fields = new QFormLayout;
    fields->addRow(makeCaption(tr("Customer &Name:"), *m_txtName, this), m_txtName);
    fields->addRow(makeCaption(tr("C&ompany:"), *m_txtCompany, this), m_txtCompany);
    fields->addRow(makeCaption(tr("&Email:"), *m_txtEmail, this), m_txtEmail);
    fields->addRow(makeCaption(tr("&Phone:"), *m_txtPhone, this), m_txtPhone);
    auto* note = makeNamed<QLabel>(
        this, "lblNewCustomerNote",
        tr("The customer is kept in the customer register; the Customers window shows the other details."));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    auto* save = makeNamed<QPushButton>(this, "cmdNewSave", tr("&Save"));
    save->setDefault(true);
    buttons->addButton(save, QDialogButtonBox::AcceptRole);
    buttons->addButton(makeNamed<QPushButton>(this, "cmdNewCancel", tr("&Cancel")),
                       QDialogButtonBox::RejectRole);
    // Accepted runs save instead of closing the dialog; save calls accept itself only after the
    // customer is stored or taken, so a failed check leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &NewCustomer::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addStretch();
    layout->addWidget(buttons);
    // About sixty average characters wide, so the width follows the font in use.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    m_txtName->setFocus();
}

void NewCustomer::save()
{
    // The name passes through OwnRegister::storedText before the empty check, so the check is made
    // on the text as it will be stored; the e-mail is only trimmed.
    const QString name = OwnRegister::storedText(m_txtName->text().trimmed());
    const QString email = m_txtEmail->text().trimmed();
    if (name.isEmpty()) {
        m_context.prompt.message(this,
                                 Message(staticMetaObject, QT_TR_NOOP("Please enter 'Customer Name' ")));
        m_txtName->setFocus();
        return;
    }
    if (email.isEmpty()) {
        m_context.prompt.message(this, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Email' ")));
        m_txtEmail->setFocus();
        return;
    }
    // An e-mail that is present but fails EmailAddress::hasValidForm gets a warning rather than a
    // plain message.
    if (!EmailAddress::hasValidForm(email)) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject,
                    QT_TR_NOOP("%1 is not an e-mail address: the gateway's receipt could not reach it."))
                .arg(email));
        m_txtEmail->setFocus();
        return;
    }
    CustomerRecords::Details details;
    details.company = OwnRegister::storedText(m_txtCompany->text().trimmed());
    details.email = email;
    details.phone = m_txtPhone->text().trimmed();
    // A failure is reported with its reason and the dialog stays open; on success, existing is set
    // when a customer of that name was stored already.
    const auto added = CustomerRecords::insertUnlessNamed(m_ownRegister, name, details);
    if (!added) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The customer %1 could not be saved: %2"))
                      .arg(name, added.error()));
        return;
    }
    // Another customer of that name is never overwritten from here.
    if (added->existing &&
        !m_context.prompt.confirm(
            this, Message(staticMetaObject,
                          QT_TR_NOOP("A customer named %1 is stored already, with the e-mail %2. Take that "
                                     "customer for the bill?"))
                      .arg(name, added->existing->details.email))) {
        // Declining the stored customer selects the name so the merchant can type another;
        // confirming falls through and picks the stored customer of the same name.
        m_txtName->setFocus();
        m_txtName->selectAll();
        return;
    }
    // Set only here, just before accept, so pickedName stays empty after a cancel or a failed
    // save.
    m_pickedName = name;
    accept();
}
