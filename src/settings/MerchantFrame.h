#pragma once

#include "data/SettingsDatabase.h"

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
struct SharedState;

// The merchant account at the provider the settings window shows: the
// merchant ID, "Authorize Only" where the provider offers it, and the
// provider's "Add to Processor" tick, which the frame enables while it is
// open. Close asks before dropping a change.
class MerchantFrame : public QGroupBox {
    Q_OBJECT

public:
    // connectedTick is the provider carousel's "Add to Processor" tick.
    MerchantFrame(const AppContext& context, const SharedState& state, const SettingsDatabase& settings,
                  QCheckBox& connectedTick, QWidget* parent);

    // Shows the provider's account, as stored, and remembers it as unchanged.
    void showProvider(const ProviderRow& provider);
    void open();
    QPushButton& closeButton() const { return *m_cmdCloseMerchant; }
    // Asked before a provider is stored as connected; a refusal (which
    // tells the merchant why) stores the account without connecting it.
    void setConnectionCheck(std::function<bool(const ProviderRow&)> mayConnect);

signals:
    // Stored, and read back from the settings database.
    void saved(const ProviderRow& provider);
    void closed();

private:
    // What the frame shows, to tell whether the merchant changed anything.
    struct Shown {
        QString merchantId;
        bool connected = false;
        bool onHold = false;
        bool operator==(const Shown&) const = default;
    };

    Shown shown() const;
    bool save();
    void closeAsked();
    void connectedTickClicked(bool ticked);
    bool refuseEmptyMerchantId();
    // Reads the shown provider's row again.
    void showStoredProvider();
    void leave();

    const AppContext& m_context;
    const SharedState& m_state;
    const SettingsDatabase& m_settings;
    QCheckBox& m_connectedTick;
    ProviderRow m_provider;
    Shown m_remembered;
    std::function<bool(const ProviderRow&)> m_mayConnect;

    QLineEdit* m_txtMerchantID;
    QLabel* m_onHoldLabel;
    QCheckBox* m_checkOnhold;
    QPushButton* m_cmdSaveMerchant;
    QPushButton* m_cmdCloseMerchant;
};
