#pragma once

#include "sources/SelectedOrder.h"

#include <QDialog>

class LimitedTextEdit;
class QPushButton;
struct AppContext;

// The comments dialog: the order's own comment and its message to the
// customer, shown, edited after Add / Edit and saved with Save.
class GetDetails : public QDialog {
    Q_OBJECT

public:
    GetDetails(const AppContext& context, SelectedOrder order, QString databasePassword,
               QWidget* parent = nullptr);

private:
    void createControls();
    void edit();
    void save();

    const AppContext& m_context;
    const SelectedOrder m_order;
    const QString m_databasePassword;

    LimitedTextEdit* m_txtComment = nullptr;
    LimitedTextEdit* m_txtMessage = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdclose = nullptr;
};
