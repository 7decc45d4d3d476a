/*
 * A search panel for customers. The typed text goes through CustomerSearch::split, and the
 * injected Finder runs the query. The hits are sorted by their listed text and shown, each item
 * carrying its key under Qt::UserRole and the bare name under kNameRole. A click, or Enter or
 * Space on the highlighted hit, emits hitPicked with that name and key; the event filter on the
 * box and the list handles the keyboard moves. Close only hides the frame, so the last words and
 * hits are still there at the next open.
 */
#include "customers/CustomerSearchFrame.h"

#include "core/AppContext.h"
#include "ui/ListOrder.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Where a listed hit keeps the name it is picked by.
constexpr int kNameRole = Qt::UserRole + 1;

} // namespace

CustomerSearchFrame::CustomerSearchFrame(const AppContext& context, const Names& names, Finder finder,
                                         QWidget* parent)
    : QFrame(parent)
    , m_context(context)
    , m_tooManyWordsTitle(names.tooManyWordsTitle)
    , m_finder(std::move(finder))
{
    setObjectName(QString::fromLatin1(names.frame));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* caption = new QLabel(tr("Search :"), this);
    m_txtSearch = makeNamed<QLineEdit>(this, "txtSearch");
    // The frame filters the box's events, so eventFilter can clear the box on a click and pass
    // Down on to the list.
    m_txtSearch->installEventFilter(this);
    caption->setBuddy(m_txtSearch);
    auto* cmdSearchtxt = makeNamed<QPushButton>(this, "cmdSearchtxt");
    cmdSearchtxt->setIcon(QIcon(QStringLiteral(":/ui/search.png")));
    cmdSearchtxt->setToolTip(tr("Search"));
    cmdSearchtxt->setDefault(true);
    m_listSrc = makeNamed<QListWidget>(this, "ListSrc");
    // Sorting stays off: search orders the hits itself with the alphabetical collation.
    m_listSrc->setSortingEnabled(false);
    // A hit is read whole: a long name, company and e-mail wrap in the list's
    // width instead of being cut at its edge.
    m_listSrc->setWordWrap(true);
    m_listSrc->setTextElideMode(Qt::ElideNone);
    m_listSrc->setResizeMode(QListView::Adjust);
    m_listSrc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listSrc->installEventFilter(this);
    m_txtSrcMatch = makeDisplayBox(this, "txtSrcMatch", Weight::Bold);
    m_txtDataBaseS = makeDisplayBox(this, "txtDataBaseS", Weight::Bold);
    auto* close = makeNamed<QPushButton>(this, names.closeButton, tr("Close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_txtSearch, 0, 1);
    layout->addWidget(cmdSearchtxt, 0, 2);
    layout->addWidget(m_listSrc, 1, 0, 3, 2);
    layout->addWidget(m_txtSrcMatch, 1, 2);
    layout->addWidget(m_txtDataBaseS, 2, 2);
    layout->addWidget(close, 3, 2, Qt::AlignBottom);
    layout->setColumnStretch(1, 1);

    connect(cmdSearchtxt, &QPushButton::clicked, this, &CustomerSearchFrame::search);
    connect(m_txtSearch, &QLineEdit::returnPressed, this, &CustomerSearchFrame::search);
    connect(m_listSrc, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { pickItem(*item); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void CustomerSearchFrame::setSourceName(const QString& name)
{
    m_txtDataBaseS->setText(name);
}

void CustomerSearchFrame::open()
{
    show();
    raise();
    // The last search words stand selected: typing replaces them.
    m_txtSearch->setFocus();
    m_txtSearch->selectAll();
}

bool CustomerSearchFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Every click into the search box starts a new search text.
    if (watched == m_txtSearch && event->type() == QEvent::MouseButtonPress)
        m_txtSearch->clear();
    // Down in the search box goes on into the hits.
    if (watched == m_txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_listSrc->count() > 0) {
        m_listSrc->setFocus();
        // The first hit becomes current only when none is highlighted yet. Returning true keeps
        // the box from handling the key as well.
        if (!m_listSrc->currentItem())
            m_listSrc->setCurrentRow(0);
        return true;
    }
    // Enter and Space pick the highlighted hit, as a click does.
    if (watched == m_listSrc && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            m_listSrc->currentItem()) {
            pickItem(*m_listSrc->currentItem());
            // Returning true stops the list from also acting on the key.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void CustomerSearchFrame::pickItem(const QListWidgetItem& item)
{
    // The name comes from kNameRole, not from the item's text, which also carries company and
    // e-mail.
    emit hitPicked(item.data(kNameRole).toString(), item.data(Qt::UserRole));
}

void CustomerSearchFrame::search()
{
    const CustomerSearch::Words words = CustomerSearch::split(m_txtSearch->text());
    switch (words.outcome) {
    case CustomerSearch::Words::Outcome::Empty:
        // An empty search also clears the old hits and their count.
        m_context.prompt.information(
            this, Message(staticMetaObject,
                          QT_TR_NOOP("Please enter one or more search words, separated by spaces...")));
        m_txtSearch->setFocus();
        m_listSrc->clear();
        m_txtSrcMatch->clear();
        return;
    case CustomerSearch::Words::Outcome::TooMany:
        m_context.prompt.warning(
            this,
            Message(staticMetaObject,
                    QT_TR_NOOP("If you have more than five search criteria, the search becomes too "
                               "narrow.  Please use fewer search words.")),
            m_tooManyWordsTitle);
        // Too many words leave the list, the count and the typed words as they were.
        return;
    case CustomerSearch::Words::Outcome::Accepted:
        break;
    }
    auto hits = m_finder(words.words);
    if (!hits) {
        m_context.prompt.warning(this, hits.error());
        return;
    }
    const QCollator order = alphabeticalOrder();
    // Sorting compares the listed text, so namesakes are ordered by their company and e-mail.
    // listedText is rebuilt for each comparison.
    std::sort(hits->begin(), hits->end(),
              [&order](const CustomerSearch::Hit& a, const CustomerSearch::Hit& b) {
                  return order(CustomerSearch::listedText(a), CustomerSearch::listedText(b));
              });
    // The list is cleared only after a successful query; a failed one keeps the previous hits
    // showing.
    m_listSrc->clear();
    for (const CustomerSearch::Hit& hit : std::as_const(*hits)) {
        auto* item = new QListWidgetItem(CustomerSearch::listedText(hit), m_listSrc);
        item->setData(Qt::UserRole, hit.key);
        item->setData(kNameRole, hit.shown);
    }
    m_txtSrcMatch->setText(CustomerSearch::matchCountText(hits->size()));
}
