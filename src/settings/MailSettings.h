#pragma once

#include "platform/MailTransport.h"

#include <QDialog>

class LinkMailer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct AppContext;
struct SharedState;

// The merchant's own mail server, which takes the customers' payment-link
// e-mails: its address, encryption, login and sender, kept in vazpay.ini,
// and its password, kept in the desktop's keyring and nowhere else. A test
// e-mail to the sender shows the settings work before a customer waits.
class MailSettings : public QDialog {
    Q_OBJECT

public:
    MailSettings(const AppContext& context, const SharedState& state, QWidget* parent = nullptr);

private:
    void createControls();
    void showStored();
    MailServer shownServer() const;
    void save();
    void sendTest();
    void sendTestWith(const QString& password);
    void say(const QString& text, bool failed);
    void setBusy(bool busy);

    const AppContext& m_context;
    const SharedState& m_state;
    LinkMailer* m_mailer = nullptr;

    QLineEdit* m_txtMailHost = nullptr;
    QSpinBox* m_txtMailPort = nullptr;
    QComboBox* m_cboMailSecurity = nullptr;
    QLineEdit* m_txtMailUser = nullptr;
    QLineEdit* m_txtMailPassword = nullptr;
    QLineEdit* m_txtMailFrom = nullptr;
    QLabel* m_lblMailStatus = nullptr;
    QPushButton* m_cmdMailTest = nullptr;
    QPushButton* m_cmdMailSave = nullptr;
    QPushButton* m_cmdMailClose = nullptr;
};
