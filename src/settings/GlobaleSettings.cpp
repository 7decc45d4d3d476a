#include "settings/GlobaleSettings.h"
#include "sources/Source.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "settings/CarouselFrame.h"
#include "settings/FolderBrowser.h"
#include "settings/LanguageChoice.h"
#include "settings/MerchantFrame.h"
#include "settings/SaveUserdef.h"
#include "settings/SetupWizard.h"
#include "settings/SourceSetup.h"
#include "ui/Highlight.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Where the frames stand, in twips of the window's client area.
struct Place {
    int left;
    int top;
    int width;
    int height;
};
constexpr Place kSourceFrame{120, 60, 2880, 1980};
constexpr Place kProviderFrame{3060, 60, 3195, 1980};
constexpr Place kGlobalFrame{120, 2100, 6135, 1275};
constexpr Place kLanguageFrame{120, 180, 3840, 960};
constexpr Place kCloseButton{4560, 480, 1395, 405};
constexpr Place kBrowseFrame{2880, 240, 3375, 3135};
constexpr Place kMerchantFrame{360, 480, 2400, 1560};
constexpr Place kLanguageChoiceFrame{840, 480, 4560, 1560};
constexpr int kWizardNextOffset = 500;
constexpr int kProviderPromptHeight = 1000;

void place(QWidget& widget, const Place& where)
{
    Twips::place(widget, where.left, where.top, where.width, where.height);
}

const CarouselFrame::Names kSourceNames{"FrameSelectSource", "cmdSourcePrev", "cmdSourceNext",
                                        "picSource",         "txtSourceID",   "Label1",
                                        "CheckAddSource",    "cmdSetupSource"};
const CarouselFrame::Names kProviderNames{"FrameSelectProvider", "cmdProviderPrev", "cmdProviderNext",
                                          "picProvider",         "txtProviderID",   "Label2",
                                          "CheckAddProvider",    "cmdSetupProvider"};

} // namespace

GlobaleSettings::GlobaleSettings(const AppContext& context, SharedState& state,
                                 const SettingsDatabase& settings, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
    , m_settings(settings)
{
    SecondaryWindow::setUp(*this, "GlobaleSettings", QStringLiteral("Settings "));
    createFrames();
    m_language->setPending(m_state.WizardLoaded);
    if (m_state.WizardLoaded) {
        setWindowTitle(SetupWizard::caption(windowTitle()));
        Highlight::mark(*m_cmdWizardNext);
        m_cmdWizardNext->setDefault(true);
        m_cmdWizardNext->show();
    }
}

void GlobaleSettings::createFrames()
{
    m_frameSelectSource = new CarouselFrame(kSourceNames, QStringLiteral("Select Source "), this);
    place(*m_frameSelectSource, kSourceFrame);
    m_frameSelectProvider = new CarouselFrame(kProviderNames, QStringLiteral("Select Provider "), this);
    place(*m_frameSelectProvider, kProviderFrame);

    m_frame1 = makeNamed<QGroupBox>(this, "Frame1", QStringLiteral(" Global Settings  "));
    place(*m_frame1, kGlobalFrame);
    m_cmdClose = makeNamed<QPushButton>(m_frame1, "cmdClose", QStringLiteral("Close"));
    place(*m_cmdClose, kCloseButton);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    m_cmdWizardNext = makeNamed<QPushButton>(m_frame1, "cmdWizardNext", QStringLiteral("  &Next  >>"));
    place(*m_cmdWizardNext, kCloseButton);
    m_cmdWizardNext->hide();
    connect(m_cmdWizardNext, &QPushButton::clicked, this, &GlobaleSettings::wizardNext);
    // The hint of a source setup stands where the language frame is; the
    // wizard moves it over the source carousel.
    m_labBrowse =
        makeNamed<QLabel>(this, "LabBrowse", QStringLiteral("Please browse the source location ... "));
    m_labBrowse->setWordWrap(true);
    place(*m_labBrowse, {kGlobalFrame.left + kLanguageFrame.left, kGlobalFrame.top + kLanguageFrame.top,
                         kBrowseFrame.left - 2 * kGlobalFrame.left, kLanguageFrame.height});

    m_language = new LanguageChoice(m_context, m_state, m_settings, *m_frame1, *this);
    place(m_language->shownFrame(), kLanguageFrame);
    place(m_language->choiceFrame(), kLanguageChoiceFrame);
    connect(m_language, &LanguageChoice::opened, this, &GlobaleSettings::languageChoiceOpened);
    connect(m_language, &LanguageChoice::closed, this, &GlobaleSettings::languageChoiceClosed);

    m_browser = new FolderBrowser(m_context.prompt, this);
    place(*m_browser, kBrowseFrame);
    m_sourceSetup =
        new SourceSetup(m_context, m_state, m_settings, *m_browser, m_frameSelectSource->tick(), *this);
    connect(m_sourceSetup, &SourceSetup::finished, this, &GlobaleSettings::endSourceSetup);
    connect(m_sourceSetup, &SourceSetup::folderSaved, this, &GlobaleSettings::sourceFolderSaved);

    m_merchant = new MerchantFrame(m_context, m_state, m_settings, m_frameSelectProvider->tick(), this);
    place(*m_merchant, kMerchantFrame);
    connect(m_merchant, &MerchantFrame::closed, this, &GlobaleSettings::endProviderSetup);
    connect(m_merchant, &MerchantFrame::saved, this, &GlobaleSettings::merchantStored);

    connect(m_frameSelectSource, &CarouselFrame::nextClicked, this, [this] { stepSources(true); });
    connect(m_frameSelectSource, &CarouselFrame::previousClicked, this, [this] { stepSources(false); });
    connect(m_frameSelectProvider, &CarouselFrame::nextClicked, this, [this] { stepProviders(true); });
    connect(m_frameSelectProvider, &CarouselFrame::previousClicked, this, [this] { stepProviders(false); });
    connect(&m_frameSelectSource->setupButton(), &QPushButton::clicked, this,
            &GlobaleSettings::beginSourceSetup);
    connect(&m_frameSelectProvider->setupButton(), &QPushButton::clicked, this,
            &GlobaleSettings::beginProviderSetup);

    // The language frame lies over the hint until a source is set up.
    m_labBrowse->hide();
}

void GlobaleSettings::reject()
{
    const std::pair<QWidget*, QPushButton*> setups[] = {
        {m_browser, &m_browser->closeButton()},
        {m_merchant, &m_merchant->closeButton()},
        {&m_language->choiceFrame(), &m_language->closeButton()},
    };
    for (const auto& [frame, close] : setups) {
        if (frame->isVisible() && close->isVisible()) {
            close->click();
            return;
        }
    }
    QDialog::reject();
}

template <class Row> QList<int> GlobaleSettings::idsOf(const DbResult<QList<Row>>& rows)
{
    if (!rows) {
        m_context.prompt.warning(this, rows.error());
        return {};
    }
    QList<int> ids;
    for (const Row& row : *rows)
        ids.append(row.id);
    return ids;
}

void GlobaleSettings::stepSources(bool forward)
{
    m_providers.close();
    if (!m_sources.isOpen())
        m_sources.open(idsOf(m_settings.sources()));
    if (const auto id = forward ? m_sources.next() : m_sources.previous())
        showSource(*id);
}

void GlobaleSettings::stepProviders(bool forward)
{
    m_sources.close();
    if (!m_providers.isOpen())
        m_providers.open(idsOf(m_settings.providers()));
    m_frameSelectProvider->setupButton().show();
    m_frameSelectSource->setupButton().hide();
    if (const auto id = forward ? m_providers.next() : m_providers.previous())
        showProvider(*id);
}

void GlobaleSettings::showSource(int id)
{
    const auto source = m_settings.sourceById(id);
    if (!source) {
        m_context.prompt.warning(this, source.error());
        return;
    }
    m_frameSelectSource->showRow(source->id, source->connected, source->tip,
                                 m_context.folder.imageFile(source->picture));
    m_sourceSetup->showSource(*source);
    m_frameSelectProvider->setupButton().hide();
    m_sourceOffersSetup = source->setupButton;
    m_frameSelectSource->setupButton().setVisible(m_sourceOffersSetup);
}

void GlobaleSettings::showProvider(int id)
{
    const auto provider = m_settings.providerById(id);
    if (!provider) {
        m_context.prompt.warning(this, provider.error());
        return;
    }
    m_frameSelectProvider->showRow(provider->id, provider->connected, provider->tip,
                                   m_context.folder.imageFile(provider->picture));
    m_merchant->showProvider(*provider);
}

void GlobaleSettings::beginSourceSetup()
{
    m_language->shownFrame().hide();
    m_frameSelectSource->setupButton().hide();
    m_frameSelectSource->setArrowsVisible(false);
    m_cmdClose->hide();
    m_labBrowse->show();
    m_frameSelectProvider->setVisible(false);
    m_sourceSetup->begin();
}

void GlobaleSettings::endSourceSetup(bool restartCarousel)
{
    m_language->shownFrame().show();
    m_labBrowse->hide();
    m_cmdClose->show();
    m_frameSelectSource->setupButton().setVisible(m_sourceOffersSetup);
    m_frameSelectSource->setArrowsVisible(true);
    m_frameSelectProvider->setVisible(true);
    if (restartCarousel)
        m_sources.close();
}

void GlobaleSettings::beginProviderSetup()
{
    m_language->shownFrame().hide();
    m_frameSelectProvider->setupButton().hide();
    m_frameSelectProvider->setArrowsVisible(false);
    m_cmdClose->hide();
    m_labBrowse->hide();
    m_frameSelectSource->setVisible(false);
    m_merchant->open();
}

void GlobaleSettings::endProviderSetup()
{
    m_frameSelectProvider->setupButton().show();
    m_frameSelectProvider->setArrowsVisible(true);
    // The wizard's provider step goes on with the provider carousel alone
    // until a save ends it.
    const bool wizard = m_wizardStep == WizardStep::Provider;
    m_frameSelectSource->setVisible(!wizard);
    m_labBrowse->setVisible(wizard);
    m_language->shownFrame().setVisible(!wizard);
    m_cmdClose->setVisible(!wizard);
}

void GlobaleSettings::languageChoiceOpened()
{
    m_sources.close();
    m_providers.close();
    m_cmdClose->hide();
    m_frameSelectSource->setVisible(false);
    m_frameSelectProvider->setVisible(false);
}

void GlobaleSettings::languageChoiceClosed()
{
    m_cmdClose->show();
    m_frameSelectSource->setVisible(true);
    m_frameSelectProvider->setVisible(true);
}

void GlobaleSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_state.WizardLoaded && m_wizardStep == WizardStep::NotBegun)
        beginWizard();
}

void GlobaleSettings::beginWizard()
{
    m_wizardStep = WizardStep::Language;
    ++m_state.settingsPaintCount;
    m_language->open();
    m_language->setSaveAndCloseVisible(false);
    m_cmdWizardNext->move(m_cmdClose->x() - Twips::toPixels(kWizardNextOffset), m_cmdClose->y());
    m_cmdWizardNext->raise();
    // The greeting comes once a run, over the window once it stands.
    if (m_state.settingsPaintCount == 1)
        QTimer::singleShot(0, this, [this] {
            m_context.prompt.message(this, QStringLiteral("Please select primary Language."),
                                     SetupWizard::title());
        });
}

void GlobaleSettings::wizardNext()
{
    if (m_language->pending()) {
        m_context.prompt.message(this, QStringLiteral("Please select Language."), SetupWizard::title());
        m_language->focusList();
        return;
    }
    if (!m_language->store())
        return;
    m_wizardStep = WizardStep::Provider;
    // A provider the setup cannot finish with is not connected at all.
    m_merchant->setConnectionCheck(
        [this](const ProviderRow& provider) { return acceptsACurrency(provider); });
    m_cmdWizardNext->hide();
    m_frameSelectSource->hide();
    m_language->shownFrame().hide();
    place(*m_labBrowse, {kSourceFrame.left, kSourceFrame.top, kSourceFrame.width, kProviderPromptHeight});
    m_labBrowse->setText(QStringLiteral("Please select and setup your primary Payment Provider."));
    m_labBrowse->show();
    m_frameSelectProvider->nextArrow().setFocus();
    m_cmdClose->hide();
}

void GlobaleSettings::merchantStored(const ProviderRow& provider)
{
    if (m_wizardStep != WizardStep::Provider || !usableAsCurrent(provider))
        return;
    UserDefinitions updated = m_state.userdef;
    updated.txtPP = provider.name;
    updated.txtPPNum = QString::number(provider.id);
    updated.txtPPid = provider.pid;
    // A first setup names no source yet: bills are made in the own register
    // until the merchant picks another source.
    if (updated.txtDBid.isEmpty()) {
        if (const auto own = m_settings.sourceById(numberOf(Source::OwnRegister)); own && own->path) {
            updated.txtDBid = QString::number(numberOf(Source::OwnRegister));
            updated.txtDataBase = own->name;
            updated.txtDBpath = *own->path;
        }
    }
    if (!SaveUserdef(m_context, m_state, updated, this))
        return;
    m_state.WizardLoaded = false;
    emit wizardFinished();
    accept();
}

bool GlobaleSettings::usableAsCurrent(const ProviderRow& provider)
{
    if (!provider.connected) {
        m_context.prompt.information(
            this, QStringLiteral("Please add a Payment Provider to Payment Processor to finish the setup."),
            SetupWizard::title());
        return false;
    }
    return acceptsACurrency(provider);
}

bool GlobaleSettings::acceptsACurrency(const ProviderRow& provider)
{
    const auto currencies = m_settings.currencyNamesAcceptedBy(provider.pid);
    if (!currencies || currencies->isEmpty()) {
        m_context.prompt.warning(this,
                                 QStringLiteral("%1 accepts no currency yet. Please select and setup another "
                                                "Payment Provider.")
                                     .arg(provider.name),
                                 SetupWizard::title());
        return false;
    }
    return true;
}
