/*
 * Drives the setup of one source program's database folder through a folder browser and a
 * connected tick, both owned elsewhere. showSource loads the row and gives the browser the
 * database file name to look for; begin opens the browser at the stored path and enables the tick.
 * Save, Close and the merchant's tick clicks store changes through the settings database and
 * SourcePreparation, then re-read the row with showStoredSource. For the current source the folder
 * is kept in userdef.txt as well, and the database location is put back if that file cannot be
 * written. leave hides and resets the browser, disables the tick and emits finished.
 */
#include "settings/SourceSetup.h"
#include "sources/SourceProgram.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "settings/FolderBrowser.h"
#include "sources/SourcePreparation.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>

namespace {

// VAZ Pay works with these iMagic programs only; their folders carry the
// program's name.
bool isSupportedIMagicFolder(const QString& folder)
{
    // A case-sensitive match anywhere in the path, so a parent folder carrying one of the names
    // also passes.
    return folder.contains(QLatin1String("Tour Reservation")) ||
           folder.contains(QLatin1String("Hotel Reservation"));
}

} // namespace

SourceSetup::SourceSetup(const AppContext& context, SharedState& state, const SettingsDatabase& settings,
                         FolderBrowser& browser, QCheckBox& connectedTick, QWidget& window)
    : QObject(&window)
    , m_context(context)
    , m_state(state)
    , m_settings(settings)
    , m_browser(browser)
    , m_connectedTick(connectedTick)
    , m_window(window)
{
    m_browser.hide();
    // Finding the database file in a folder ticks the box; setChecked does not reach
    // connectedTickClicked.
    connect(&m_browser, &FolderBrowser::fileFoundIn, this, [this] { m_connectedTick.setChecked(true); });
    connect(&m_browser.saveButton(), &QPushButton::clicked, this, &SourceSetup::save);
    connect(&m_browser.closeButton(), &QPushButton::clicked, this, &SourceSetup::closeAsked);
    // Only the merchant's own clicks count: a tick set by the window is no
    // decision.
    connect(&m_connectedTick, &QCheckBox::clicked, this, &SourceSetup::connectedTickClicked);
}

void SourceSetup::showSource(const SourceRow& source)
{
    m_source = source;
    m_connectedTick.setChecked(source.connected);
    // The file name depends on source(), so m_source must be set first.
    m_browser.setFileName(SourceProgram::databaseFileName(this->source()));
}

void SourceSetup::begin()
{
    // Without a stored path the browser is opened at an empty path.
    m_browser.openAt(m_source.path.value_or(QString()));
    m_browser.show();
    m_browser.raise();
    m_connectedTick.setEnabled(true);
}

Source SourceSetup::source() const
{
    // The settings database numbers its sources; a number it should not hold
    // is set up as the own register, which needs no preparation.
    return sourceNumbered(m_source.id).value_or(Source::OwnRegister);
}

bool SourceSetup::isCurrentSource() const
{
    // Compared as decimal text with userdef's txtDBid, the source currently in use.
    return QString::number(m_source.id) == m_state.userdef.txtDBid;
}

bool SourceSetup::save()
{
    const QString folder = m_browser.chosenFolder();
    // Checked first, so an unsupported iMagic folder stores nothing.
    if (source() == Source::IMagic && !isSupportedIMagicFolder(folder)) {
        m_context.prompt.information(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("We're sorry,")) + kLineBreak +
                           Message(staticMetaObject,
                                   QT_TR_NOOP("VAZPay is Not ready for directly processing from this iMagic "
                                              "Software at the moment.")));
        return false;
    }
    // An unticked current source is refused; any other source is offered a connection, and a no
    // goes on with the tick off.
    if (!m_connectedTick.isChecked()) {
        if (isCurrentSource()) {
            m_context.prompt.warning(
                &m_window,
                Message(staticMetaObject, QT_TR_NOOP("You cannot disconnect an active Data Base")));
            return false;
        }
        if (m_context.prompt.confirm(
                &m_window, Message(staticMetaObject, QT_TR_NOOP("Would you like to connect this Data Base")) +
                               kLineBreak + Message(staticMetaObject, QT_TR_NOOP("to Payment Processor? "))))
            m_connectedTick.setChecked(true);
    }
    const auto stored = m_settings.sourceById(m_source.id);
    // The stored row, or the shown one if reading fails, is what gets restored should userdef.txt
    // fail.
    const SourceRow before = stored ? *stored : m_source;
    // The tick's state goes along; a failure is reported and save stops before userdef.txt is
    // touched.
    if (const auto located =
            SourcePreparation::locate(m_settings, source(), folder, m_connectedTick.isChecked(),
                                      m_context.settings.easyFakturaPassword());
        !located) {
        reportPreparationFailure(located.error());
        return false;
    }
    // The current source's place lives in userdef.txt too: both change, or neither.
    if (isCurrentSource()) {
        // The state takes the new path only after the file is written.
        UserDefinitions updated = m_state.userdef;
        updated.txtDBpath = QDir::toNativeSeparators(folder);
        if (const auto failure = UserdefFile::write(m_context.folder.userdefFile(), updated)) {
            const auto restored = m_settings.restoreSourceLocation(before);
            // An empty restore failure tells reportUserdefFailure that the database was put back.
            reportUserdefFailure(*failure, before, restored ? QString() : restored.error());
            showStoredSource();
            return false;
        }
        m_state.userdef = updated;
    }
    showStoredSource();
    // Only Easy Faktura and iMagic ask the carousel to restart.
    leave(source() == Source::EasyFaktura || source() == Source::IMagic);
    emit folderSaved();
    return true;
}

void SourceSetup::reportUserdefFailure(const QString& failure, const SourceRow& kept,
                                       const QString& restoreFailure)
{
    const Message saved = Message(staticMetaObject, QT_TR_NOOP("The settings could not be saved to %1 (%2)."))
                              .arg(QDir::toNativeSeparators(m_context.folder.userdefFile()), failure) +
                          kLineBreak;
    // When the database was put back, the message names the kept row's folder, or "(no folder)";
    // otherwise it asks the merchant to check that source in Settings.
    const Message message =
        restoreFailure.isEmpty()
            ? saved + Message(staticMetaObject, QT_TR_NOOP("Nothing was changed: %1 stays at %2."))
                          .arg(kept.name, kept.path ? *kept.path : tr("(no folder)"))
            : saved + Message(staticMetaObject,
                              QT_TR_NOOP("The settings database could not be put back either (%1); check "
                                         "%2 in Settings before you go on."))
                          .arg(restoreFailure, kept.name);
    m_context.prompt.warning(&m_window, message, tr("Save failed"));
}

void SourceSetup::closeAsked()
{
    // Asks only once a file was found; only a successful save ends here. A no, or a refused save,
    // drops the change and closes with no carousel restart.
    if (m_browser.fileFound() &&
        m_context.prompt.confirm(&m_window,
                                 Message(staticMetaObject, QT_TR_NOOP("Would you like to save changes? "))) &&
        save())
        return;
    showStoredSource();
    leave(false);
}

void SourceSetup::connectedTickClicked(bool ticked)
{
    // Unticking a connected source disconnects it, and ticking an unconnected one with no file
    // found reconnects it at its stored path. A tick with a found file is left for Save to store.
    if (!ticked && m_source.connected) {
        disconnect();
        return;
    }
    if (ticked && !m_source.connected && !m_browser.fileFound())
        connectAgain();
}

void SourceSetup::disconnect()
{
    if (isCurrentSource()) {
        m_context.prompt.warning(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("You cannot disconnect an active Data Base! ")));
        m_connectedTick.setChecked(true);
        return;
    }
    if (!m_context.prompt.confirm(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("Would you like to disconnect this Data Base")) +
                           kLineBreak + Message(staticMetaObject, QT_TR_NOOP("from Payment Processor? ")))) {
        m_connectedTick.setChecked(true);
        return;
    }
    // The row is re-read even after a failed write, so the tick shows what is stored; the browser
    // stays open.
    if (const auto stored = m_settings.setSourceConnected(m_source.id, false); !stored)
        m_context.prompt.warning(&m_window, stored.error());
    showStoredSource();
}

void SourceSetup::connectAgain()
{
    // Without a stored path the tick returns to its stored state.
    if (!m_source.path) {
        m_context.prompt.warning(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("Please browse first to source location.")));
        m_connectedTick.setChecked(m_source.connected);
        return;
    }
    const QString file = QDir::toNativeSeparators(SourceProgram::databaseFile(source(), *m_source.path));
    if (!m_context.prompt.confirm(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("Would you like to connect it again to:")) +
                           kLineBreak + file + QStringLiteral(" ?"))) {
        m_context.prompt.information(
            &m_window, Message(staticMetaObject, QT_TR_NOOP("Please browse to new source location.")));
        m_connectedTick.setChecked(m_source.connected);
        return;
    }
    // connect prepares the database and only then marks the source connected; the row is re-read
    // whether it succeeded or not.
    if (const auto connected = SourcePreparation::connect(m_settings, source(), *m_source.path,
                                                          m_context.settings.easyFakturaPassword());
        !connected)
        reportPreparationFailure(connected.error());
    showStoredSource();
}

void SourceSetup::reportPreparationFailure(const QString& error)
{
    m_context.prompt.warning(
        &m_window,
        Message(staticMetaObject, QT_TR_NOOP("The database of %1 could not be prepared for VAZ Pay:"))
                .arg(m_source.name) +
            kLineBreak + error + kLineBreak +
            Message(staticMetaObject,
                    QT_TR_NOOP("Nothing was stored. If %1 is running, close it and try again."))
                .arg(m_source.name));
}

void SourceSetup::showStoredSource()
{
    const auto source = m_settings.sourceById(m_source.id);
    if (!source) {
        m_context.prompt.warning(&m_window, source.error());
        // On a read failure the tick falls back to the last known connected state.
        m_connectedTick.setChecked(m_source.connected);
        return;
    }
    showSource(*source);
}

void SourceSetup::leave(bool restartCarousel)
{
    m_browser.hide();
    m_browser.reset();
    m_connectedTick.setEnabled(false);
    // finished tells the window whether the carousel should restart.
    emit finished(restartCarousel);
}
