/*
 * A customer dialog that browses the current source's customers and, for the own register, adds,
 * edits and removes them. load takes the source, its name and its folder from the shared userdef
 * state and fills the combo through fillList and openSource. Picking a customer reads its details
 * into the eight detail boxes and records it in m_picked. Add and Edit switch the window into
 * editing mode through GetEdit. save stores the boxes through storeChecked and returns through
 * backToBrowse. The import and the search frame get the boxes, and callbacks into these methods,
 * so they reuse the same reading and storing paths.
 */
#include "customers/CustomerDetails.h"
#include "sources/SourceProgram.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "customers/CustomerImport.h"
#include "customers/CustomerListModel.h"
#include "customers/CustomerSearchFrame.h"
#include "data/OwnRegister.h"
#include "data/SettingsDatabase.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kWidthTwips = 7755;
constexpr int kHeightTwips = 6300;

const char* const kSelectCustomer = QT_TRANSLATE_NOOP("CustomerDetails", "Select Customer");
const char* const kSelectFromList =
    QT_TRANSLATE_NOOP("CustomerDetails", " Please select 'Customer Name' from the list. ");

// Appends the given number of blanks to widen a prompt's text; for example, padded("Yes", 2) gives
// "Yes  ".
QString padded(const QString& text, int blanks)
{
    return text + QString(blanks, u' ');
}

} // namespace

CustomerDetails::CustomerDetails(const AppContext& context, SharedState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_state(state)
{
    setObjectName(QStringLiteral("CustomerDetails"));
    setWindowTitle(tr("Customer Details - Current Source: "));
    createControls();
    WindowSize::fit(*this, Twips::size(kWidthTwips, kHeightTwips), m_context.folder.windowSizesFile());
}

CustomerDetails::~CustomerDetails() = default;

void CustomerDetails::createControls()
{
    m_frame2 = makeNamed<QFrame>(this, "Frame2");
    m_txtDataBase = makeDisplayBox(m_frame2, "txtDataBase", Weight::Bold);
    m_txtDataBase->setAccessibleName(tr("Data source"));
    m_cmdAddCust = makeNamed<QPushButton>(m_frame2, "cmdAddCust", tr("&Add New"));
    m_cmdSearch = makeNamed<QPushButton>(m_frame2, "cmdSearch");
    m_cmdSearch->setAccessibleName(tr("Search for a customer"));
    m_cmdSearch->setIcon(QIcon(QStringLiteral(":/ui/search.png")));
    m_cmdSearch->setToolTip(tr("Search"));
    m_cmdImport = makeNamed<QPushButton>(m_frame2, "cmdImport", tr("Import"));
    // Hidden while browsing; only addNew shows it, so an import can start only from an empty new
    // customer.
    m_cmdImport->hide();
    m_cmdEditCust = makeNamed<QPushButton>(m_frame2, "cmdEditCust", tr("&Edit"));
    m_cmdRemoveCust = makeNamed<QPushButton>(m_frame2, "cmdRemoveCust", tr("&Remove"));
    m_cmdRemoveCust->setToolTip(tr("Remove"));

    m_comboCust = makeCustomerList(m_frame2, "ComboCust");
    // This name box shares grid cell 0,1 with the combo. It is shown only while adding or editing,
    // and the import also uses it for the name it stores.
    m_txtTempCust = makeTextBox(m_frame2, "txtTempCust");
    m_txtTempCust->setAccessibleName(tr("Customer Name"));
    m_txtTempCust->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(m_txtDataBase, 1);
    top->addWidget(m_cmdAddCust);
    top->addWidget(m_cmdSearch);
    top->addWidget(m_cmdImport);
    top->addWidget(m_cmdEditCust);
    top->addWidget(m_cmdRemoveCust);

    auto* fields = new QGridLayout;
    fields->addWidget(makeCaption(tr("Customer Name"), *m_comboCust, m_frame2), 0, 0);
    fields->addWidget(m_comboCust, 0, 1);
    fields->addWidget(m_txtTempCust, 0, 1);
    // In the order of the details; shown as a letter reads, the postcode
    // before the town ("7374 Røros").
    struct Box {
        const char* name;
        const char* label;
        int row;
    };
    // The array order is the index order of m_detailBoxes, which details() and showDetails rely
    // on: company 0, address 1, city 2, zip 3, phone 4, fax 5, email 6. The row numbers alone
    // place zip above city.
    const Box boxes[] = {{"txtCompany", QT_TR_NOOP("Company"), 1}, {"txtAddress", QT_TR_NOOP("Address"), 2},
                         {"txtCity", QT_TR_NOOP("City"), 4},       {"txtZip", QT_TR_NOOP("Zip"), 3},
                         {"txtPhone", QT_TR_NOOP("Phone"), 5},     {"txtFax", QT_TR_NOOP("Fax"), 6},
                         {"txtEmail", QT_TR_NOOP("Email"), 7}};
    // Each box is appended in array order. Country is appended after the loop, so it is index 7.
    for (const Box& entry : boxes) {
        auto* box = makeTextBox(m_frame2, entry.name);
        box->setReadOnly(true);
        fields->addWidget(makeCaption(tr(entry.label), *box, m_frame2), entry.row, 0);
        fields->addWidget(box, entry.row, 1);
        m_detailBoxes.append(box);
    }
    // The keyboard goes the way the eye does.
    QWidget::setTabOrder(m_detailBoxes.at(1), m_detailBoxes.at(3));
    // By index: address 1, then zip 3, city 2 and phone 4, matching rows 2, 3, 4 and 5.
    QWidget::setTabOrder(m_detailBoxes.at(3), m_detailBoxes.at(2));
    QWidget::setTabOrder(m_detailBoxes.at(2), m_detailBoxes.at(4));
    // Seven boxes plus the name row: the country frame goes to row 8, below email on row 7, and
    // spans both columns.
    const int row = int(std::size(boxes)) + 1;
    auto* frame1 = makeNamed<QGroupBox>(m_frame2, "Frame1", tr(" Country "));
    auto* country = makeTextBox(frame1, "txtCountry");
    country->setReadOnly(true);
    (new QHBoxLayout(frame1))->addWidget(country);
    m_detailBoxes.append(country);
    fields->addWidget(frame1, row, 0, 1, 2);

    auto* frameLayout = new QVBoxLayout(m_frame2);
    frameLayout->addLayout(top);
    frameLayout->addLayout(fields);

    // The search callback opens the source again for every search, using the current m_source and
    // m_sourceFolder. An open failure comes back as a DbResult failure that names the file.
    m_frame3 = new CustomerSearchFrame(
        m_context, {"Frame3", "CloseFr3", tr("WARNING")},
        [this](const QStringList& words) -> DbResult<QList<CustomerSearch::Hit>> {
            // The guard flag is true only for the EasyFaktura source value, so only that source's
            // open failure adds the extra line asking to close its program.
            const auto database = openSource(m_source, m_sourceFolder, m_source == Source::EasyFaktura);
            if (!database)
                return DbResult<QList<CustomerSearch::Hit>>::failure(
                    tr("%1 could not be opened").arg(databaseFile(m_source, m_sourceFolder)));
            return CustomerSearch::find(*database, CustomerSearch::columnsOfSource(m_source), words);
        },
        this);
    m_frame3->hide();

    m_cmdSaveCust = makeNamed<QPushButton>(this, "cmdSaveCust", tr("&Save"));
    m_cmdSaveCust->hide();
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));
    m_txtTempDBid = makeDisplayBox(this, "txtTempDBid", Weight::Normal);
    m_txtTempDBid->hide();
    // The import receives the window's name and detail boxes, the source display and buttons, and
    // callbacks. Lists are filled without the guard, reads use the Import reading, and storing
    // goes through storeChecked.
    m_import = new CustomerImport(m_context,
                                  {*m_txtTempCust, m_detailBoxes, *m_txtDataBase, *m_txtTempDBid,
                                   *m_cmdSaveCust, *m_cmdImport,
                                   [this](QComboBox& list, Source source, const QString& folder) {
                                       return fillList(list, source, folder, false);
                                   },
                                   [this](Source source, const QString& folder, const QVariant& key) {
                                       return readInto(source, folder, key, CustomerRecords::Reading::Import,
                                                       tr(" Please select Customer."));
                                   },
                                   [this](const QString& name) {
                                       const Storing storing = storeChecked(name);
                                       // storeChecked leaves m_editExisting set after Yes in the
                                       // duplicate dialog. Without this reset, the next imported
                                       // customer would overwrite that same stored record.
                                       m_editExisting.reset();
                                       return storing;
                                   },
                                   [this](const QString& name) { setSourceName(name); }},
                                  *m_frame2);
    // The import's source list goes right after the source display in the top row. Its customer
    // list joins the combo and name box in grid cell 0,1, so only one of the three is shown at a
    // time.
    top->insertWidget(1, &m_import->sourceList(), 1);
    fields->addWidget(&m_import->customerList(), 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSaveCust);
    buttons->addWidget(&m_import->saveButton());
    buttons->addStretch();
    buttons->addWidget(m_cmdClose);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_frame2, 0, 0);
    layout->addWidget(m_frame3, 0, 0);
    layout->addLayout(buttons, 1, 0);

    // activated fires only on the merchant's choice, not on setCurrentIndex or setEditText, so
    // refilling the list never starts a read.
    connect(m_comboCust, &QComboBox::activated, this,
            [this](int index) { pick(m_comboCust->itemData(index), m_comboCust->itemText(index)); });
    connect(m_cmdSearch, &QPushButton::clicked, this, [this] {
        m_frame3->setSourceName(m_txtDataBase->text());
        m_frame3->open();
    });
    // The search hit's text is put into the combo's edit field first, so refuseWithoutPick sees a
    // non-empty text once pick succeeds.
    connect(m_frame3, &CustomerSearchFrame::hitPicked, this,
            [this](const QString& shown, const QVariant& key) {
                m_comboCust->setEditText(shown);
                pick(key, shown);
                m_frame3->hide();
            });
    connect(m_cmdAddCust, &QPushButton::clicked, this, &CustomerDetails::addNew);
    connect(m_cmdEditCust, &QPushButton::clicked, this, &CustomerDetails::edit);
    connect(m_cmdRemoveCust, &QPushButton::clicked, this, &CustomerDetails::remove);
    connect(m_cmdSaveCust, &QPushButton::clicked, this, &CustomerDetails::save);
    connect(m_cmdImport, &QPushButton::clicked, m_import, &CustomerImport::begin);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

QString CustomerDetails::databaseFile(Source source, const QString& folder) const
{
    // The own register's file comes from the context. Every other source's file is derived from
    // its program folder.
    return source == Source::OwnRegister ? m_context.ownRegister()
                                         : SourceProgram::databaseFile(source, folder);
}

std::optional<Database> CustomerDetails::openSource(Source source, const QString& folder,
                                                    bool guardEasyFaktura)
{
    const QString file = databaseFile(source, folder);
    // The source programs' files are only looked at, never written.
    auto opened = Database::open(file, SourceProgram::databasePassword(source, m_context.settings),
                                 SourceProgram::customersAreWritten(source) ? Database::Access::ReadWrite
                                                                            : Database::Access::ReadOnly);
    // On failure the merchant is warned here and callers get nullopt, so they can simply return
    // false.
    if (opened)
        return std::move(*opened);
    if (guardEasyFaktura)
        m_context.prompt.warning(this, opened.error() + kLineBreak +
                                           QStringLiteral("       Vennligst lukk Easy Faktura."));
    else
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The customers could not be read from %1: %2"))
                      .arg(Database::shownName(file), opened.error()));
    return std::nullopt;
}

bool CustomerDetails::fillList(QComboBox& list, Source source, const QString& folder, bool guardEasyFaktura)
{
    // The list is expected to hold a CustomerListModel, as both customer lists made by
    // makeCustomerList do.
    auto* model = qobject_cast<CustomerListModel*>(list.model());
    // The list is emptied before opening, so a failed open leaves it empty rather than showing the
    // previous source's customers.
    model->setEntries({});
    const auto database = openSource(source, folder, guardEasyFaktura);
    if (!database)
        return false;
    auto entries = CustomerRecords::list(*database, source);
    if (!entries) {
        // An unavailable-database error is shown as it stands. Other errors get a prompt to select
        // a customer appended.
        m_context.prompt.warning(
            this, entries.isUnavailable()
                      ? Message::plain(entries.error())
                      : entries.error() + Message(staticMetaObject, QT_TR_NOOP(". Please select Customer.")));
        return false;
    }
    // The entries keep their keys: two customers may share a name.
    model->setEntries(std::move(*entries));
    return true;
}

void CustomerDetails::setSourceName(const QString& name)
{
    m_txtDataBase->setText(name);
    setWindowTitle(tr("Customer Details - Current Source:   ") + name);
}

bool CustomerDetails::load()
{
    // The hidden number box is reset to "1" each time the window is loaded; the import later
    // overwrites it with the chosen source's number.
    m_txtTempDBid->setText(QStringLiteral("1"));
    // When sourceNumbered finds no source for the stored number, the own register is used.
    m_source = sourceNumbered(m_state.userdef.txtDBid.toInt()).value_or(Source::OwnRegister);
    // Only the own register is written to, so the add, edit and remove buttons are hidden for
    // every other source.
    if (m_source != Source::OwnRegister) {
        for (QPushButton* ownOnly : {m_cmdAddCust, m_cmdEditCust, m_cmdRemoveCust})
            ownOnly->hide();
    }
    setSourceName(m_state.userdef.txtDataBase);
    m_sourceFolder = m_state.userdef.txtDBpath;
    const bool filled = fillList(*m_comboCust, m_source, m_sourceFolder, m_source == Source::EasyFaktura);
    // The prompt text is shown even when filling failed, leaving an empty list that asks for a
    // customer.
    showPromptText(*m_comboCust, tr(kSelectCustomer));
    // Easy Faktura holds its database: the window does not open.
    return filled || m_source != Source::EasyFaktura;
}

void CustomerDetails::ClearTxtBox()
{
    for (QLineEdit* box : std::as_const(m_detailBoxes))
        box->clear();
}

CustomerRecords::Details CustomerDetails::details() const
{
    // The indices follow the order built in createControls, with country last at index 7.
    return {m_detailBoxes.at(0)->text(), m_detailBoxes.at(1)->text(), m_detailBoxes.at(2)->text(),
            m_detailBoxes.at(3)->text(), m_detailBoxes.at(4)->text(), m_detailBoxes.at(5)->text(),
            m_detailBoxes.at(6)->text(), m_detailBoxes.at(7)->text()};
}

void CustomerDetails::showDetails(const CustomerRecords::Details& details)
{
    // These eight values are in the same order as m_detailBoxes, so the loop pairs each box with
    // its field.
    const QString values[] = {details.company, details.address, details.city,  details.zip,
                              details.phone,   details.fax,     details.email, details.country};
    for (int box = 0; box < m_detailBoxes.size(); ++box)
        m_detailBoxes.at(box)->setText(values[box]);
}

bool CustomerDetails::readInto(Source source, const QString& folder, const QVariant& key,
                               CustomerRecords::Reading reading, const QString& failureTail)
{
    // Nothing of an earlier customer may stay to be saved.
    ClearTxtBox();
    const auto database = openSource(source, folder, false);
    if (!database)
        return false;
    // An invalid key, such as the data of an item that has none, is reported as "no current
    // record" without querying the database.
    const auto read = key.isValid()
                          ? CustomerRecords::read(*database, source, key, reading)
                          : DbResult<CustomerRecords::Details>::failure(Database::noCurrentRecord());
    if (!read) {
        // failureTail is appended only when the database was available, so "unavailable" messages
        // stay unchanged.
        m_context.prompt.failure(this, read.isUnavailable() ? read.error() : read.error() + failureTail);
        return false;
    }
    showDetails(*read);
    return true;
}

void CustomerDetails::pick(const QVariant& key, const QString& shown)
{
    // Reset first, so a failed read leaves nothing picked and Edit and Remove refuse.
    m_picked.reset();
    if (!readInto(m_source, m_sourceFolder, key, CustomerRecords::Reading::Display,
                  tr(". Please select Customer.")))
        return;
    m_picked = Picked{key, shown};
    // The remove button is hidden by GetEdit and for other sources, so it reappears only after a
    // successful pick in the own register.
    if (m_source == Source::OwnRegister)
        m_cmdRemoveCust->show();
}

void CustomerDetails::GetEdit()
{
    // This switches to editing: the boxes become writable and the browse buttons disappear.
    // Callers then hide the combo and show the save button.
    m_txtTempCust->show();
    for (QLineEdit* box : std::as_const(m_detailBoxes))
        box->setReadOnly(false);
    for (QPushButton* button : {m_cmdAddCust, m_cmdSearch, m_cmdEditCust, m_cmdRemoveCust})
        button->hide();
}

void CustomerDetails::addNew()
{
    m_comboCust->hide();
    GetEdit();
    m_txtTempCust->clear();
    m_txtTempCust->setEnabled(true);
    m_txtTempCust->setFocus();
    ClearTxtBox();
    // Cleared so that save inserts a new customer, even if an earlier Edit was abandoned.
    m_editExisting.reset();
    m_cmdImport->show();
    m_cmdSaveCust->show();
    // Enter in a box saves.
    m_cmdSaveCust->setDefault(true);
}

bool CustomerDetails::refuseWithoutPick()
{
    // Only a customer that was read can be changed or removed.
    // The prompt is no text: an empty box means nothing is picked.
    if (!m_comboCust->currentText().isEmpty() && m_picked)
        return false;
    m_context.prompt.message(this, Message("CustomerDetails", kSelectFromList));
    m_comboCust->setFocus();
    return true;
}

void CustomerDetails::edit()
{
    if (refuseWithoutPick())
        return;
    m_txtTempCust->setText(m_picked->name);
    m_comboCust->hide();
    GetEdit();
    // The name cannot change while editing; save stores the boxes under the picked customer's key.
    m_txtTempCust->setEnabled(false);
    m_detailBoxes.first()->setFocus();
    m_cmdSaveCust->show();
    m_cmdSaveCust->setDefault(true);
    // Set last, after the window is in editing mode; save then updates this record instead of
    // inserting one.
    m_editExisting = m_picked->key;
}

// Always writes to the own register, whatever source is shown. There are three paths: update the
// record set by Edit, insert a new name, or, when the name already exists and the merchant says
// Yes in the duplicate dialog, update the existing record.
CustomerImport::Storing CustomerDetails::storeChecked(const QString& name)
{
    const auto database = Database::open(m_context.ownRegister());
    // stored starts as the open's failure, so when the database does not open, neither branch runs
    // and that failure is reported.
    DbStatus stored = DbStatus::failureOf(database);
    if (database && m_editExisting) {
        stored = CustomerRecords::update(*database, *m_editExisting, details());
    } else if (database) {
        const auto added = CustomerRecords::insertUnlessNamed(*database, name, details());
        if (!added) {
            stored = DbStatus::failureOf(added);
        } else if (added->existing) {
            // Asked with nothing held: the question may wait for the merchant.
            if (!HandleEqualRec(*added->existing))
                return Storing::Declined;
            // m_editExisting stays set after this call; backToBrowse and the import callback reset
            // it.
            m_editExisting = added->existing->key;
            stored = CustomerRecords::update(*database, *m_editExisting, details());
        } else {
            stored = Done{};
            m_storedKey = added->key;
        }
    }
    // This covers both an Edit and an overwrite accepted in the duplicate dialog: m_storedKey then
    // names the updated record.
    if (stored && m_editExisting)
        m_storedKey = *m_editExisting;
    if (!stored) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The customer %1 could not be saved: %2"))
                      .arg(name, stored.error()));
        return Storing::Failed;
    }
    return Storing::Stored;
}

void CustomerDetails::save()
{
    if (m_txtTempCust->text().isEmpty()) {
        m_context.prompt.message(this,
                                 Message(staticMetaObject, QT_TR_NOOP("Please enter 'Customer Name' ")));
        m_txtTempCust->setFocus();
        return;
    }
    // Name and company are converted to their stored form before the email check, so the boxes
    // already show that form if the merchant is sent back.
    m_txtTempCust->setText(OwnRegister::storedText(m_txtTempCust->text()));
    m_detailBoxes.first()->setText(OwnRegister::storedText(m_detailBoxes.first()->text()));
    if (m_detailBoxes.at(6)->text().isEmpty()) {
        m_context.prompt.message(this, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Email' ")));
        m_detailBoxes.at(6)->setFocus();
        return;
    }
    const QString name = m_txtTempCust->text();
    // When storing is declined or fails, the window stays in editing mode with its boxes intact,
    // so the merchant can change the name and save again.
    if (storeChecked(name) != Storing::Stored)
        return;
    backToBrowse(name, m_storedKey);
}

void CustomerDetails::backToBrowse(const QString& name, const QVariant& key)
{
    m_cmdSaveCust->setDefault(false);
    for (QLineEdit* box : std::as_const(m_detailBoxes))
        box->setReadOnly(true);
    m_txtTempCust->hide();
    m_cmdSaveCust->hide();
    m_cmdImport->hide();
    for (QPushButton* button : {m_cmdAddCust, m_cmdSearch, m_cmdEditCust})
        button->show();
    m_txtDataBase->show();
    // The list is refilled so a new or renamed customer appears in it.
    fillList(*m_comboCust, m_source, m_sourceFolder, false);
    // No entry is selected, only the name is shown: names may repeat, and the key is carried in
    // m_picked instead.
    m_comboCust->setCurrentIndex(-1);
    m_comboCust->setEditText(name);
    m_comboCust->show();
    m_editExisting.reset();
    // The customer just saved stays picked: it can be changed or removed at once.
    m_picked = Picked{key, name};
    if (m_source == Source::OwnRegister)
        m_cmdRemoveCust->show();
}

bool CustomerDetails::HandleEqualRec(const CustomerRecords::Stored& stored)
{
    // The merchant is told first, then asked whether to compare. No skips the comparison, and the
    // customer is not overwritten.
    m_context.prompt.warning(
        this,
        Message(staticMetaObject, QT_TR_NOOP("The name: ' ")) + stored.name +
            Message(staticMetaObject, QT_TR_NOOP(" ' already exist in the Processor Database. ")),
        tr("Record found in Database"));
    bool overwrite = false;
    if (m_context.prompt.ask(this, {Prompt::Icon::Question,
                                    {},
                                    padded(tr("       Would you like to compare the data?"), 43),
                                    Prompt::Buttons::YesNo}) == Prompt::Answer::Yes) {
        const CustomerRecords::Details& d = stored.details;
        const QStringList lines{padded(tr("The previous record in VAZ Database:"), 20),
                                QString(),
                                tr("Customer Name: ") + stored.name,
                                tr("Company: ") + d.company,
                                tr("Address: ") + d.address,
                                tr("City: ") + d.city,
                                tr("Zip: ") + d.zip,
                                tr("Phone: ") + d.phone,
                                tr("Fax: ") + d.fax,
                                tr("Email: ") + d.email,
                                tr("Country: ") + d.country,
                                QString(),
                                QString(),
                                tr("Would you like to update it?")};
        // Yes replaces the stored customer: Enter alone keeps it.
        Prompt::Request update{
            Prompt::Icon::Information, {}, lines.join(kLineBreak), Prompt::Buttons::YesNoCancel};
        // Cancel and No both lead to the different-name message; only Yes overwrites.
        update.defaultAnswer = Prompt::Answer::No;
        overwrite = m_context.prompt.ask(this, update) == Prompt::Answer::Yes;
    }
    if (overwrite)
        return true;
    // The name box is hidden during an import, so there the merchant is asked to pick another
    // customer instead of typing a name.
    if (m_txtTempCust->isVisible()) {
        m_context.prompt.information(this, padded(tr("     Please use a different name."), 41));
        m_txtTempCust->setFocus();
    } else {
        m_context.prompt.information(this, padded(tr("     Please select a different name."), 38));
    }
    return false;
}

void CustomerDetails::remove()
{
    if (refuseWithoutPick())
        return;
    // Bills are counted in the own register. If the open fails, bills carries that failure and the
    // first loop pass reports it.
    const auto database = Database::open(m_context.ownRegister());
    auto bills =
        database ? CustomerRecords::billCount(*database, m_picked->key) : DbResult<int>::failureOf(database);
    // Asked again, with the new count, when another desk stored a bill for
    // the customer while the merchant was asked.
    for (;;) {
        if (!bills) {
            m_context.prompt.warning(this,
                                     Message(staticMetaObject, QT_TR_NOOP("%1 could not be removed: %2"))
                                         .arg(m_picked->name, bills.error()));
            return;
        }
        if (!confirmRemoval(*bills)) {
            m_comboCust->setFocus();
            return;
        }
        // The customer is removed only if its bill count still equals the confirmed one. A removed
        // result holding no number means the customer is gone. A number is the new count: for
        // example, 0 confirmed but 1 found asks again with 1.
        const auto removed = CustomerRecords::removeIfBillsAre(*database, m_picked->key, *bills);
        if (removed && !*removed)
            break;
        bills = removed ? DbResult<int>(**removed) : DbResult<int>::failureOf(removed);
    }
    // After removal, nothing is picked and the list is refilled without the removed customer.
    ClearTxtBox();
    m_picked.reset();
    fillList(*m_comboCust, m_source, m_sourceFolder, false);
    showPromptText(*m_comboCust, tr(kSelectCustomer));
    m_comboCust->setFocus();
    m_context.prompt.message(this, Message(staticMetaObject, QT_TR_NOOP("Done. ")));
}

bool CustomerDetails::confirmRemoval(int bills)
{
    // With zero bills a plain question is asked. Otherwise the count fills %n and the plural form,
    // followed by the name.
    const Message question =
        bills == 0
            ? Message(staticMetaObject, QT_TR_NOOP(" You acting to remove ' ")) + m_picked->name +
                  Message(staticMetaObject, QT_TR_NOOP(" ' from current Database,")) + kLineBreak +
                  Message(staticMetaObject, QT_TR_NOOP("  are you sure? "))
            : Message(staticMetaObject,
                      QT_TR_N_NOOP(
                          "' %1 ' has %n bill(s) in the bill register. Once the customer is removed, "
                          "its unpaid bills no longer show in the lists; the bills themselves are kept."),
                      bills)
                      .arg(m_picked->name) +
                  kLineBreak + Message(staticMetaObject, QT_TR_NOOP("  Remove the customer all the same? "));
    // Yes removes the customer: Enter alone keeps it.
    Prompt::Request remove{Prompt::Icon::Warning,  {},    question.shown(),
                           Prompt::Buttons::YesNo, false, question.english(),
                           Prompt::Answer::No};
    return m_context.prompt.ask(this, remove) == Prompt::Answer::Yes;
}
