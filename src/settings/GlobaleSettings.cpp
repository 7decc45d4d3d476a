/*
 * Builds the settings window and drives what it shows. Two carousels step through the source and
 * provider rows of the settings database. Each setup (the folder browser with SourceSetup, the
 * merchant frame, the language choice) is placed in the grid cells of the parts it covers and
 * raised over them. Each begin/end pair, and the language choice's opened and closed signals, hide
 * and then restore the arrows, the setup buttons, Close and the other carousel. In setup-wizard
 * mode the window runs a language step, then a provider step. A saved provider that can be current
 * becomes current in a copy of m_state.userdef, stored through SaveUserdef, and that closes the
 * window.
 */
#include "settings/GlobaleSettings.h"
#include "sources/Source.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "settings/CarouselFrame.h"
#include "settings/FolderBrowser.h"
#include "settings/LanguageChoice.h"
#include "settings/MailSettings.h"
#include "settings/MerchantFrame.h"
#include "settings/SaveUserdef.h"
#include "settings/SetupWizard.h"
#include "settings/SourceSetup.h"
#include "ui/Highlight.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Least sizes of the parts, in twips.
constexpr int kCarouselWidth = 2880;
constexpr int kCarouselHeight = 1980;
constexpr int kLanguageFrameWidth = 3840;
constexpr int kCloseWidth = 1395;
constexpr int kBrowseWidth = 3375;
constexpr int kLanguageChoiceWidth = 4560;
// Least height of the wizard's provider prompt once it has moved over the source carousel.
constexpr int kProviderPromptHeight = 1000;

// The window is a grid of two columns: the carousels above, the global
// frame below. Setups lie over what they replace: the folder browser over
// the provider carousel and the global frame's right half, the merchant frame
// over the source carousel, the language choice over both carousels.
enum GridRow { kCarousels = 0, kGlobal = 1 };
enum GridColumn { kLeft = 0, kRight = 1 };

// Object names of the source carousel's parts, in the order CarouselFrame::Names takes them; the
// provider list below follows the same order.
const CarouselFrame::Names kSourceNames{"FrameSelectSource", "cmdSourcePrev", "cmdSourceNext",
                                        "picSource",         "txtSourceID",   "Label1",
                                        "CheckAddSource",    "cmdSetupSource"};
const CarouselFrame::Names kProviderNames{"FrameSelectProvider", "cmdProviderPrev", "cmdProviderNext",
                                          "picProvider",         "txtProviderID",   "Label2",
                                          "CheckAddProvider",    "cmdSetupProvider"};

} // namespace

// Order matters here. The frames must exist before WindowSize::fit sizes the window and before the
// wizard branch touches m_cmdWizardNext. The language is marked pending exactly when the wizard
// runs, so Next refuses until a good language is picked.
GlobaleSettings::GlobaleSettings(const AppContext& context, SharedState& state,
                                 const SettingsDatabase& settings, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
    , m_settings(settings)
{
    SecondaryWindow::setUp(*this, "GlobaleSettings", tr("Settings "));
    createFrames();
    WindowSize::fit(*this, SecondaryWindow::smallest(), m_context.folder.windowSizesFile());
    m_language->setPending(m_state.WizardLoaded);
    if (m_state.WizardLoaded) {
        // In the wizard, Next is shown, highlighted and made the default button, so Enter
        // advances; the stored choices are not put in the frames.
        setWindowTitle(SetupWizard::caption(windowTitle()));
        Highlight::mark(*m_cmdWizardNext);
        m_cmdWizardNext->setDefault(true);
        m_cmdWizardNext->show();
    } else {
        showCurrentChoices();
    }
}

// Shows the stored source and provider without opening either carousel. The ids are kept as text,
// and toInt gives 0 for empty or non-numeric text, which then goes to the lookup. A failed lookup
// leaves that frame as it was, with no warning, unlike showSource.
void GlobaleSettings::showCurrentChoices()
{
    // The frames open on what the desk works with now; the arrows step
    // through the others as ever.
    if (const auto source = m_settings.sourceById(m_state.userdef.txtDBid.toInt()))
        m_frameSelectSource->showRow(source->id, source->connected, source->tip,
                                     m_context.folder.imageFile(source->picture));
    if (const auto provider = m_settings.providerById(m_state.userdef.txtPPNum.toInt()))
        m_frameSelectProvider->showRow(provider->id, provider->connected, provider->tip,
                                       m_context.folder.imageFile(provider->picture));
}

void GlobaleSettings::createFrames()
{
    m_frameSelectSource = new CarouselFrame(kSourceNames, tr("Select Source "), this);
    WindowSize::atLeast(*m_frameSelectSource, Twips::size(kCarouselWidth, kCarouselHeight));
    m_frameSelectProvider = new CarouselFrame(kProviderNames, tr("Select Provider "), this);
    WindowSize::atLeast(*m_frameSelectProvider, Twips::size(kCarouselWidth, kCarouselHeight));

    m_frame1 = makeNamed<QGroupBox>(this, "Frame1", tr(" Global Settings  "));
    m_cmdClose = makeNamed<QPushButton>(m_frame1, "cmdClose", tr("Close"));
    WindowSize::atLeastWidth(*m_cmdClose, Twips::toPixels(kCloseWidth));
    // Close accepts rather than rejects, so it does not pass through the setup-closing in
    // reject(); it is hidden during every setup anyway.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    m_cmdWizardNext = makeNamed<QPushButton>(m_frame1, "cmdWizardNext", tr("  &Next  >>"));
    WindowSize::atLeastWidth(*m_cmdWizardNext, Twips::toPixels(kCloseWidth));
    m_cmdWizardNext->hide();
    connect(m_cmdWizardNext, &QPushButton::clicked, this, &GlobaleSettings::wizardNext);
    // The hint of a source setup stands where the language frame is; the
    // wizard moves it over the source carousel.
    m_labBrowse = makeNamed<QLabel>(this, "LabBrowse", tr("Please browse the source location ... "));
    m_labBrowse->setWordWrap(true);

    // The shown language frame goes into Frame1's row; its choice frame belongs to the window, so
    // the grid can lay it over both carousels.
    m_language = new LanguageChoice(m_context, m_state, m_settings, *m_frame1, *this);
    WindowSize::atLeastWidth(m_language->shownFrame(), Twips::toPixels(kLanguageFrameWidth));
    WindowSize::atLeastWidth(m_language->choiceFrame(), Twips::toPixels(kLanguageChoiceWidth));
    connect(m_language, &LanguageChoice::opened, this, &GlobaleSettings::languageChoiceOpened);
    connect(m_language, &LanguageChoice::closed, this, &GlobaleSettings::languageChoiceClosed);
    // The name the shop's shared payment record knows this desk by, where
    // the desks share a register on a server.
    auto* lblDesk = makeNamed<QLabel>(m_frame1, "lblDesk");
    lblDesk->setTextFormat(Qt::PlainText);
    lblDesk->setText(tr("This desk: %1").arg(m_context.settings.deskName()));
    lblDesk->setToolTip(tr("The name this desk goes by in the shop's payments, shared by every desk on the "
                           "register's server. Give it as desk= under [register] in vazpay.ini."));
    // The desk name only matters when a register server is set; with an empty server name the
    // label stays hidden.
    lblDesk->setVisible(!m_context.settings.registerServer().isEmpty());
    // The mail server the payment links go out through.
    auto* cmdMailSettings = makeNamed<QPushButton>(m_frame1, "cmdMailSettings", tr("E-&mail..."));
    cmdMailSettings->setToolTip(tr("The mail server that sends your customers their payment links"));
    cmdMailSettings->setVisible(!m_state.WizardLoaded);
    connect(cmdMailSettings, &QPushButton::clicked, this, [this] {
        // Modal and on the stack: exec returns when the mail dialog closes, and the dialog is
        // destroyed at the end of the lambda.
        MailSettings mail(m_context, m_state, this);
        mail.exec();
    });
    // Next stands left of Close.
    auto* global = new QHBoxLayout(m_frame1);
    // The language frame and the browse hint take turns in this place, each with stretch 1, so the
    // buttons stay pressed to the right.
    global->addWidget(&m_language->shownFrame(), 1);
    global->addWidget(m_labBrowse, 1);
    global->addStretch();
    global->addWidget(lblDesk, 0, Qt::AlignVCenter);
    global->addWidget(cmdMailSettings, 0, Qt::AlignVCenter);
    global->addWidget(m_cmdWizardNext, 0, Qt::AlignVCenter);
    global->addWidget(m_cmdClose, 0, Qt::AlignVCenter);

    m_browser = new FolderBrowser(m_context.prompt, this);
    WindowSize::atLeastWidth(*m_browser, Twips::toPixels(kBrowseWidth));
    m_sourceSetup =
        new SourceSetup(m_context, m_state, m_settings, *m_browser, m_frameSelectSource->tick(), *this);
    connect(m_sourceSetup, &SourceSetup::finished, this, &GlobaleSettings::endSourceSetup);
    // Forwarded as this window's own sourceFolderSaved signal.
    connect(m_sourceSetup, &SourceSetup::folderSaved, this, &GlobaleSettings::sourceFolderSaved);

    m_merchant = new MerchantFrame(m_context, m_state, m_settings, m_frameSelectProvider->tick(), this);

    m_lblWizardStep = SetupWizard::makeStepLine(*this);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_lblWizardStep);
    m_grid = new QGridLayout;
    window->addLayout(m_grid, 1);
    m_grid->addWidget(m_frameSelectSource, kCarousels, kLeft);
    m_grid->addWidget(m_frameSelectProvider, kCarousels, kRight);
    // Frame1 spans both columns of the lower row until a source setup narrows it through
    // spanGlobalFrame.
    m_grid->addWidget(m_frame1, kGlobal, kLeft, 1, 2);
    m_grid->addWidget(m_merchant, kCarousels, kLeft);
    m_grid->addWidget(&m_language->choiceFrame(), kCarousels, kLeft, 1, 2, Qt::AlignCenter);
    m_grid->addWidget(m_browser, kCarousels, kRight, 2, 1);
    m_grid->setColumnStretch(kLeft, 1);
    m_grid->setColumnStretch(kRight, 1);
    // Only the carousel row stretches; the global row keeps the height it asks for.
    m_grid->setRowStretch(kCarousels, 1);
    // What lies over another part is drawn over it.
    for (QWidget* over : std::initializer_list<QWidget*>{m_merchant, &m_language->choiceFrame(), m_browser})
        over->raise();
    connect(m_merchant, &MerchantFrame::closed, this, &GlobaleSettings::endProviderSetup);
    connect(m_merchant, &MerchantFrame::saved, this, &GlobaleSettings::merchantStored);

    // Each arrow steps its own carousel; the step functions close the other one.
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
    // Checked in this order. The first setup whose frame and own Close are both visible is closed
    // through that button, running its usual close path, and the window stays open. A setup whose
    // Close is hidden, such as the wizard's language step, does not hold the window: Escape then
    // rejects it.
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

// Collects each row's id. A failed query is shown as a warning and gives an empty list, and the
// caller still opens the carousel with it.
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

// Only one carousel is open at a time, so stepping sources closes the provider one. The id list is
// read on the first step after a close, so rows added meanwhile are picked up. When next or
// previous gives no id, nothing is shown.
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
    // Stepping providers gives the provider frame the only visible Setup button.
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
    // The source setup is told which row is shown.
    m_sourceSetup->showSource(*source);
    m_frameSelectProvider->setupButton().hide();
    // Kept so that endSourceSetup can bring the button back as this row allows, after a setup has
    // hidden it.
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

// Hides everything that could change the shown source or end the window meanwhile: the arrows,
// Setup, Close and the provider carousel. The browse hint takes the language frame's place, and
// Frame1 narrows to the left column so the folder browser can take the right half. The setup runs
// until SourceSetup emits finished.
void GlobaleSettings::beginSourceSetup()
{
    m_language->shownFrame().hide();
    m_frameSelectSource->setupButton().hide();
    m_frameSelectSource->setArrowsVisible(false);
    m_cmdClose->hide();
    m_labBrowse->show();
    m_frameSelectProvider->setVisible(false);
    spanGlobalFrame(false);
    m_sourceSetup->begin();
}

// Undoes beginSourceSetup step for step. With restartCarousel the source carousel is closed, so
// the next arrow rereads the id list.
void GlobaleSettings::endSourceSetup(bool restartCarousel)
{
    m_language->shownFrame().show();
    m_labBrowse->hide();
    m_cmdClose->show();
    m_frameSelectSource->setupButton().setVisible(m_sourceOffersSetup);
    m_frameSelectSource->setArrowsVisible(true);
    m_frameSelectProvider->setVisible(true);
    spanGlobalFrame(true);
    if (restartCarousel)
        m_sources.close();
}

// QGridLayout has no call to change a widget's span in place, so Frame1 is removed and added back
// at the same cell with a span of 2 or 1.
void GlobaleSettings::spanGlobalFrame(bool bothColumns)
{
    // The folder browser takes the right half of the global frame's row.
    m_grid->removeWidget(m_frame1);
    m_grid->addWidget(m_frame1, kGlobal, kLeft, 1, bothColumns ? 2 : 1);
}

// Like beginSourceSetup, except that Frame1 keeps both columns and the hint stays hidden; the
// merchant frame covers only the source carousel's cell.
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

// For example, a Close without saving during the wizard's provider step keeps the source carousel,
// the language frame and Close hidden and the prompt shown. Outside the wizard all three come back
// and the hint hides.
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

// Both carousels are closed so that their next step rereads their lists. They are hidden, with
// Close, while the choice frame lies over them.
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

// The NotBegun check starts the wizard on the first show only; a later show of the same window
// leaves the step where it is.
void GlobaleSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_state.WizardLoaded && m_wizardStep == WizardStep::NotBegun)
        beginWizard();
}

// Step 2 of the wizard: the language choice opens with Save and Close hidden, so this window's
// Next is the only way on, and the step line above the grid says what to do.
void GlobaleSettings::beginWizard()
{
    m_wizardStep = WizardStep::Language;
    ++m_state.settingsPaintCount;
    m_language->open();
    m_language->setSaveAndCloseVisible(false);
    // The step says what it asks in the window, not in a message over it.
    m_lblWizardStep->setText(SetupWizard::stepText(2, tr("Please select primary Language.")));
    m_lblWizardStep->show();
}

// Refuses while no good language is picked, showing a message and focusing the list; a failed
// store also keeps the language step. Only a stored language turns the step to Provider. The
// merchant frame then gets a connection check that refuses providers with no accepted currency,
// and the browse label becomes the step's prompt at the top of the source carousel's cell.
void GlobaleSettings::wizardNext()
{
    if (m_language->pending()) {
        m_context.prompt.message(this, Message(staticMetaObject, QT_TR_NOOP("Please select Language.")),
                                 SetupWizard::title());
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
    // The prompt moves from the global frame to the top of the source carousel.
    m_frame1->layout()->removeWidget(m_labBrowse);
    m_grid->addWidget(m_labBrowse, kCarousels, kLeft, Qt::AlignTop);
    // Raised so it is drawn above the other widgets that share that cell.
    m_labBrowse->raise();
    m_labBrowse->setMinimumHeight(Twips::toPixels(kProviderPromptHeight));
    m_labBrowse->setText(tr("Please select and setup your primary Payment Provider."));
    m_lblWizardStep->setText(
        SetupWizard::stepText(3, tr("Step with the arrows to your payment provider, press Setup, enter your "
                                    "Merchant ID and save.")));
    m_labBrowse->show();
    m_frameSelectProvider->nextArrow().setFocus();
    m_cmdClose->hide();
}

// Acts only in the wizard's provider step, and only for a provider that is connected and accepts a
// currency. That provider becomes current in a copy of the user definitions. For example, on a
// first run with txtDBid empty, the own register becomes the source if its row exists and has a
// path; otherwise txtDBid stays empty. Only a successful SaveUserdef clears the wizard flag, emits
// wizardFinished and accepts; a failed save leaves the wizard where it was.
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
        // An unconnected provider is only reported as information; the currency check after it
        // gives its own warning.
        m_context.prompt.information(
            this,
            Message(staticMetaObject,
                    QT_TR_NOOP("Please add a Payment Provider to Payment Processor to finish the setup.")),
            SetupWizard::title());
        return false;
    }
    return acceptsACurrency(provider);
}

// A failed query counts as an empty list: either way the provider is refused with a warning that
// names it.
bool GlobaleSettings::acceptsACurrency(const ProviderRow& provider)
{
    const auto currencies = m_settings.currencyNamesAcceptedBy(provider.pid);
    if (!currencies || currencies->isEmpty()) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject,
                    QT_TR_NOOP("%1 accepts no currency yet. Please select and setup another "
                               "Payment Provider."))
                .arg(provider.name),
            SetupWizard::title());
        return false;
    }
    return true;
}
