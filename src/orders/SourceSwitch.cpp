/*
 * Puts a "Change Source" button and a hidden list of sources on an operate window. Pressing the
 * button fills the list with the sorted names of the connected sources from the settings database
 * and shows it. Choosing an entry looks the source up by name and sends picked with the number of
 * entries that were listed, then closed. A failed lookup tells the merchant and leaves the list
 * open.
 */
#include "orders/SourceSwitch.h"

#include "core/AppContext.h"
#include "data/SettingsDatabase.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QPushButton>

SourceSwitch::SourceSwitch(const AppContext& context, QWidget& window)
    : QObject(&window)
    , m_context(context)
    , m_window(window)
    , m_cmdChangeSource(makeNamed<QPushButton>(&window, "cmdChangeSource", tr("Change &Source")))
    , m_comboDB(makeNamed<QComboBox>(&window, "ComboDB"))
{
    m_comboDB->setPlaceholderText(tr("Select Database"));
    m_comboDB->hide();
    connect(m_cmdChangeSource, &QPushButton::clicked, this, &SourceSwitch::open);
    connect(m_comboDB, &QComboBox::activated, this, &SourceSwitch::choose);
}

void SourceSwitch::open()
{
    // Emptied first, so pressing the button again does not list the names twice.
    m_comboDB->clear();
    const auto settings = m_context.openSettings();
    const auto names =
        settings ? settings->connectedSourceNames() : DbResult<QStringList>::failureOf(settings);
    // When the settings or the names cannot be read, the list is still shown, empty and with no
    // message.
    if (names) {
        QStringList sorted = *names;
        sortAlphabetically(sorted);
        m_comboDB->addItems(sorted);
    }
    emit opened();
    // No entry is chosen, so the placeholder shows and any choice is a real activation.
    m_comboDB->setCurrentIndex(-1);
    m_comboDB->setPlaceholderText(tr("Select Database "));
    m_comboDB->show();
    // The list replaces the button that had the focus: it takes it, so that
    // the keyboard goes on where the merchant is.
    m_comboDB->setFocus(Qt::OtherFocusReason);
}

void SourceSwitch::choose(int index)
{
    const auto settings = m_context.openSettings();
    const auto row = settings ? settings->sourceByName(m_comboDB->itemText(index))
                              : DbResult<SourceRow>::failureOf(settings);
    if (!row) {
        m_context.prompt.failure(
            &m_window, row.error() + Message(staticMetaObject, QT_TR_NOOP(". Please select Database.")));
        return;
    }
    // Counted before the list is cleared, because picked reports it.
    const int listed = m_comboDB->count();
    m_comboDB->hide();
    m_comboDB->clear();
    // picked is sent only when sourceNumbered finds a source for the row's id, but closed is sent
    // either way.
    if (const auto source = sourceNumbered(row->id))
        emit picked(*source, listed);
    emit closed();
}
