#include "settings/GlobaleSettings.h"

#include "settings/CarouselFrame.h"
#include "settings/FolderBrowser.h"
#include "settings/LanguageChoice.h"
#include "settings/MerchantFrame.h"
#include "settings/SourceSetup.h"
#include "shell/AppContext.h"
#include "shell/NamedWidget.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompt.h"
#include "shell/SecondaryWindow.h"
#include "shell/SharedState.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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
constexpr Place kLanguageFrame{120, 180, 4215, 960};
constexpr Place kCloseButton{4560, 480, 1395, 405};
constexpr Place kBrowseFrame{2880, 240, 3375, 3135};
constexpr Place kMerchantFrame{360, 480, 2400, 1560};
constexpr Place kLanguageChoiceFrame{840, 480, 4560, 1560};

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
}

void GlobaleSettings::createFrames()
{
    m_frameSelectSource = new CarouselFrame(kSourceNames, QStringLiteral("Select Source "), this);
    place(*m_frameSelectSource, kSourceFrame);
    m_frameSelectProvider = new CarouselFrame(kProviderNames, QStringLiteral("Select Provider "), this);
    place(*m_frameSelectProvider, kProviderFrame);

    m_frame1 = makeNamed<QGroupBox>(this, "Frame1", QStringLiteral(" Global Settings  "));
    place(*m_frame1, kGlobalFrame);
    m_labBrowse =
        makeNamed<QLabel>(m_frame1, "LabBrowse", QStringLiteral("Please browse the source location ... "));
    m_labBrowse->setWordWrap(true);
    place(*m_labBrowse, {kLanguageFrame.left, kLanguageFrame.top, kBrowseFrame.left - 2 * kGlobalFrame.left,
                         kLanguageFrame.height});
    m_cmdClose = makeNamed<QPushButton>(m_frame1, "cmdClose", QStringLiteral("Close"));
    place(*m_cmdClose, kCloseButton);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);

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
    connect(m_merchant, &MerchantFrame::saved, this, &GlobaleSettings::merchantSaved);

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
    m_frameSelectSource->setVisible(true);
    // The setup wizard goes on with the carousels alone until a save ends it.
    m_language->shownFrame().setVisible(!m_state.WizardLoaded);
    m_cmdClose->setVisible(!m_state.WizardLoaded);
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
