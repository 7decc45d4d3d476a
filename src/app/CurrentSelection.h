#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SettingsDatabase;
struct AppContext;
struct SharedState;
struct UserDefinitions;

// The main window's three rows of current choices (data source, payment
// provider, currency): each shows its value and, after Change, a list of the
// allowed entries from the settings database with Save and Close.
class CurrentSelection : public QObject {
    Q_OBJECT

public:
    enum class Row { Source, Provider, Currency };

    // mayProceed is the main window's check that no other list is open.
    CurrentSelection(const AppContext& context, SharedState& state, QWidget& window,
                     std::function<bool()> mayProceed);

    void showCurrentValues();
    // Change: opens the row's list of allowed entries.
    void change(Row row);
    // The warning for the first open list (source, provider, currency).
    QString finalizeWarning() const;
    QPushButton& changeButton(Row row);
    // The rows, laid out for the main window to place.
    QGridLayout* layout() const { return m_layout; }

signals:
    // A row's list closed, by Save or by Close.
    void closed(CurrentSelection::Row row);

private:
    struct RowWidgets {
        Row row;
        QLabel* caption = nullptr;
        QLineEdit* value = nullptr;
        QPushButton* change = nullptr;
        QComboBox* list = nullptr;
        QPushButton* save = nullptr;
        QPushButton* close = nullptr;
    };

    RowWidgets createRow(Row row, QWidget& window);
    RowWidgets& widgets(Row row);
    void pick(RowWidgets& row);
    void save(RowWidgets& row);
    void close(RowWidgets& row);
    void reportFailure(const RowWidgets& row, const QString& description);

    const AppContext& m_context;
    SharedState& m_state;
    QWidget& m_window;
    std::function<bool()> m_mayProceed;
    RowWidgets m_rows[3];
    QGridLayout* m_layout = nullptr;
};
