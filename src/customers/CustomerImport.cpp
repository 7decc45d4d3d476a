/*
 * Copies customers from a connected source program into the own register, using the window's boxes
 * and callbacks handed over in Form. begin lists the connected sources from the settings database,
 * sorted. openSource resolves the chosen source's number and folder, then fills the customer list.
 * pickCustomer reads one customer into the boxes, and save stores it through the form's store
 * callback. offerNext then resets for the next customer. The chosen source, folder, key and
 * m_storedOne are kept between these calls.
 */
#include "customers/CustomerImport.h"

#include "core/AppContext.h"
#include "customers/CustomerListModel.h"
#include "data/OwnRegister.h"
#include "data/SettingsDatabase.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kSelectCustomer = QT_TRANSLATE_NOOP("CustomerImport", "Select Customer");
const char* const kSelectFromList =
    QT_TRANSLATE_NOOP("CustomerImport", " Please select 'Customer Name' from the list. ");
// The index of the email box in form.details, the seventh box in the window's order.
constexpr int kEmailBox = 6;

} // namespace

CustomerImport::CustomerImport(const AppContext& context, Form form, QWidget& parent)
    : QObject(&parent)
    , m_context(context)
    , m_form(std::move(form))
    , m_window(*parent.window())
    , m_comboDB(makeNamed<QComboBox>(&parent, "ComboDB"))
    , m_comboReadDB(makeCustomerList(&parent, "ComboReadDB"))
    , m_cmdSaveImport(makeNamed<QPushButton>(&parent, "cmdSaveImport", tr("Save")))
    , m_txtTempDBpath(makeDisplayBox(&parent, "txtTempDBpath", Weight::Normal))
{
    m_comboDB->hide();
    m_comboReadDB->hide();
    m_cmdSaveImport->hide();
    m_txtTempDBpath->hide();
    connect(m_comboDB, &QComboBox::activated, this, &CustomerImport::openSource);
    connect(m_comboReadDB, &QComboBox::activated, this, &CustomerImport::pickCustomer);
    connect(m_cmdSaveImport, &QPushButton::clicked, this, &CustomerImport::save);
}

void CustomerImport::begin()
{
    m_comboDB->clear();
    // Name and boxes are cleared so nothing of an earlier customer can be stored from this import.
    m_form.name.clear();
    for (QLineEdit* box : std::as_const(m_form.details))
        box->clear();
    const auto settings = m_context.openSettings();
    const auto names = settings ? settings->connectedSourceNamesBesidesOwnRegister()
                                : DbResult<QStringList>::failureOf(settings);
    if (!names) {
        m_context.prompt.warning(
            &m_window, names.error() + Message(staticMetaObject, QT_TR_NOOP(". Please select Database.")));
        return;
    }
    QStringList sorted = *names;
    sortAlphabetically(sorted);
    m_comboDB->addItems(sorted);
    // With no item selected, the placeholder asks for a database, and the first choice fires
    // activated.
    m_comboDB->setCurrentIndex(-1);
    m_comboDB->setPlaceholderText(tr("Select Database"));
    m_comboDB->show();
    m_form.sourceName.hide();
    m_form.saveCustomer.hide();
}

void CustomerImport::openSource(int index)
{
    const auto settings = m_context.openSettings();
    const auto row = settings ? settings->sourceByName(m_comboDB->itemText(index))
                              : DbResult<SourceRow>::failureOf(settings);
    const auto source = row ? sourceNumbered(row->id) : std::nullopt;
    // The import refuses when the row cannot be read, its path is null, or its id names no source.
    // The last two report an invalid use of null.
    if (!row || !row->path || !source) {
        m_context.prompt.failure(&m_window,
                                 (row ? SettingsDatabase::invalidUseOfNull() : row.error()) +
                                     Message(staticMetaObject, QT_TR_NOOP(". Please select Database.")));
        return;
    }
    m_source = *source;
    // Reset for each newly opened source, so its boxes start writable.
    m_storedOne = false;
    m_folder = *row->path;
    m_form.sourceNumber.setText(QString::number(numberOf(m_source)));
    m_txtTempDBpath->setText(m_folder);
    m_form.showSourceName(m_comboDB->itemText(index));
    m_comboDB->hide();
    m_comboDB->clear();
    m_form.sourceName.show();
    // If filling fails, the customer list and the import's save button stay hidden; the fill
    // callback has already warned the merchant.
    if (!m_form.fillList(*m_comboReadDB, m_source, m_folder))
        return;
    showPromptText(*m_comboReadDB, tr(kSelectCustomer));
    m_comboReadDB->show();
    m_comboReadDB->setFocus();
    // The name is taken from the list, not typed, so its box is hidden.
    m_form.name.hide();
    m_form.importButton.hide();
    m_cmdSaveImport->show();
}

void CustomerImport::pickCustomer(int index)
{
    // The name is set only after a successful read, so save refuses while the name is empty.
    m_key = m_comboReadDB->itemData(index);
    m_form.name.clear();
    // What the boxes show is what a save stores: nothing after a failed read.
    if (m_form.readInto(m_source, m_folder, m_key))
        m_form.name.setText(m_comboReadDB->itemText(index));
}

void CustomerImport::save()
{
    if (m_form.name.text().isEmpty()) {
        m_context.prompt.message(&m_window, Message("CustomerImport", kSelectFromList));
        m_comboReadDB->setFocus();
        return;
    }
    QLineEdit* email = m_form.details.at(kEmailBox);
    if (email->text().isEmpty()) {
        m_context.prompt.message(&m_window, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Email' ")));
        // After a stored import the boxes are read-only, so the focus is not sent into one.
        if (!email->isReadOnly())
            email->setFocus();
        return;
    }
    m_form.name.setText(OwnRegister::storedText(m_form.name.text()));
    QLineEdit* company = m_form.details.first();
    company->setText(OwnRegister::storedText(company->text()));
    const Storing storing = m_form.store(m_form.name.text());
    // After a failed write the customer stays in the boxes, to be saved again.
    if (storing == Storing::Failed)
        return;
    // Declined also moves on: the list is refilled and the boxes cleared, but "Done" is shown only
    // after an actual store.
    if (storing == Storing::Stored)
        m_storedOne = true;
    offerNext();
    if (storing == Storing::Stored)
        m_context.prompt.message(&m_window, Message(staticMetaObject, QT_TR_NOOP("Done. ")));
}

void CustomerImport::offerNext()
{
    for (QLineEdit* box : std::as_const(m_form.details))
        box->setReadOnly(m_storedOne);
    m_form.name.hide();
    m_form.name.clear();
    m_form.saveCustomer.hide();
    m_form.sourceName.show();
    m_form.importButton.hide();
    m_form.fillList(*m_comboReadDB, m_source, m_folder);
    showPromptText(*m_comboReadDB, tr("Select next Record to Import"));
    m_comboReadDB->show();
    m_comboReadDB->setFocus();
    for (QLineEdit* box : std::as_const(m_form.details))
        box->clear();
    // The key is cleared with the boxes, so nothing of the last customer remains.
    m_key = {};
}
