#include "DemoProgramFolder.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/WindowLanguage.h"
#include "core/SharedState.h"
#include "customers/CustomerDetails.h"
#include "help/VazHelp.h"
#include "history/PaymentHistory.h"
#include "orders/OperatePayment.h"
#include "orders/PrepPayment.h"
#include "settings/CompanyDetails.h"
#include "ui/Contrast.h"
#include "ui/Highlight.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

} // namespace

// Every control of every daily window has a name a screen reader can speak,
// in English and in Norwegian.
class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void ownColoursKeepTheirContrast_data();
    void ownColoursKeepTheirContrast();

private:
    std::unique_ptr<TestApp> m_app;
    SharedState m_state;
};

void tst_Accessibility::init()
{
    m_app = std::make_unique<TestApp>();
    QCOMPARE(DemoProgramFolder::prepare(m_app->context().folder, 2026, m_app->clock.today(), {40, 300}),
             QString());
    m_app->programFolder.writeUserdef(configuredUserdef());
    m_state = SharedState();
    m_state.userdef = configuredUserdef();
}

void tst_Accessibility::cleanup()
{
    m_app.reset();
    WindowLanguage::use(WindowLanguage::Choice::English);
}

using Opener = std::function<std::unique_ptr<QWidget>(const AppContext&, SharedState&)>;
Q_DECLARE_METATYPE(Opener)

void tst_Accessibility::everyControlHasAName_data()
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
             return std::make_unique<OperatePayment>(context, state, Source::OwnRegister);
         }},
        {"customers", [](const AppContext& context,
                         SharedState& state) { return std::make_unique<CustomerDetails>(context, state); }},
        {"payments",
         [](const AppContext& context, SharedState&) { return std::make_unique<PaymentHistory>(context); }},
        {"company details",
         [](const AppContext& context, SharedState& state) {
             return std::make_unique<CompanyDetails>(context, state);
         }},
        {"help", [](const AppContext& context,
                    SharedState& state) { return std::make_unique<VazHelp>(context, state); }},
    };
    for (const bool norwegian : {false, true})
        for (const auto& [name, open] : windows)
            QTest::addRow("%s, %s", name, norwegian ? "Norwegian" : "English") << norwegian << open;
}

void tst_Accessibility::everyControlHasAName()
{
    QFETCH(bool, norwegian);
    QFETCH(Opener, open);
    WindowLanguage::use(norwegian ? WindowLanguage::Choice::NorwegianBokmal
                                  : WindowLanguage::Choice::English);
    std::unique_ptr<PayProc_index> mainWindow;
    std::unique_ptr<QWidget> window = open(m_app->context(), m_state);
    if (!window)
        mainWindow = m_app->launch();
    QWidget& shown = window ? *window : static_cast<QWidget&>(*mainWindow);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QStringList nameless = namelessControls(shown);
    QVERIFY2(nameless.isEmpty(),
             qPrintable(QStringLiteral("without a name: ") + nameless.join(QStringLiteral(", "))));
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
