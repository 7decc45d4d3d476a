/*
 * Edits the merchant account of one payment provider: the merchant ID, the "Authorize Only" tick
 * and a connected tick that belongs to another widget and is only borrowed here. showProvider
 * fills the controls and takes a snapshot, which closeAsked compares with what is shown to tell
 * whether anything changed. Save, and unticking a connected provider, write through the settings
 * database and then read the row back with showStoredProvider, so the controls, m_provider and the
 * snapshot match what is stored. leave hides the frame, disables the borrowed tick and emits
 * closed; showProvider is expected before open.
 */
#include "settings/MerchantFrame.h"

#include "core/AppContext.h"
#include "core/SharedState.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {} // namespace

MerchantFrame::MerchantFrame(const AppContext& context, const SharedState& state,
                             const SettingsDatabase& settings, QCheckBox& connectedTick, QWidget* parent)
    : QGroupBox(parent)
    , m_context(context)
    , m_state(state)
    , m_settings(settings)
    , m_connectedTick(connectedTick)
    , m_txtMerchantID(makeTextBox(this, "txtMerchantID"))
    , m_onHoldLabel(makeNamed<QLabel>(this, "Label5", tr("Authorize Only")))
    , m_checkOnhold(makeNamed<QCheckBox>(this, "CheckOnhold"))
    , m_cmdSaveMerchant(makeNamed<QPushButton>(this, "cmdSaveMerchant", tr("Save")))
    , m_cmdCloseMerchant(makeNamed<QPushButton>(this, "cmdCloseMerchant", tr("Close")))
{
    setObjectName(QStringLiteral("FrameMerchantID"));
    setAutoFillBackground(true);
    auto* merchantIdLabel = makeNamed<QLabel>(this, "Label3", tr("Merchant ID :"));
    // Ties each label to the control it names.
    merchantIdLabel->setBuddy(m_txtMerchantID);
    m_onHoldLabel->setBuddy(m_checkOnhold);
    // One text serves as the tooltip of both the label and the box, and as the box's accessible
    // description.
    const QString onHoldMeaning =
        tr("Authorize only: the gateway reserves the amount on the card, and the money is drawn only when "
           "you capture the payment in the gateway's back office.");
    m_onHoldLabel->setToolTip(onHoldMeaning);
    m_checkOnhold->setToolTip(onHoldMeaning);
    m_checkOnhold->setAccessibleDescription(onHoldMeaning);

    auto* onHoldRow = new QHBoxLayout;
    onHoldRow->addWidget(m_onHoldLabel);
    onHoldRow->addWidget(m_checkOnhold);
    onHoldRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSaveMerchant);
    buttons->addWidget(m_cmdCloseMerchant);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(merchantIdLabel);
    layout->addWidget(m_txtMerchantID);
    layout->addLayout(onHoldRow);
    layout->addStretch();
    layout->addLayout(buttons);
    // The frame starts hidden; open shows it.
    hide();

    connect(m_cmdSaveMerchant, &QPushButton::clicked, this, &MerchantFrame::save);
    // Close goes through closeAsked, which asks before it drops a change.
    connect(m_cmdCloseMerchant, &QPushButton::clicked, this, &MerchantFrame::closeAsked);
    // Only the merchant's own clicks count: a tick set by the window is no
    // decision.
    connect(&m_connectedTick, &QCheckBox::clicked, this, &MerchantFrame::connectedTickClicked);
}

void MerchantFrame::showProvider(const ProviderRow& provider)
{
    // Save and the disconnect path need the stored row: its id to write, and its connected flag to
    // tell a new connection from an existing one.
    m_provider = provider;
    // The box is still set from provider.onHold while hidden, so saving a provider without the
    // option writes its stored value back unchanged.
    m_onHoldLabel->setVisible(provider.onHoldOffered);
    m_checkOnhold->setVisible(provider.onHoldOffered);
    m_checkOnhold->setChecked(provider.onHold);
    // setChecked emits no clicked signal, so this does not reach connectedTickClicked.
    m_connectedTick.setChecked(provider.connected);
    m_txtMerchantID->setText(provider.merchantId.value_or(QString()));
    // Taken after the controls are filled, so closeAsked sees no change until the merchant edits
    // something.
    m_remembered = shown();
}

void MerchantFrame::open()
{
    show();
    raise();
    // The borrowed tick is usable only while the frame is open; leave disables it again.
    m_connectedTick.setEnabled(true);
    // Enter in the merchant ID saves.
    m_cmdSaveMerchant->setDefault(true);
    m_txtMerchantID->setFocus();
}

MerchantFrame::Shown MerchantFrame::shown() const
{
    return {m_txtMerchantID->text(), m_connectedTick.isChecked(), m_checkOnhold->isChecked()};
}

// Returns true when it refused, after telling the merchant and putting the cursor back in the
// field; callers go on only on false. Only a truly empty text is refused, so a blank of spaces
// passes.
bool MerchantFrame::refuseEmptyMerchantId()
{
    if (!m_txtMerchantID->text().isEmpty())
        return false;
    m_context.prompt.message(this, Message(staticMetaObject, QT_TR_NOOP("Please enter Merchant ID ")));
    m_txtMerchantID->setFocus();
    return true;
}

bool MerchantFrame::save()
{
    if (refuseEmptyMerchantId())
        return false;
    // An unticked provider is offered a connection; a yes ticks it, a no saves the account
    // unconnected.
    if (!m_connectedTick.isChecked() &&
        m_context.prompt.confirm(
            this, Message(staticMetaObject, QT_TR_NOOP("Would you like to add this Payment Provider")) +
                      kLineBreak + Message(staticMetaObject, QT_TR_NOOP("to Payment Processor? "))))
        m_connectedTick.setChecked(true);
    // The check runs only when a provider not yet connected is being connected and a check was
    // set. For example, tick on, stored connected false and a check answering false: refused is
    // true, the account is stored unconnected, saved is not emitted, the frame still closes and
    // save returns false.
    const bool refused =
        m_connectedTick.isChecked() && !m_provider.connected && m_mayConnect && !m_mayConnect(m_provider);
    const bool connected = m_connectedTick.isChecked() && !refused;
    // On a write failure the frame stays open with the merchant's values, so they can try again.
    if (const auto stored = m_settings.saveMerchantAccount(
            m_provider.id, connected, m_checkOnhold->isChecked(), m_txtMerchantID->text());
        !stored) {
        m_context.prompt.warning(this, stored.error());
        return false;
    }
    // Reading back resets m_provider and the snapshot, so saved carries the row as stored.
    showStoredProvider();
    if (!refused)
        emit saved(m_provider);
    leave();
    return !refused;
}

void MerchantFrame::setConnectionCheck(std::function<bool(const ProviderRow&)> mayConnect)
{
    m_mayConnect = std::move(mayConnect);
}

void MerchantFrame::closeAsked()
{
    // Without a change the frame just closes.
    if (shown() != m_remembered) {
        if (m_context.prompt.confirm(
                this, Message(staticMetaObject, QT_TR_NOOP("Would you like to save changes? ")))) {
            // With an empty ID, refuseEmptyMerchantId keeps the frame open; otherwise save closes
            // it itself on success and leaves it open on a write failure, so nothing more is done
            // here either way.
            if (!refuseEmptyMerchantId())
                save();
            return;
        }
        // A no drops the edits by showing the stored row again.
        showStoredProvider();
    }
    leave();
}

void MerchantFrame::connectedTickClicked(bool ticked)
{
    // Ticking is stored by Save; only taking the tick off a connected
    // provider is decided here.
    if (ticked || !m_provider.connected)
        return;
    // The active provider is found by comparing its id as decimal text with userdef's txtPPNum: id
    // 7 matches only the text "7".
    if (QString::number(m_provider.id) == m_state.userdef.txtPPNum) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("You cannot disconnect an active Payment Provider! ")));
        m_connectedTick.setChecked(true);
        return;
    }
    if (!m_context.prompt.confirm(
            this,
            Message(staticMetaObject, QT_TR_NOOP("Would you like to disconnect this Payment Provider")) +
                kLineBreak + Message(staticMetaObject, QT_TR_NOOP("from Payment Processor? ")))) {
        m_connectedTick.setChecked(true);
        return;
    }
    // Disconnecting is stored at once, without Save; if the write fails the tick goes back on.
    if (const auto stored = m_settings.setProviderConnected(m_provider.id, false); !stored) {
        m_context.prompt.warning(this, stored.error());
        m_connectedTick.setChecked(true);
        return;
    }
    // No saved signal follows a disconnect, only closed from leave.
    showStoredProvider();
    leave();
}

void MerchantFrame::showStoredProvider()
{
    const auto provider = m_settings.providerById(m_provider.id);
    // On a read failure the shown values and the snapshot stay as they were.
    if (!provider) {
        m_context.prompt.warning(this, provider.error());
        return;
    }
    showProvider(*provider);
}

void MerchantFrame::leave()
{
    hide();
    // Once hidden, Enter no longer triggers Save.
    m_cmdSaveMerchant->setDefault(false);
    m_connectedTick.setEnabled(false);
    emit closed();
}
