#pragma once

#include "sources/Source.h"

#include <QObject>
#include <QVariant>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppContext;

// Import in the customer window: Import lists the connected source programs
// in place of the source's name, then the customers of the one picked; Save
// stores the picked customer in the own register, and the next one can be
// picked. The customer boxes stay open until a customer was stored.
class CustomerImport : public QObject {
    Q_OBJECT

public:
    enum class Storing { Stored, Declined, Failed };

    // What the import works on in the customer window.
    struct Form {
        QLineEdit& name;           // txtTempCust
        QList<QLineEdit*> details; // the eight boxes, txtCompany first, txtEmail seventh
        QLineEdit& sourceName;     // txtDataBase, where the source list stands
        QLineEdit& sourceNumber;   // txtTempDBid
        QPushButton& saveCustomer; // cmdSaveCust, which the import's Save replaces
        QPushButton& importButton; // cmdImport
        // Fills a list with the customers of a source; false when it could not.
        std::function<bool(QComboBox& list, Source source, const QString& folder)> fillList;
        // Reads a source's customer into the boxes; false when it could not.
        std::function<bool(Source source, const QString& folder, const QVariant& key)> readInto;
        // Stores the boxes under the name, through the duplicate dialog.
        std::function<Storing(const QString& name)> store;
        // Names the source in the window and its caption.
        std::function<void(const QString& name)> showSourceName;
    };

    // The lists and the Save button are children of parent; the window lays
    // them out.
    CustomerImport(const AppContext& context, Form form, QWidget& parent);

    QComboBox& sourceList() const { return *m_comboDB; }
    QComboBox& customerList() const { return *m_comboReadDB; }
    QPushButton& saveButton() const { return *m_cmdSaveImport; }

    // Import was clicked: the connected sources are offered.
    void begin();

private:
    void openSource(int index);
    void pickCustomer(int index);
    void save();
    void offerNext();

    const AppContext& m_context;
    Form m_form;
    QWidget& m_window;
    QComboBox* m_comboDB = nullptr;
    QComboBox* m_comboReadDB = nullptr;
    QPushButton* m_cmdSaveImport = nullptr;
    QLineEdit* m_txtTempDBpath = nullptr;
    Source m_source = Source::OwnRegister;
    QString m_folder;
    QVariant m_key;
    bool m_storedOne = false;
};
