#pragma once

#include "data/SettingsDatabase.h"
#include "settings/Carousel.h"

#include <QDialog>

class CarouselFrame;
class QGridLayout;
class FolderBrowser;
class LanguageChoice;
class MerchantFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class SourceSetup;
struct AppContext;
struct SharedState;

// The settings window: which order sources and payment providers VAZ Pay
// works with, the merchant account at each provider, and the default language
// of the payment page. Two carousels step through the sources and providers;
// each setup (a source's folder, a provider's account, the language) opens
// over them and hides what would change the shown row meanwhile.
class GlobaleSettings : public QDialog {
    Q_OBJECT

public:
    GlobaleSettings(const AppContext& context, SharedState& state, const SettingsDatabase& settings,
                    QWidget* parent = nullptr);

    // Escape and the title bar's close button end an open setup first, as its
    // own Close does, so nothing located or typed is dropped unasked.
    void reject() override;

signals:
    // A source's folder was saved.
    void sourceFolderSaved();
    // The setup wizard ended with a current provider; the window closes.
    void wizardFinished();

protected:
    // In setup mode the first show of each opening begins the wizard's
    // language step.
    void showEvent(QShowEvent* event) override;

private:
    void createFrames();
    void showCurrentChoices();
    void spanGlobalFrame(bool bothColumns);
    void stepSources(bool forward);
    void stepProviders(bool forward);
    void showSource(int id);
    void showProvider(int id);
    template <class Row> QList<int> idsOf(const DbResult<QList<Row>>& rows);

    void beginSourceSetup();
    void endSourceSetup(bool restartCarousel);
    void beginProviderSetup();
    void endProviderSetup();
    void languageChoiceOpened();
    void languageChoiceClosed();

    // The wizard's pages in this window: the language, then the provider.
    enum class WizardStep { NotBegun, Language, Provider };
    void beginWizard();
    void wizardNext();
    void merchantStored(const ProviderRow& provider);
    // False, with the merchant told why, while the provider cannot be current.
    bool usableAsCurrent(const ProviderRow& provider);
    bool acceptsACurrency(const ProviderRow& provider);

    const AppContext& m_context;
    SharedState& m_state;
    const SettingsDatabase& m_settings;
    Carousel m_sources{1};
    Carousel m_providers{0};
    bool m_sourceOffersSetup = false;
    WizardStep m_wizardStep = WizardStep::NotBegun;

    QGridLayout* m_grid = nullptr;
    QLabel* m_lblWizardStep = nullptr;
    CarouselFrame* m_frameSelectSource = nullptr;
    CarouselFrame* m_frameSelectProvider = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLabel* m_labBrowse = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdWizardNext = nullptr;
    FolderBrowser* m_browser = nullptr;
    SourceSetup* m_sourceSetup = nullptr;
    MerchantFrame* m_merchant = nullptr;
    LanguageChoice* m_language = nullptr;
};
