/*
 * Runs the three "current selection" rows of a window: data source, payment provider and primary
 * currency. Each row has a caption, a read-only value, a Change button, and a list with Save and
 * Close laid over them; Change fills and opens the list from the settings database, picking an
 * entry resolves it into the shared pending choice, Save copies the pending choice into the user
 * definitions and stores them through SaveUserdef, and Close hides the list again. SharedState
 * carries the saved and pending values and the SelectionOpen flag across these steps. Saving a
 * provider goes straight on to opening the currency row, since the currencies offered depend on
 * the saved provider.
 */
#include "app/CurrentSelection.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "data/SettingsDatabase.h"
#include "settings/SaveUserdef.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The catalogue's currency names, in the windows' language.
const char* const kCurrencyNames[] = {
    QT_TRANSLATE_NOOP("CurrencyName", "Norwegian Krone"), QT_TRANSLATE_NOOP("CurrencyName", "Swedish Krona"),
    QT_TRANSLATE_NOOP("CurrencyName", "Danish Krone"),    QT_TRANSLATE_NOOP("CurrencyName", "Euro"),
    QT_TRANSLATE_NOOP("CurrencyName", "US Dollar"),       QT_TRANSLATE_NOOP("CurrencyName", "Pound Sterling"),
    QT_TRANSLATE_NOOP("CurrencyName", "Swiss Franc"),     QT_TRANSLATE_NOOP("CurrencyName", "Japanese Yen"),
    QT_TRANSLATE_NOOP("CurrencyName", "Icelandic Króna")};

// A name the merchant added to the catalogue is shown as stored.
QString shownCurrencyName(const QString& stored)
{
    // Compares with the untranslated English name, as stored in the catalogue, then translates it;
    // names not in the table fall through unchanged.
    for (const char* name : kCurrencyNames) {
        if (stored == QString::fromUtf8(name))
            return QCoreApplication::translate("CurrencyName", name);
    }
    return stored;
}

// Least widths of a row's parts, in twips.
constexpr int kListWidth = 2640;
constexpr int kRowButtonWidth = 660;

// Texts of one row; the six object names are used by index in createRow, in the order given beside
// them.
struct RowText {
    const char* names[6]; // caption, value, change, list, save, close
    const char* caption;
    const char* changeCaption;
    const char* changeName; // what a screen reader says for Change
    const char* placeholder;
    const char* finalizeWarning;
    // Appended to a failure's description, so it begins with ". " to end the description's
    // sentence.
    const char* failureTail;
};

// Indexed by the Row value cast to int, so the order here must match Row: Source, Provider,
// Currency.
constexpr RowText kRowTexts[] = {
    {{"Label1", "txtDataBase", "cmdChngData", "ComboDB", "cmdSaveData", "cmdCloseData"},
     QT_TRANSLATE_NOOP("CurrentSelection", "Current Data Source"),
     QT_TRANSLATE_NOOP("CurrentSelection", "C&hange"),
     QT_TRANSLATE_NOOP("CurrentSelection", "Change the data source"),
     QT_TRANSLATE_NOOP("CurrentSelection", "Select Database"),
     QT_TRANSLATE_NOOP("CurrentSelection",
                       "Please finalize Source selection before going to the next step.  "),
     QT_TRANSLATE_NOOP("CurrentSelection", ". Please select Database.")},
    {
        {"Label2", "txtPP", "cmdChngPP", "ComboPP", "cmdSavePP", "cmdClosePP"},
        QT_TRANSLATE_NOOP("CurrentSelection", "Current Payment Provider"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Ch&ange"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Change the payment provider"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Select Payment Provider"),
        QT_TRANSLATE_NOOP("CurrentSelection",
                          "Please finalize Provider selection before going to the next step.  "),
        QT_TRANSLATE_NOOP("CurrentSelection", ". Please select Payment Provider."),
    },
    {
        {"Label3", "txtCurrISO", "cmdChngCur", "ComboCurr", "cmdSaveCur", "cmdCloseCur"},
        QT_TRANSLATE_NOOP("CurrentSelection", "Primary Currency"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Cha&nge"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Change the primary currency"),
        QT_TRANSLATE_NOOP("CurrentSelection", "Select Currency"),
        QT_TRANSLATE_NOOP("CurrentSelection",
                          "Please finalize Currency selection before going to the next step.  "),
        QT_TRANSLATE_NOOP("CurrentSelection", ". Please select Currency."),
    },
};

// No range check: row must be one of the three Row values.
const RowText& textsOf(CurrentSelection::Row row)
{
    return kRowTexts[static_cast<int>(row)];
}

} // namespace

// Parented to the window, so it is deleted with it; m_rows is built in the Row order, which
// widgets(row) relies on when indexing.
CurrentSelection::CurrentSelection(const AppContext& context, SharedState& state, QWidget& window,
                                   std::function<bool()> mayProceed)
    : QObject(&window)
    , m_context(context)
    , m_state(state)
    , m_window(window)
    , m_mayProceed(std::move(mayProceed))
    , m_rows{createRow(Row::Source, window), createRow(Row::Provider, window),
             createRow(Row::Currency, window)}
{
    // Column 0, holding the value and the list, takes all extra width.
    m_layout = new QGridLayout;
    m_layout->setColumnStretch(0, 1);
    for (const RowWidgets& row : m_rows) {
        // Each row takes two grid rows: Source 0 and 1, Provider 2 and 3, Currency 4 and 5; the
        // caption spans all three columns above.
        const int top = 2 * static_cast<int>(row.row);
        m_layout->addWidget(row.caption, top, 0, 1, 3, Qt::AlignBottom);
        // The list lies over the value, Change over Save and Close.
        m_layout->addWidget(row.value, top + 1, 0);
        m_layout->addWidget(row.list, top + 1, 0);
        m_layout->addWidget(row.change, top + 1, 1, 1, 2);
        m_layout->addWidget(row.save, top + 1, 1);
        m_layout->addWidget(row.close, top + 1, 2);
    }
    for (RowWidgets& row : m_rows) {
        // Each lambda holds a reference to the row's element in m_rows, not a copy, so the
        // handlers see later changes to it.
        connect(row.change, &QPushButton::clicked, this, [this, &row] { change(row.row); });
        connect(row.list, &QComboBox::activated, this, [this, &row] { pick(row); });
        connect(row.save, &QPushButton::clicked, this, [this, &row] { save(row); });
        connect(row.close, &QPushButton::clicked, this, [this, &row] { close(row); });
    }
}

CurrentSelection::RowWidgets CurrentSelection::createRow(Row row, QWidget& window)
{
    const RowText& texts = textsOf(row);
    RowWidgets widgets{row};

    // The caption's mnemonic moves focus to the value box through setBuddy below.
    widgets.caption = makeNamed<QLabel>(&window, texts.names[0], tr(texts.caption));

    widgets.value = makeDisplayBox(&window, texts.names[1], Weight::Bold);
    widgets.caption->setBuddy(widgets.value);
    // Frameless, on the window's own background.
    widgets.value->setFrame(false);
    // The Base colour is set to the Window colour, so the value box does not stand out from the
    // window.
    QPalette onWindow = widgets.value->palette();
    onWindow.setColor(QPalette::Base, onWindow.color(QPalette::Window));
    widgets.value->setPalette(onWindow);
    WindowSize::atLeastWidth(*widgets.value, Twips::toPixels(kListWidth));

    widgets.change = makeNamed<QPushButton>(&window, texts.names[2], tr(texts.changeCaption));
    widgets.change->setAccessibleName(tr(texts.changeName));

    widgets.list = makeNamed<QComboBox>(&window, texts.names[3]);
    widgets.list->setPlaceholderText(tr(texts.placeholder));
    WindowSize::atLeastWidth(*widgets.list, Twips::toPixels(kListWidth));
    // The list, Save and Close start hidden; change() shows them over the value and the Change
    // button.
    widgets.list->hide();

    widgets.save = makeNamed<QPushButton>(&window, texts.names[4], tr("Sa&ve"));
    WindowSize::atLeastWidth(*widgets.save, Twips::toPixels(kRowButtonWidth));
    widgets.save->hide();

    widgets.close = makeNamed<QPushButton>(&window, texts.names[5], tr("Clos&e"));
    WindowSize::atLeastWidth(*widgets.close, Twips::toPixels(kRowButtonWidth));
    widgets.close->hide();
    return widgets;
}

CurrentSelection::RowWidgets& CurrentSelection::widgets(Row row)
{
    return m_rows[static_cast<int>(row)];
}

QPushButton& CurrentSelection::changeButton(Row row)
{
    return *widgets(row).change;
}

void CurrentSelection::showCurrentValues()
{
    widgets(Row::Source).value->setText(m_state.userdef.txtDataBase);
    widgets(Row::Provider).value->setText(m_state.userdef.txtPP);
    // The currency row shows the ISO code, not the currency's name.
    widgets(Row::Currency).value->setText(m_state.userdef.txtCurrISO);
}

// Gives the warning of the first row whose list is open, and an empty string when no list is open.
QString CurrentSelection::finalizeWarning() const
{
    for (const RowWidgets& row : m_rows) {
        if (!row.list->isHidden())
            return tr(textsOf(row.row).finalizeWarning);
    }
    return {};
}

void CurrentSelection::reportFailure(const RowWidgets& row, const QString& description)
{
    m_context.prompt.failure(&m_window,
                             description + Message(staticMetaObject, textsOf(row.row).failureTail));
}

// Stops at once when mayProceed says no; the same check also gates the automatic currency step
// after a provider is saved.
void CurrentSelection::change(Row which)
{
    if (!m_mayProceed())
        return;
    RowWidgets& row = widgets(which);
    const auto settings = m_context.openSettings();
    if (!settings) {
        reportFailure(row, settings.error());
        return;
    }
    DbResult<QStringList> entries = [&] {
        switch (which) {
        case Row::Source:
            return settings->connectedSourceNames();
        case Row::Provider:
            return settings->connectedProviderNames();
        case Row::Currency:
            // Currencies are those accepted by the saved provider (userdef.txtPPid), not by a
            // pending one.
            return settings->currencyNamesAcceptedBy(m_state.userdef.txtPPid);
        }
        return DbResult<QStringList>(QStringList());
    }();
    if (!entries) {
        reportFailure(row, entries.error());
        return;
    }
    row.list->clear();
    if (which == Row::Currency) {
        // Shown in the windows' language, kept by the name the catalogue stores.
        QList<std::pair<QString, QString>> named;
        // Each entry keeps the stored name as item data and shows the translated name; sorting by
        // the shown name keeps the list alphabetical in the windows' language.
        for (const QString& stored : std::as_const(*entries))
            named.append({shownCurrencyName(stored), stored});
        const QCollator order = alphabeticalOrder();
        std::sort(named.begin(), named.end(),
                  [&order](const auto& a, const auto& b) { return order.compare(a.first, b.first) < 0; });
        for (const auto& [shown, stored] : named)
            row.list->addItem(shown, stored);
    } else {
        sortAlphabetically(*entries);
        row.list->addItems(*entries);
    }
    // No entry is chosen, so the placeholder shows and the first activation is a real pick.
    row.list->setCurrentIndex(-1);
    row.list->show();
    // raise() puts the list above the value box that shares its grid cell.
    row.list->raise();
    row.change->hide();
    row.close->show();
    // Save stays hidden until pick() resolves an entry.
    m_state.SelectionOpen = true;
}

void CurrentSelection::pick(RowWidgets& row)
{
    const QVariant stored = row.list->currentData();
    // Currency items carry the stored name as data; the other rows have no data, so their shown
    // text is the name to look up.
    const QString text = stored.isValid() ? stored.toString() : row.list->currentText();
    const auto settings = m_context.openSettings();
    if (!settings) {
        reportFailure(row, settings.error());
        return;
    }
    // Only the pending choice is written here; the user definitions change only on Save.
    PendingChoice& pending = m_state.pending;
    QString failure;
    switch (row.row) {
    case Row::Source:
        if (const auto source = settings->sourceByName(text); !source)
            failure = source.error();
        else if (!source->path)
            failure = SettingsDatabase::invalidUseOfNull();
        else {
            pending.txtTempDBid = QString::number(source->id);
            pending.txtTempDBpath = *source->path;
        }
        break;
    case Row::Provider:
        if (const auto provider = settings->providerByName(text); !provider)
            failure = provider.error();
        else {
            pending.txtTempPPNum = QString::number(provider->id);
            pending.txtTempPPid = provider->pid;
        }
        break;
    case Row::Currency:
        if (const auto currency = settings->currencyByLongName(text); !currency)
            failure = currency.error();
        else {
            pending.txtTempCurrID = QString::number(currency->id);
            pending.txtTempCurrISO = currency->iso;
            pending.txtTempCurrSymb = currency->symbol;
        }
        break;
    }
    if (!failure.isEmpty()) {
        // Hiding Save after a failure keeps an earlier pending choice from being saved for this
        // pick.
        row.save->hide();
        reportFailure(row, failure);
        return;
    }
    row.save->show();
}

void CurrentSelection::save(RowWidgets& row)
{
    const PendingChoice& pending = m_state.pending;
    // Changes go to a copy; if SaveUserdef fails, the shared definitions stay as they were and the
    // list stays open.
    UserDefinitions updated = m_state.userdef;
    switch (row.row) {
    case Row::Source:
        // Source and provider store the list's shown text as their display name; the currency row
        // has no such name and shows its ISO code.
        updated.txtDataBase = row.list->currentText();
        updated.txtDBid = pending.txtTempDBid;
        updated.txtDBpath = pending.txtTempDBpath;
        break;
    case Row::Provider:
        updated.txtPPNum = pending.txtTempPPNum;
        updated.txtPPid = pending.txtTempPPid;
        updated.txtPP = row.list->currentText();
        break;
    case Row::Currency:
        updated.txtCurrID = pending.txtTempCurrID;
        updated.txtCurrISO = pending.txtTempCurrISO;
        updated.txtCurrSymb = pending.txtTempCurrSymb;
        break;
    }
    if (!SaveUserdef(m_context, m_state, updated, &m_window))
        return;
    close(row);
    showCurrentValues();

    if (row.row == Row::Provider) {
        m_context.prompt.information(
            &m_window,
            Message(staticMetaObject,
                    QT_TR_NOOP("In order to change Payment Provider you may select a Currency   ")) +
                kLineBreak + Message(staticMetaObject, QT_TR_NOOP("available with its service.  ")));
        // The currency list is reopened at once because the saved provider now decides which
        // currencies it offers.
        change(Row::Currency);
    }
}

void CurrentSelection::close(RowWidgets& row)
{
    row.list->hide();
    row.change->show();
    row.close->hide();
    row.save->hide();
    // SelectionOpen is one flag for all rows, so closing any row clears it.
    m_state.SelectionOpen = false;
    row.list->clear();
    // Clearing and resetting the index leaves the list empty until the next change() fills it
    // again.
    row.list->setCurrentIndex(-1);
    emit closed(row.row);
}
