#pragma once

#include "sources/SelectedOrder.h"
#include "ui/Message.h"

#include <QDialog>

#include <optional>

class LimitedTextEdit;
class QPushButton;
struct AppContext;

// The comments dialog: the order's own comment and its message to the
// customer, shown, edited after Add / Edit and saved with Save. Closed with
// changes not saved, it asks whether to save them.
class GetDetails : public QDialog {
    Q_OBJECT

public:
    GetDetails(const AppContext& context, SelectedOrder order, QString databasePassword,
               QWidget* parent = nullptr);

    // Why the order could not be read: then the dialog is not shown, and its
    // opener says why.
    const std::optional<Message>& unreadable() const { return m_unreadable; }

    void reject() override;

private:
    void createControls();
    void edit();
    // Whether the texts are stored.
    bool save();
    bool changedSinceStored() const;

    const AppContext& m_context;
    const SelectedOrder m_order;
    const QString m_databasePassword;
    std::optional<Message> m_unreadable;
    // The texts as the order holds them, as they were shown.
    QString m_storedComment;
    QString m_storedMessage;

    LimitedTextEdit* m_txtComment = nullptr;
    LimitedTextEdit* m_txtMessage = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdclose = nullptr;
};
