/*
 * Edits the mail server that payment links go out through: host, port, encryption, user, password
 * and sender address. showStored fills the form from the app settings, and shownServer reads it
 * back over the stored server. save checks the sender and writes the password to the keyring; the
 * other values go to the mail group of the settings file only after that write succeeds. sendTest
 * takes the typed password or reads the kept one, then sendTestWith mails the shop's own address
 * through LinkMailer. setBusy disables Test and Save while these asynchronous calls run, and say
 * reports each outcome in a status line.
 */
#include "settings/MailSettings.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "payment/LinkMail.h"
#include "platform/Keyring.h"
#include "ui/Contrast.h"
#include "ui/NamedWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Given to the LinkMailer when the dialog builds it.
constexpr auto kMailDeadline = 30s;

// One encryption choice: its combo text and the key it is written under in the settings file. The
// array order is the combo's order.
struct SecurityChoice {
    MailServer::Security security;
    const char* key;
    const char* text;
};
const SecurityChoice kSecurities[] = {
    {MailServer::Security::StartTls, "starttls",
     QT_TRANSLATE_NOOP("MailSettings", "STARTTLS: encrypted after the greeting (port 587)")},
    {MailServer::Security::Tls, "tls",
     QT_TRANSLATE_NOOP("MailSettings", "TLS: encrypted from the start (port 465)")},
    {MailServer::Security::None, "none",
     QT_TRANSLATE_NOOP("MailSettings", "None: only for a mail server on this computer")},
};

} // namespace

MailSettings::MailSettings(const AppContext& context, const SharedState& state, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
    , m_mailer(new LinkMailer(kMailDeadline, this))
{
    setObjectName(QStringLiteral("MailSettings"));
    setWindowTitle(tr("E-mail to Customers"));
    createControls();
    showStored();
}

void MailSettings::createControls()
{
    m_txtMailHost = makeTextBox(this, "txtMailHost");
    m_txtMailPort = makeNamed<QSpinBox>(this, "txtMailPort");
    m_txtMailPort->setRange(1, 65535);
    m_cboMailSecurity = makeNamed<QComboBox>(this, "cboMailSecurity");
    for (const SecurityChoice& choice : kSecurities)
        m_cboMailSecurity->addItem(tr(choice.text), int(choice.security));
    m_txtMailUser = makeTextBox(this, "txtMailUser");
    m_txtMailPassword = makeTextBox(this, "txtMailPassword");
    m_txtMailPassword->setEchoMode(QLineEdit::Password);
    m_txtMailPassword->setPlaceholderText(tr("kept in the desktop's keyring"));
    m_txtMailFrom = makeTextBox(this, "txtMailFrom");
    // An empty sender box stands for the shop's address, shown as the placeholder; sendTestWith
    // uses the same fallback.
    m_txtMailFrom->setPlaceholderText(m_state.userdef.txtTempComEmail);

    auto* fields = new QFormLayout;
    fields->addRow(makeCaption(tr("Mail &server:"), *m_txtMailHost, this), m_txtMailHost);
    fields->addRow(makeCaption(tr("&Port:"), *m_txtMailPort, this), m_txtMailPort);
    fields->addRow(makeCaption(tr("&Encryption:"), *m_cboMailSecurity, this), m_cboMailSecurity);
    fields->addRow(makeCaption(tr("&User:"), *m_txtMailUser, this), m_txtMailUser);
    fields->addRow(makeCaption(tr("Pass&word:"), *m_txtMailPassword, this), m_txtMailPassword);
    fields->addRow(makeCaption(tr("Sender &address:"), *m_txtMailFrom, this), m_txtMailFrom);

    auto* about = makeNamed<QLabel>(
        this, "lblMailAbout",
        tr("Payment links go to customers through your own mail server, as your other e-mail does. The "
           "password is kept in the desktop's keyring, never in a file of VAZ Pay."));
    about->setWordWrap(true);
    m_lblMailStatus = makeNamed<QLabel>(this, "lblMailStatus");
    m_lblMailStatus->setWordWrap(true);
    m_lblMailStatus->setTextFormat(Qt::PlainText);
    m_lblMailStatus->hide();

    m_cmdMailTest = makeNamed<QPushButton>(this, "cmdMailTest", tr("Send a &test e-mail"));
    m_cmdMailSave = makeNamed<QPushButton>(this, "cmdMailSave", tr("Sa&ve"));
    m_cmdMailClose = makeNamed<QPushButton>(this, "cmdMailClose", tr("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdMailTest);
    buttons->addStretch();
    buttons->addWidget(m_cmdMailSave);
    buttons->addWidget(m_cmdMailClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(fields);
    layout->addWidget(m_lblMailStatus);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    // A changed encryption brings its usual port, unless the merchant gave another.
    connect(m_cboMailSecurity, &QComboBox::activated, this, [this] {
        // Only a port that is one of the two usual ones is changed. For example, 587 becomes 465
        // on choosing TLS, and 465 becomes 587 on choosing STARTTLS or None; a port such as 2525
        // stays.
        if (m_txtMailPort->value() == 465 || m_txtMailPort->value() == 587)
            m_txtMailPort->setValue(shownServer().security == MailServer::Security::Tls ? 465 : 587);
    });
    connect(m_cmdMailTest, &QPushButton::clicked, this, &MailSettings::sendTest);
    connect(m_cmdMailSave, &QPushButton::clicked, this, &MailSettings::save);
    connect(m_cmdMailClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The password box is never filled, and an empty box leaves the kept password alone. findData
// gives -1 for a security not in the list, which leaves the combo with no selection.
void MailSettings::showStored()
{
    const MailServer server = m_context.settings.mailServer();
    m_txtMailHost->setText(server.host);
    m_txtMailPort->setValue(server.port);
    m_cboMailSecurity->setCurrentIndex(m_cboMailSecurity->findData(int(server.security)));
    m_txtMailUser->setText(server.user);
    const QString sender = m_context.settings.mailSender(QString());
    m_txtMailFrom->setText(sender);
}

// Starts from the stored server, so any member of MailServer the form has no box for keeps its
// stored value. Host and user are trimmed.
MailServer MailSettings::shownServer() const
{
    MailServer server = m_context.settings.mailServer();
    server.host = m_txtMailHost->text().trimmed();
    server.port = m_txtMailPort->value();
    server.security = MailServer::Security(m_cboMailSecurity->currentData().toInt());
    server.user = m_txtMailUser->text().trimmed();
    return server;
}

// A failure recolours the text with a warning colour chosen against the window's background. Any
// other message resets the palette to the dialog's, so an earlier warning colour does not stay.
void MailSettings::say(const QString& text, bool failed)
{
    QPalette palette = this->palette();
    if (failed)
        palette.setColor(QPalette::WindowText, Contrast::warningTextOn(palette.color(QPalette::Window)));
    m_lblMailStatus->setPalette(palette);
    m_lblMailStatus->setText(text);
    m_lblMailStatus->show();
    // The window grows for a long reason rather than squeeze its boxes.
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    // The window only grows here, never shrinks.
    if (height() < needed)
        resize(width(), needed);
}

// Only Test and Save are disabled; Close stays usable while a keyring or mail call runs.
void MailSettings::setBusy(bool busy)
{
    for (QPushButton* button : {m_cmdMailTest, m_cmdMailSave})
        button->setEnabled(!busy);
}

// An empty sender is allowed. Any other sender must pass MailMessage::envelopeForm, or nothing is
// saved and the box gets focus.
void MailSettings::save()
{
    const MailServer server = shownServer();
    const QString sender = m_txtMailFrom->text().trimmed();
    if (!sender.isEmpty() && !MailMessage::envelopeForm(sender)) {
        say(tr("%1 is no e-mail address that a mail server takes.").arg(sender), true);
        m_txtMailFrom->setFocus();
        return;
    }
    // Captures server and sender by value, so it can run later from the keyring callback with what
    // the form showed at Save.
    const auto writeSettings = [this, server, sender] {
        QSettings ini(m_context.folder.settingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("mail/host"), server.host);
        ini.setValue(QStringLiteral("mail/port"), server.port);
        // Writes only the matching choice's key; a security with no entry leaves mail/security as
        // it was.
        for (const SecurityChoice& choice : kSecurities) {
            if (choice.security == server.security)
                ini.setValue(QStringLiteral("mail/security"), QString::fromLatin1(choice.key));
        }
        ini.setValue(QStringLiteral("mail/user"), server.user);
        ini.setValue(QStringLiteral("mail/from"), sender);
        // sync writes at once, so status reports a write failure here rather than at destruction.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            say(tr("The mail settings could not be written to %1.").arg(m_context.folder.settingsFile()),
                true);
            return;
        }
        say(tr("The mail settings are saved."), false);
    };
    const QString password = m_txtMailPassword->text();
    // With no password typed, the keyring is not touched, so a kept password stays, and the
    // settings are written at once.
    if (password.isEmpty()) {
        writeSettings();
        return;
    }
    // The password goes to the keyring first: settings whose password
    // could not be kept are not saved as if it were.
    setBusy(true);
    // The keyring answers later; the QPointer makes the callback do nothing if the dialog has been
    // destroyed meanwhile.
    QPointer<MailSettings> self(this);
    Keyring::write(
        server.passwordKey(), password, [self, writeSettings](const std::optional<QString>& failure) {
            if (!self)
                return;
            self->setBusy(false);
            if (failure) {
                self->say(
                    tr("The password could not be kept in the desktop's keyring (%1). It was not written "
                       "anywhere, and the mail settings are not saved. Start the desktop's keyring "
                       "(GNOME Keyring or KWallet), then save again.")
                        .arg(*failure),
                    true);
                return;
            }
            // Cleared only once the password is kept, so a failed keyring write leaves it in the
            // box for another try.
            self->m_txtMailPassword->clear();
            writeSettings();
        });
}

void MailSettings::sendTest()
{
    // A password typed now is tried as it is; otherwise the kept one.
    if (!m_txtMailPassword->text().isEmpty()) {
        sendTestWith(m_txtMailPassword->text());
        return;
    }
    setBusy(true);
    QPointer<MailSettings> self(this);
    // The key comes from the server as the form shows it, not as it was saved.
    Keyring::read(shownServer().passwordKey(),
                  [self](const QString& password, const std::optional<QString>& failure) {
                      if (!self)
                          return;
                      if (failure) {
                          // On failure the buttons come back here; on success sendTestWith keeps
                          // them busy until the send ends.
                          self->setBusy(false);
                          self->say(tr("The password could not be read from the desktop's keyring (%1). Type "
                                       "it, then send the test again.")
                                        .arg(*failure),
                                    true);
                          return;
                      }
                      self->sendTestWith(password);
                  });
}

// Sends the test from and to one address, the sender box or else the shop's address, so it lands
// in the merchant's own mailbox. refusal is checked before sending. A refused message re-enables
// the buttons at once, which matters when sendTest made them busy for the keyring read.
void MailSettings::sendTestWith(const QString& password)
{
    const MailServer server = shownServer();
    const QString sender = m_txtMailFrom->text().trimmed().isEmpty() ? m_state.userdef.txtTempComEmail
                                                                     : m_txtMailFrom->text().trimmed();
    MailMessage message;
    const QString shop = m_state.userdef.txtTempShopName;
    message.from = {shop, sender};
    message.to = {shop, sender};
    message.subject = tr("VAZ Pay test e-mail");
    message.body = tr("This e-mail shows that VAZ Pay can send payment links to your customers through %1.")
                       .arg(server.host);
    message.date = m_context.clock.now();
    if (const auto refused = message.refusal()) {
        say(tr("The test e-mail cannot be written: %1.").arg(*refused), true);
        setBusy(false);
        return;
    }
    // Busy from here until the mailer's callback, which re-enables the buttons and reports either
    // the failure's text or the success.
    setBusy(true);
    say(tr("Sending a test e-mail to %1…").arg(sender), false);
    m_mailer->send(server, password, message, [this, sender](const std::optional<Message>& failure) {
        setBusy(false);
        if (failure)
            say(failure->shown(), true);
        else
            say(tr("A test e-mail was sent to %1. Look for it in that mailbox.").arg(sender), false);
    });
}
