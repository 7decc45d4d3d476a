/*
 * Edits the merchant's company details in a dialog that switches between a read-only view and an
 * editing mode. The ten boxes are kept in m_fields, and each is tied by a member pointer to a
 * UserDefinitions string, so loading, checking and saving all walk the same list. save checks the
 * required boxes and the form of the e-mail, refuses any value that Userdef::breaksLine rejects,
 * then copies every box into a copy of the shared userdef and hands it to SaveUserdef. When the
 * setup wizard is loaded, the dialog opens straight into editing with Next in place of Save and
 * Close, and Next saves before it accepts.
 */
#include "settings/CompanyDetails.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "settings/SaveUserdef.h"
#include "settings/SetupWizard.h"
#include "ui/Highlight.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidthTwips = 8400;

// Marked for translation only here; tr() translates them where the messages are shown.
const char* const kRequiredField = QT_TRANSLATE_NOOP("CompanyDetails", "Required field");
const char* const kInvalidInput = QT_TRANSLATE_NOOP("CompanyDetails", "Invalid Input");

// The form test of the order address: an at sign, a full stop, and no full
// stop at the end; where they stand is not looked at.
bool looksLikeEmail(const QString& email)
{
    // Since positions are not checked, "@x.y" passes, while "sales@shop" fails for lacking a full
    // stop and "a@b." fails for ending in one.
    return email.contains(u'@') && email.contains(u'.') && !email.endsWith(u'.');
}

} // namespace

CompanyDetails::CompanyDetails(const AppContext& context, SharedState& state, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_state(state)
{
    SecondaryWindow::setUp(*this, "CompanyDetails", tr("Company Details"));
    createControls();
    // Wider than its neighbours: a company's name and e-mail fit their boxes.
    WindowSize::fit(*this, Twips::size(kWidthTwips, SecondaryWindow::kHeightTwips),
                    m_context.folder.windowSizesFile());

    // Each box is filled from the shared userdef through its member pointer, before setEditing
    // makes the boxes read-only.
    for (const Field& field : m_fields)
        field.box->setText(m_state.userdef.*field.value);
    setEditing(false);

    // setEditing has already made Next the default button; here the title gains the wizard caption
    // and Next is highlighted and shown.
    if (m_state.WizardLoaded) {
        setWindowTitle(SetupWizard::caption(windowTitle()));
        Highlight::mark(*m_cmdWizardNext);
        m_cmdWizardNext->show();
    }
}

void CompanyDetails::createControls()
{
    m_lblWizardStep = SetupWizard::makeStepLine(*this);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_lblWizardStep);
    auto* layout = new QGridLayout;
    window->addLayout(layout, 1);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);

    // Three columns of captioned boxes; the caption stands above its box.
    // The address reads as a letter's: the street, then the postcode before
    // the town ("7374 Røros").
    struct FieldPlace {
        const char* name;
        const char* label;
        // Member pointer into UserDefinitions; save writes each box back through it.
        QString UserDefinitions::*value;
        int row;
        int column;
        int columnSpan = 1;
    };
    // Each caption goes in its given row and its box in the row below, so rows 0, 2, 4 and 6 hold
    // captions and rows 1, 3, 5 and 7 hold boxes. The street address spans all three columns.
    const FieldPlace places[] = {
        {"txtShopName", QT_TR_NOOP("Business Name"), &UserDefinitions::txtTempShopName, 0, 0},
        {"txtComName", QT_TR_NOOP("Company Name"), &UserDefinitions::txtTempComName, 0, 1},
        {"txtComEmail", QT_TR_NOOP("Email ( orders )"), &UserDefinitions::txtTempComEmail, 0, 2},
        {"txtComAddress", QT_TR_NOOP("Street Address"), &UserDefinitions::txtTempComAddress, 2, 0, 3},
        {"txtComZip", QT_TR_NOOP("Zip"), &UserDefinitions::txtTempComZip, 4, 0},
        {"txtComCity", QT_TR_NOOP("City"), &UserDefinitions::txtTempComCity, 4, 1},
        {"txtComCountry", QT_TR_NOOP("Country"), &UserDefinitions::txtTempComCountry, 4, 2},
        {"txtComPh", QT_TR_NOOP("Phone"), &UserDefinitions::txtTempComPh, 6, 0},
        {"txtComFax", QT_TR_NOOP("Fax"), &UserDefinitions::txtTempComFax, 6, 1},
    };
    for (const FieldPlace& place : places) {
        auto* box = makeTextBox(this, place.name);
        const QString label = tr(place.label);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(box);
        layout->addWidget(caption, place.row, place.column, 1, place.columnSpan, Qt::AlignBottom);
        layout->addWidget(box, place.row + 1, place.column, 1, place.columnSpan);
        // The translated caption is kept as the field's label, which the line-break message in
        // save names.
        m_fields.push_back({box, label, place.value});
    }
    // These indexes follow the order of places: 0 is the business name, 1 the company name and 2
    // the e-mail. Reordering places changes which boxes save checks as required.
    m_txtShopName = m_fields[0].box;
    m_txtComName = m_fields[1].box;
    m_txtComEmail = m_fields[2].box;

    m_cmdWhatIsBusi = makeNamed<QPushButton>(this, "cmdWhatIsBusi", QStringLiteral("?"));
    QFont bold = m_cmdWhatIsBusi->font();
    bold.setBold(true);
    m_cmdWhatIsBusi->setFont(bold);
    m_cmdWhatIsBusi->setFixedSize(Twips::size(300, 270));
    // The help button is clicked, never pressed by Enter.
    m_cmdWhatIsBusi->setAutoDefault(false);
    // The help button shares cell (0,0) with the Business Name caption, aligned right so both can
    // be seen.
    layout->addWidget(m_cmdWhatIsBusi, 0, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* numberFrame = new QGroupBox(tr(" Company Number "), this);
    auto* txtComNumb = makeTextBox(numberFrame, "txtComNumb");
    auto* frameLayout = new QHBoxLayout(numberFrame);
    frameLayout->setContentsMargins(6, 2, 6, 6);
    frameLayout->addWidget(txtComNumb);
    // Added after the nine placed fields, so it is the last box checked for line breaks.
    m_fields.push_back({txtComNumb, tr("Company Number"), &UserDefinitions::txtTempComNumb});
    // The company number frame spans rows 6 and 7 of column 2, beside Phone and Fax.
    layout->addWidget(numberFrame, 6, 2, 2, 1);

    // Edit, Save and (in setup mode) Next take turns at one place.
    m_cmdEditCompany = makeNamed<QPushButton>(this, "cmdEditCompany", tr("&Edit"));
    m_cmdSaveCompany = makeNamed<QPushButton>(this, "cmdSaveCompany", tr("&Save"));
    m_cmdWizardNext = makeNamed<QPushButton>(this, "cmdWizardNext", tr("  &Next  >>"));
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));
    m_cmdWizardNext->hide();
    auto* buttons = new QGridLayout;
    // Edit, Save and Next share cell (0,1); setEditing and showEvent show one of them at a time.
    buttons->addWidget(m_cmdEditCompany, 0, 1);
    buttons->addWidget(m_cmdSaveCompany, 0, 1);
    buttons->addWidget(m_cmdWizardNext, 0, 1);
    buttons->addWidget(m_cmdClose, 0, 2);
    buttons->setColumnStretch(0, 1);
    // The empty stretching row pushes the buttons to the bottom of a taller window.
    layout->setRowStretch(8, 1);
    layout->addLayout(buttons, 9, 0, 1, 3);

    connect(m_cmdEditCompany, &QPushButton::clicked, this, &CompanyDetails::edit);
    connect(m_cmdSaveCompany, &QPushButton::clicked, this, &CompanyDetails::save);
    connect(m_cmdWizardNext, &QPushButton::clicked, this, &CompanyDetails::next);
    // Close rejects the dialog, and any edits not saved are left unstored.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdWhatIsBusi, &QPushButton::clicked, this, &CompanyDetails::explainBusinessName);
}

// Runs on every show. In wizard mode it raises companyPaintCount, opens editing, and leaves Next
// as the only button shown.
void CompanyDetails::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_state.WizardLoaded)
        return;
    ++m_state.companyPaintCount;
    // edit() comes before the hides, because setEditing decides which buttons are visible.
    edit();
    m_cmdSaveCompany->hide();
    m_cmdClose->hide();
    m_cmdWizardNext->show();
    // The step says what it asks in the window; the first box takes the
    // typing.
    m_lblWizardStep->setText(SetupWizard::stepText(1, tr("Please enter Company Details.")));
    m_lblWizardStep->show();
    m_txtShopName->setFocus();
}

void CompanyDetails::setEditing(bool editing)
{
    // Stored values read in normal text, from their start, and can be copied.
    for (const Field& field : m_fields) {
        field.box->setReadOnly(!editing);
        // Editing puts the cursor at the end, ready for typing; viewing puts it at 0, so a long
        // value shows its start.
        field.box->setCursorPosition(editing ? int(field.box->text().size()) : 0);
    }
    const bool wizard = m_state.WizardLoaded;
    // In the wizard, neither Edit nor Save shows; Next takes their place.
    m_cmdEditCompany->setVisible(!editing && !wizard);
    m_cmdSaveCompany->setVisible(editing && !wizard);
    // The help button is shown only while the boxes can be edited.
    m_cmdWhatIsBusi->setVisible(editing);
    // Enter presses the button of the mode: Edit, Save, or Next in the wizard.
    m_cmdEditCompany->setDefault(!editing && !wizard);
    m_cmdSaveCompany->setDefault(editing && !wizard);
    m_cmdWizardNext->setDefault(wizard);
}

void CompanyDetails::edit()
{
    setEditing(true);
    m_txtShopName->setFocus();
}

// Always returns false, so a check can return its result directly.
bool CompanyDetails::refuse(QLineEdit* box, const Message& text, const QString& title)
{
    m_context.prompt.warning(this, text, title);
    box->setFocus();
    return false;
}

bool CompanyDetails::save()
{
    // The checks run in order and stop at the first failure, so only one message shows and the
    // focus goes to that box.
    if (m_txtShopName->text().isEmpty())
        return refuse(m_txtShopName, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Business Name'.")),
                      tr(kRequiredField));
    if (m_txtComName->text().isEmpty())
        return refuse(m_txtComName, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Company Name'.")),
                      tr(kRequiredField));
    const QString email = m_txtComEmail->text();
    if (email.isEmpty())
        return refuse(m_txtComEmail, Message(staticMetaObject, QT_TR_NOOP("Please enter 'Email'.")),
                      tr(kRequiredField));
    // The message puts the e-mail as typed in place of %1.
    if (!looksLikeEmail(email))
        return refuse(m_txtComEmail,
                      Message(staticMetaObject, QT_TR_NOOP(" 'Email' field is not valid: %1 ?  ")).arg(email),
                      tr(kInvalidInput));
    // userdef.txt separates its fields with "~" and ends its line with CR LF.
    for (const Field& field : m_fields) {
        // Every box is checked, including the company number.
        if (Userdef::breaksLine(field.box->text()))
            return refuse(field.box,
                          Message(staticMetaObject,
                                  QT_TR_NOOP("'%1' may not contain the character \"~\" or a line break."))
                              .arg(field.label),
                          tr(kInvalidInput));
    }

    if (email.contains(u' '))
        m_txtComEmail->setText(QString(email).remove(u' '));

    // Works on a copy; this code never writes m_state.userdef itself, but passes the copy to
    // SaveUserdef.
    UserDefinitions updated = m_state.userdef;
    for (const Field& field : m_fields)
        updated.*field.value = field.box->text();
    // A failed save keeps the dialog in editing mode with the typed values.
    if (!SaveUserdef(m_context, m_state, updated, this))
        return false;
    setEditing(false);
    return true;
}

void CompanyDetails::next()
{
    // The dialog is accepted only after a successful save, so a refused value keeps the wizard on
    // this page.
    if (save())
        accept();
}

void CompanyDetails::explainBusinessName()
{
    // Two translated lines joined by kLineBreak.
    m_context.prompt.information(
        this, Message(staticMetaObject,
                      QT_TR_NOOP("Please enter a name you would like use to sign in to VazNote ")) +
                  kLineBreak + Message(staticMetaObject, QT_TR_NOOP("       ( Doing business as ... ) ")));
}
