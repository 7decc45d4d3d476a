#include "DemoProgramFolder.h"
#include "Mnemonics.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/WindowLanguage.h"
#include "core/SharedState.h"
#include "customers/CustomerDetails.h"
#include "help/VazHelp.h"
#include "history/PaymentHistory.h"
#include "orders/ChangeStatus.h"
#include "orders/GetDetails.h"
#include "orders/OperatePayment.h"
#include "orders/PrepPayment.h"
#include "payment/PaymentJournal.h"
#include "settings/CompanyDetails.h"
#include "sources/OperateSource.h"
#include "ui/Contrast.h"
#include "ui/Highlight.h"
#include "ui/LinkLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTextEdit>

#include <functional>

namespace {

// A control a screen reader stops at: one that takes the focus, or a box
// that shows a value.
bool isReadAloud(const QWidget& widget)
{
    if (!widget.isVisibleTo(widget.window()))
        return false;
    return (widget.focusPolicy() & Qt::TabFocus) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget);
}

// Such controls of window that a screen reader could not name.
QStringList namelessControls(QWidget& window)
{
    QStringList nameless;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isReadAloud(*widget))
            continue;
        // The cells of a list belong to it; a list box's popup is a window of its own.
        if (widget->window() != &window || qobject_cast<QAbstractItemView*>(widget->parentWidget()) ||
            widget->objectName().startsWith(u"qt_"))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            nameless.append(QStringLiteral("%1 (%2)").arg(
                widget->objectName(), QString::fromLatin1(widget->metaObject()->className())));
    }
    return nameless;
}

// A control the merchant acts on or types in; Tab must reach it.
bool isAction(const QWidget& widget, const QWidget& window)
{
    if (!widget.isVisibleTo(&window) || !widget.isEnabled() || widget.window() != &window ||
        widget.objectName().startsWith(u"qt_"))
        return false;
    // The parts of a list or a list box belong to it.
    for (const QWidget* above = widget.parentWidget(); above && above != &window;
         above = above->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(above) || qobject_cast<const QComboBox*>(above))
            return false;
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget))
        return !box->isReadOnly();
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const LinkLabel*>(&widget);
}

QString describe(const QWidget* widget)
{
    return widget ? QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                  QString::fromLatin1(widget->metaObject()->className()))
                  : QStringLiteral("nothing");
}

// The control that shows the focus: a list box shows it on its own frame.
QWidget* focusShownBy(QWidget* focused)
{
    for (QWidget* above = focused; above; above = above->parentWidget())
        if (qobject_cast<QComboBox*>(above) || qobject_cast<QAbstractSpinBox*>(above))
            return above;
    return focused;
}

// The control as drawn now, with a margin for a focus frame drawn around it.
QImage drawn(QWidget& control)
{
    QWidget& window = *control.window();
    const QRect area = QRect(control.mapTo(&window, QPoint()), control.size()).adjusted(-3, -3, 3, 3);
    return window.grab(area).toImage();
}

// Up and to the left of the control before: against the reading order.
bool goesBack(const QWidget& from, const QWidget& to)
{
    const QWidget& window = *from.window();
    const QRect before(from.mapTo(&window, QPoint()), from.size());
    const QRect after(to.mapTo(&window, QPoint()), to.size());
    return after.bottom() < before.top() && after.left() < before.left();
}

} // namespace

// Every control of every daily window has a name a screen reader can speak
// and is reached by the keyboard, in English and in Norwegian.
class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void everyActionIsReachedByTab_data();
    void everyActionIsReachedByTab();
    void ownColoursKeepTheirContrast_data();
    void ownColoursKeepTheirContrast();

private:
    // The daily window of the test's row, shown in the row's language.
    QWidget& showDailyWindow();

    std::unique_ptr<TestApp> m_app;
    SharedState m_state;
    std::unique_ptr<PayProc_index> m_mainWindow;
    std::unique_ptr<QWidget> m_window;
};

void tst_Accessibility::init()
{
    m_app = std::make_unique<TestApp>();
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {40, 300}),
             QString());
    m_app->programFolder.writeUserdef(configuredUserdef());
    m_state = SharedState();
    m_state.userdef = configuredUserdef();
    // Two payments of today in the journal.
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    for (const auto outcome : {PaymentJournal::Outcome::Unauthorised, PaymentJournal::Outcome::Abandoned}) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::outcomeName(outcome);
        entry.time = m_app->clock.now();
        entry.reference = QStringLiteral("0000000001-1");
        entry.provider = QStringLiteral("Cardia");
        entry.node = 1;
        entry.outcome = outcome;
        entry.databasePath = m_app->context().ownRegister();
        QVERIFY(!journal.append(entry));
    }
}

void tst_Accessibility::cleanup()
{
    m_window.reset();
    m_mainWindow.reset();
    m_app.reset();
    WindowLanguage::use(WindowLanguage::Choice::English);
}

using Opener = std::function<std::unique_ptr<QWidget>(const AppContext&, SharedState&)>;
Q_DECLARE_METATYPE(Opener)

namespace {

// A bill of the demo folder's register, as an operate window hands it on.
SelectedOrder firstBill(const AppContext& context)
{
    const auto bill = OperateSource::readOrder(Source::OwnRegister, QStringLiteral("0000000001-1"),
                                               context.ownRegister(), {}, QStringLiteral("NOK"));
    if (!bill)
        qFatal("The demo folder's bill could not be read: %s", qPrintable(bill.error()));
    return *bill;
}

// Every daily window, in both languages.
void addDailyWindows()
{
    QTest::addColumn<bool>("norwegian");
    QTest::addColumn<Opener>("open");
    const QList<std::pair<const char*, Opener>> windows{
        {"main window", [](const AppContext&, SharedState&) -> std::unique_ptr<QWidget> { return {}; }},
        {"bill preparation",
         [](const AppContext& context, SharedState& state) {
             return std::make_unique<PrepPayment>(context, state);
         }},
        {"operate window",
         [](const AppContext& context, SharedState& state) {
             auto window = std::make_unique<OperatePayment>(context, state, Source::OwnRegister);
             if (!window->load())
                 qFatal("The operate window could not open the register");
             return window;
         }},
        {"customers", [](const AppContext& context,
                         SharedState& state) { return std::make_unique<CustomerDetails>(context, state); }},
        {"payments", [](const AppContext& context,
                        SharedState& state) { return std::make_unique<PaymentHistory>(context, state); }},
        {"company details",
         [](const AppContext& context, SharedState& state) {
             return std::make_unique<CompanyDetails>(context, state);
         }},
        {"help", [](const AppContext& context,
                    SharedState& state) { return std::make_unique<VazHelp>(context, state); }},
        {"change status",
         [](const AppContext& context, SharedState&) {
             return std::make_unique<ChangeStatus>(context, firstBill(context), QString(),
                                                   QStringLiteral("Not Paid"), QStringLiteral("notpay.gif"));
         }},
        {"comments",
         [](const AppContext& context, SharedState&) {
             return std::make_unique<GetDetails>(context, firstBill(context), QString());
         }},
    };
    for (const bool norwegian : {false, true})
        for (const auto& [name, open] : windows)
            QTest::addRow("%s, %s", name, norwegian ? "Norwegian" : "English") << norwegian << open;
}

} // namespace

void tst_Accessibility::everyControlHasAName_data()
{
    addDailyWindows();
}

QWidget& tst_Accessibility::showDailyWindow()
{
    QFETCH(bool, norwegian);
    QFETCH(Opener, open);
    WindowLanguage::use(norwegian ? WindowLanguage::Choice::NorwegianBokmal
                                  : WindowLanguage::Choice::English);
    m_window = open(m_app->context(), m_state);
    if (!m_window)
        m_mainWindow = m_app->launch();
    QWidget& shown = m_window ? *m_window : static_cast<QWidget&>(*m_mainWindow);
    shown.show();
    shown.activateWindow();
    return shown;
}

void tst_Accessibility::everyControlHasAName()
{
    QWidget& shown = showDailyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QStringList nameless = namelessControls(shown);
    QVERIFY2(nameless.isEmpty(),
             qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral(", "))));
}

void tst_Accessibility::everyActionIsReachedByTab_data()
{
    addDailyWindows();
}

// From the window's first control, Tab visits every control the merchant
// acts on, in reading order, each drawn otherwise while it has the focus,
// and comes back to the first: no control holds the focus, none is left out.
void tst_Accessibility::everyActionIsReachedByTab()
{
    QWidget& shown = showDailyWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    QWidget* first = shown.focusWidget() ? shown.focusWidget() : shown.nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    // There and back by the keyboard, as the merchant would: the window then
    // shows the focus as it does for the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    first = QApplication::focusWidget();
    QVERIFY2(first && first->window() == &shown, qPrintable(describe(first)));

    // The lists read in the background are read by now.
    for (const QTableView* list : shown.findChildren<QTableView*>())
        if (list->isVisibleTo(&shown))
            QTRY_VERIFY2(list->model()->rowCount() > 0, qPrintable(list->objectName()));

    QList<QWidget*> visited{first};
    QStringList faults;
    // Reading order: once round, Tab goes back up and left only from the
    // last control to the first.
    QStringList backwards;
    for (int step = 0; step < 200; ++step) {
        QWidget* before = QApplication::focusWidget();
        const QImage focusedLook = drawn(*focusShownBy(before));
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now->window() != &shown) {
            faults.append(QStringLiteral("Tab from %1 leaves the window").arg(describe(before)));
            break;
        }
        if (now == before) {
            faults.append(QStringLiteral("Tab does not leave %1").arg(describe(before)));
            break;
        }
        if (focusShownBy(now) != focusShownBy(before) && drawn(*focusShownBy(before)) == focusedLook)
            faults.append(
                QStringLiteral("%1 looks the same with and without the focus").arg(describe(before)));
        if (goesBack(*before, *now))
            backwards.append(QStringLiteral("from %1 to %2").arg(describe(before), describe(now)));
        if (now == first)
            break;
        if (visited.contains(now)) {
            faults.append(QStringLiteral("Tab goes round without %1").arg(describe(first)));
            break;
        }
        visited.append(now);
    }
    if (backwards.size() > 1)
        faults.append(QStringLiteral("Tab goes back up ") + backwards.join(QStringLiteral(", ")));
    QSet<const QWidget*> reached;
    for (QWidget* widget : std::as_const(visited))
        for (QWidget* part = widget; part && part != &shown; part = part->parentWidget())
            reached.insert(part);
    for (QWidget* widget : shown.findChildren<QWidget*>())
        if (isAction(*widget, shown) && !reached.contains(widget))
            faults.append(QStringLiteral("Tab never reaches %1").arg(describe(widget)));
    faults.append(mnemonicFaults(shown));
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Accessibility::ownColoursKeepTheirContrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef));
    QTest::newRow("dark") << QPalette(QColor(0x35, 0x35, 0x35));
    QPalette highContrast(Qt::black);
    highContrast.setColor(QPalette::WindowText, Qt::white);
    highContrast.setColor(QPalette::ButtonText, Qt::white);
    QTest::newRow("high contrast, dark") << highContrast;
}

void tst_Accessibility::ownColoursKeepTheirContrast()
{
    QFETCH(QPalette, palette);
    const QPalette desktops = QApplication::palette();
    QApplication::setPalette(palette);
    // The highlighted button of the open window, and the amount read wrong.
    PrepPayment bill(m_app->context(), m_state);
    bill.show();
    auto* amount = child<QLineEdit>(bill, "txtAmount");
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("12x"));
    auto* hint = child<QLabel>(bill, "lblAmountHint");
    QVERIFY(hint->isVisible());
    const double hintContrast =
        Contrast::ratio(hint->palette().color(QPalette::WindowText), hint->palette().color(QPalette::Window));
    auto* process = child<QAbstractButton>(bill, "cmdProcess");
    Highlight::mark(*process);
    const double markContrast = Contrast::ratio(process->palette().color(QPalette::ButtonText),
                                                process->palette().color(QPalette::Button));
    Highlight::clear(*process);
    const QColor cleared = process->palette().color(QPalette::ButtonText);
    QApplication::setPalette(desktops);
    QVERIFY2(hintContrast >= 4.5, qPrintable(QString::number(hintContrast)));
    QVERIFY2(markContrast >= 4.5, qPrintable(QString::number(markContrast)));
    QCOMPARE(cleared, palette.color(QPalette::ButtonText));
}

VAZPAY_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
