#pragma once

#include "sources/SelectedOrder.h"
#include "ui/Message.h"

#include <QDialog>

#include <optional>

class LimitedTextEdit;
class QComboBox;
class QLabel;
class QPushButton;
struct AppContext;

// The status change dialog: the order's current state and own comment, a
// new state chosen from its source's list, confirmed, and written with the
// comment as the merchant left it. Accepted when something was written, so
// that the opener reads its list again and says what was done.
class ChangeStatus : public QDialog {
    Q_OBJECT

public:
    // statusText and statusPicture: the order's state as its opener shows it.
    ChangeStatus(const AppContext& context, SelectedOrder order, QString databasePassword, QString statusText,
                 QString statusPicture, QWidget* parent = nullptr);

    // Why the order could not be read: then the dialog is not shown, and its
    // opener says why.
    const std::optional<Message>& unreadable() const { return m_unreadable; }
    // What was written, in words, once accepted.
    const Message& done() const { return m_done; }

private:
    void createControls();
    QComboBox& statusList() const;
    void showPicture(const QString& picture);
    void chosen(int index);
    void cancelChoice();
    void save();

    const AppContext& m_context;
    const SelectedOrder m_order;
    const QString m_databasePassword;
    const QString m_statusText;
    const QString m_statusPicture;
    std::optional<Message> m_unreadable;
    int m_chosenCode = 0;
    QString m_chosenText;
    // The comment as it was read, to write only a changed one.
    QString m_commentRead;
    Message m_done = Message::plain({});

    QLabel* m_txtOrderId = nullptr;
    LimitedTextEdit* m_txtComment = nullptr;
    QComboBox* m_cboChngStatus = nullptr;
    QComboBox* m_cboChngStatusEF = nullptr;
    QLabel* m_txtNewStatus = nullptr;
    QLabel* m_picStatus = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdClose = nullptr;
};
