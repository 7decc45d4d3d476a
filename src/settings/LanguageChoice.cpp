/*
 * Runs the default-language part of the settings window. It has a shown frame with the stored
 * language and Change, and a choice frame, laid over the window, that lists the database's
 * language names. Change opens the choice. Each entry the user picks is checked by usableLanguage
 * for its database row plus flag.gif and lang.txt in its folder, then shown with its flag and
 * charset. store copies the four values of the last good pick into the user definitions through
 * SaveUserdef. Storing or closing hides the choice and emits closed. During the wizard a good pick
 * only clears pending, and the owner calls store.
 */
#include "settings/LanguageChoice.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "settings/SaveUserdef.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// Marked for translation here and translated by tr at each use, so the prompt follows the current
// language.
const char* const kListPrompt = QT_TRANSLATE_NOOP("LanguageChoice", "Select a Language");

// Builds the message in the LanguageChoice context, with the path in the platform's own
// separators.
QString fileNotFound(const QString& path)
{
    return QCoreApplication::translate("LanguageChoice", "File not found: ") + QDir::toNativeSeparators(path);
}

} // namespace

// Parented to the window, which owns it. The charset box, the flag and the shown name start from
// the stored language.
LanguageChoice::LanguageChoice(const AppContext& context, SharedState& state,
                               const SettingsDatabase& settings, QWidget& shownFrameParent, QWidget& window)
    : QObject(&window)
    , m_context(context)
    , m_state(state)
    , m_settings(settings)
{
    createShownFrame(shownFrameParent);
    createChoiceFrame(window);

    m_txtIsoCharset->setText(m_state.userdef.txtTempIsoCharset);
    m_picFlag->setPixmap(
        QPixmap(m_context.folder.languageFile(m_state.userdef.txtTempLangName, QStringLiteral("flag.gif"))));
    showStoredLanguage();
}

void LanguageChoice::createShownFrame(QWidget& parent)
{
    m_frameLang = makeNamed<QGroupBox>(&parent, "FrameLang", tr("Default Language"));
    m_txtDefLang = makeDisplayBox(m_frameLang, "txtDefLang", Weight::Bold);
    m_cmdChngLang = makeNamed<QPushButton>(m_frameLang, "cmdChngLang", tr("Change"));
    auto* layout = new QHBoxLayout(m_frameLang);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->addWidget(m_txtDefLang, 1);
    layout->addWidget(m_cmdChngLang);
    connect(m_cmdChngLang, &QPushButton::clicked, this, &LanguageChoice::open);
}

void LanguageChoice::createChoiceFrame(QWidget& window)
{
    m_frameLangSelect = makeNamed<QGroupBox>(&window, "FrameLangSelect", tr("Available  Languages"));
    // A filled background lets the frame hide the carousels it is laid over.
    m_frameLangSelect->setAutoFillBackground(true);
    m_comboLang = makeNamed<QComboBox>(m_frameLangSelect, "ComboLang");
    showPromptText(*m_comboLang, tr(kListPrompt));
    m_picFlag = makeNamed<QLabel>(m_frameLangSelect, "picFlag");
    m_picFlag->setMinimumSize(32, 22);
    auto* charsetLabel = makeNamed<QLabel>(m_frameLangSelect, "Label4", tr("HTML charset"));
    m_txtIsoCharset = makeDisplayBox(m_frameLangSelect, "txtIsoCharset", Weight::Bold);
    const QString charsetMeaning = tr("The character set the payment page is written in, so that the "
                                      "customer's browser shows every letter of the language.");
    charsetLabel->setToolTip(charsetMeaning);
    m_txtIsoCharset->setToolTip(charsetMeaning);
    m_txtIsoCharset->setAccessibleDescription(charsetMeaning);
    // txtLang and txtISOname hold the code and ISO name of the last good pick out of sight; both
    // start as no.
    m_txtLang = makeDisplayBox(m_frameLangSelect, "txtLang", Weight::Normal);
    m_txtLang->setText(QStringLiteral("no"));
    m_txtLang->hide();
    m_txtISOname = makeDisplayBox(m_frameLangSelect, "txtISOname", Weight::Normal);
    m_txtISOname->setText(QStringLiteral("no"));
    m_txtISOname->hide();
    m_cmdSaveLang = makeNamed<QPushButton>(m_frameLangSelect, "cmdSaveLang", tr("Save"));
    m_cmdSaveLang->hide();
    m_cmdCloseLang = makeNamed<QPushButton>(m_frameLangSelect, "cmdCloseLang", tr("Close"));

    auto* layout = new QGridLayout(m_frameLangSelect);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_comboLang, 0, 0, 1, 2);
    layout->addWidget(m_picFlag, 0, 2);
    layout->addWidget(charsetLabel, 1, 0);
    layout->addWidget(m_txtIsoCharset, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSaveLang);
    buttons->addWidget(m_cmdCloseLang);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    m_frameLangSelect->hide();

    // activated fires only on the user's choice, not on the clear and prompt calls in open and
    // leaveChoice.
    connect(m_comboLang, &QComboBox::activated, this,
            [this](int index) { pick(m_comboLang->itemText(index)); });
    connect(m_cmdSaveLang, &QPushButton::clicked, this, &LanguageChoice::store);
    connect(m_cmdCloseLang, &QPushButton::clicked, this, &LanguageChoice::close);
}

QString LanguageChoice::shownName(const QString& code, const QString& name)
{
    return QStringLiteral("( ") + code + QStringLiteral(" ) ") + name;
}

void LanguageChoice::showStoredLanguage()
{
    m_txtDefLang->setText(shownName(m_state.userdef.txtTempLang, m_state.userdef.txtTempLangName));
}

// opened is emitted before anything shows, so the owner closes its carousels first. Each opening
// forgets the last pick, so store fails until a new good one. The names are relisted, sorted
// without regard to case; a failed query leaves the list empty after a warning. The shown frame
// holds a dashed placeholder until store or close puts a name back.
void LanguageChoice::open()
{
    emit opened();
    m_frameLangSelect->show();
    m_frameLangSelect->raise();
    m_cmdChngLang->hide();
    m_picked.reset();
    m_comboLang->clear();
    if (const auto names = m_settings.languageNames(); names) {
        QStringList sorted = *names;
        sorted.sort(Qt::CaseInsensitive);
        m_comboLang->addItems(sorted);
    } else {
        m_context.prompt.warning(m_frameLangSelect, names.error());
    }
    showPromptText(*m_comboLang, tr(kListPrompt));
    m_txtDefLang->setText(QStringLiteral("( -- ) -- -- -- -- -- "));
}

// Remembered for pick, which shows Save only when this allows it.
void LanguageChoice::setSaveAndCloseVisible(bool visible)
{
    m_saveAndCloseVisible = visible;
    m_cmdCloseLang->setVisible(visible);
    if (!visible)
        m_cmdSaveLang->hide();
}

void LanguageChoice::focusList()
{
    m_comboLang->setFocus();
}

// Fails with the database's own error when the name has no row. It also fails with a
// file-not-found message for the first of flag.gif and lang.txt that is missing from the
// language's folder.
DbResult<LanguageRow> LanguageChoice::usableLanguage(const QString& name) const
{
    auto language = m_settings.languageByName(name);
    if (!language)
        return language;
    // A language is usable with its flag and the texts its payment page posts.
    for (const QString& file : {QStringLiteral("flag.gif"), QStringLiteral("lang.txt")}) {
        const QString path = m_context.folder.languageFile(name, file);
        if (!QFileInfo(path).isFile())
            return DbResult<LanguageRow>::failure(fileNotFound(path));
    }
    return language;
}

void LanguageChoice::pick(const QString& name)
{
    const auto language = usableLanguage(name);
    if (language) {
        m_txtIsoCharset->setText(language->encoding);
        m_txtISOname->setText(language->iso);
        m_txtLang->setText(language->code);
    }
    // The flag is loaded by name whether or not the check passed; a missing file gives an empty
    // picture.
    m_picFlag->setPixmap(QPixmap(m_context.folder.languageFile(name, QStringLiteral("flag.gif"))));
    // A failed pick drops the earlier good one, so store cannot save a language that is no longer
    // shown, and it puts the wizard back to pending.
    if (!language) {
        m_picked.reset();
        m_cmdSaveLang->hide();
        m_pending = m_state.WizardLoaded;
        m_context.prompt.failure(m_frameLangSelect,
                                 language.error() +
                                     Message(staticMetaObject, QT_TR_NOOP(". Please select a Language.")));
        return;
    }
    m_picked = *language;
    m_txtDefLang->setText(shownName(language->code, language->name));
    // In the wizard a good pick only clears pending; the window's Next stores it.
    if (m_state.WizardLoaded) {
        m_pending = false;
        return;
    }
    m_cmdSaveLang->setVisible(m_saveAndCloseVisible);
}

// Writes the four values into a copy of the user definitions and saves that copy. When SaveUserdef
// fails, the choice stays open and this method sets nothing in m_state itself. On success the
// choice closes and the shown frame takes the picked name.
bool LanguageChoice::store()
{
    if (!m_picked)
        return false;
    UserDefinitions updated = m_state.userdef;
    updated.txtTempIsoCharset = m_picked->encoding;
    updated.txtTempLang = m_picked->code;
    updated.txtTempISOname = m_picked->iso;
    updated.txtTempLangName = m_picked->name;
    if (!SaveUserdef(m_context, m_state, updated, m_frameLangSelect))
        return false;
    leaveChoice();
    m_txtDefLang->setText(shownName(m_picked->code, m_picked->name));
    return true;
}

// Closes without saving, and the shown frame goes back to the stored language.
void LanguageChoice::close()
{
    leaveChoice();
    showStoredLanguage();
}

// Shared end of store and close: emits closed last, after the frame is hidden and the list reset
// to its prompt.
void LanguageChoice::leaveChoice()
{
    m_frameLangSelect->hide();
    m_cmdChngLang->show();
    m_cmdSaveLang->hide();
    m_comboLang->clear();
    showPromptText(*m_comboLang, tr(kListPrompt));
    emit closed();
}
