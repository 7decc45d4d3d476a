#pragma once

#include "customers/CustomerSearch.h"

#include <QFrame>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct AppContext;

// The search frame of the bill and customer windows: a search box, the hits
// (sorted) and their count, and the source searched.
class CustomerSearchFrame : public QFrame {
    Q_OBJECT

public:
    struct Names {
        const char* frame;       // "Frame5" in the bill window, "Frame3" in the customer window
        const char* closeButton; // "CloseFr5", "CloseFr3"
        QString tooManyWordsTitle;
    };
    // Runs the search for the words; the customers found.
    using Finder = std::function<DbResult<QList<CustomerSearch::Hit>>(const QStringList& words)>;

    CustomerSearchFrame(const AppContext& context, const Names& names, Finder finder,
                        QWidget* parent = nullptr);

    void setSourceName(const QString& name);
    // Shows the frame with the focus in the search box.
    void open();

signals:
    void hitPicked(const QString& shownText, const QVariant& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The picked hit's name (not the company and e-mail listed with it) and key.
    void pickItem(const QListWidgetItem& item);
    void search();

    const AppContext& m_context;
    QString m_tooManyWordsTitle;
    Finder m_finder;
    QLineEdit* m_txtSearch = nullptr;
    QListWidget* m_listSrc = nullptr;
    QLineEdit* m_txtSrcMatch = nullptr;
    QLineEdit* m_txtDataBaseS = nullptr;
};
