#pragma once

#include "customers/CustomerImport.h"
#include "sources/Source.h"

#include "customers/CustomerRecords.h"

#include <QDialog>

#include <optional>

class CustomerSearchFrame;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct AppContext;
struct SharedState;

// The customer window: the customers of the current source, and for the
// own register adding, changing and removing them, also by copying them
// from a connected source program (the import).
class CustomerDetails : public QDialog {
    Q_OBJECT

public:
    CustomerDetails(const AppContext& context, SharedState& state, QWidget* parent = nullptr);
    ~CustomerDetails() override;

    // Fills the window; false when it closes at once (Easy Faktura holds its
    // database; the merchant was told).
    bool load();

private:
    struct Picked {
        QVariant key;
        QString name;
    };

    void createControls();
    std::optional<Database> openSource(Source source, const QString& folder, bool guardEasyFaktura);
    QString databaseFile(Source source, const QString& folder) const;
    // Fills a list with the customers of a source; false when it could not.
    bool fillList(QComboBox& list, Source source, const QString& folder, bool guardEasyFaktura);
    void setSourceName(const QString& name);

    void pick(const QVariant& key, const QString& shown);
    bool readInto(Source source, const QString& folder, const QVariant& key, CustomerRecords::Reading reading,
                  const QString& failureTail);
    void addNew();
    void edit();
    void save();
    void remove();
    // Asks whether the picked customer, with its bills, is to be removed.
    bool confirmRemoval(int bills);
    void GetEdit();
    void ClearTxtBox();
    // Back to the list, the customer just saved picked.
    void backToBrowse(const QString& name, const QVariant& key);
    // The duplicate dialog; true when the stored customer is to be overwritten.
    bool HandleEqualRec(const CustomerRecords::Stored& stored);
    using Storing = CustomerImport::Storing;
    // Stores the boxes under the name, through the duplicate dialog; a
    // failure is shown to the merchant.
    Storing storeChecked(const QString& name);
    CustomerRecords::Details details() const;
    void showDetails(const CustomerRecords::Details& details);
    bool refuseWithoutPick();

    const AppContext& m_context;
    SharedState& m_state;
    Source m_source = Source::OwnRegister;
    QString m_sourceFolder;
    std::optional<Picked> m_picked;
    // The stored customer that the next save overwrites (Edit, or Yes to the duplicate dialog).
    std::optional<QVariant> m_editExisting;
    // The key of the customer the last save stored.
    QVariant m_storedKey;

    QLineEdit* m_txtDataBase = nullptr;
    QComboBox* m_comboCust = nullptr;
    QLineEdit* m_txtTempCust = nullptr;
    QList<QLineEdit*> m_detailBoxes;
    QPushButton* m_cmdAddCust = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QPushButton* m_cmdEditCust = nullptr;
    QPushButton* m_cmdRemoveCust = nullptr;
    QPushButton* m_cmdSaveCust = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdImport = nullptr;
    QLineEdit* m_txtTempDBid = nullptr;
    CustomerImport* m_import = nullptr;
    QFrame* m_frame2 = nullptr;
    CustomerSearchFrame* m_frame3 = nullptr;
};
