/*
 * Drives widgets by object name as a user would, finding them through findNamed. ModalHandler
 * polls on a timer for a modal window, so a test can act on it while the call that opened it still
 * blocks.
 */
#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

QWidget* findNamed(const QWidget& root, const QString& objectName)
{
    // The root counts when its own name matches, so a helper can be given the very widget it
    // targets.
    if (root.objectName() == objectName)
        return const_cast<QWidget*>(&root);
    auto* found = root.findChild<QWidget*>(objectName);
    if (!found)
        qWarning("No widget named %s under %s", qPrintable(objectName), qPrintable(root.objectName()));
    return found;
}

void click(const QWidget& root, const QString& objectName)
{
    auto* button = child<QAbstractButton>(root, objectName);
    if (!button) {
        QTest::qFail(qPrintable(objectName + QStringLiteral(" is not a button")), __FILE__, __LINE__);
        return;
    }
    // A user cannot click what is hidden or disabled; neither may a test.
    if (!button->isVisible() || !button->isEnabled()) {
        QTest::qFail(qPrintable(objectName + QStringLiteral(" cannot be clicked: hidden or disabled")),
                     __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(const QWidget& root, const QString& objectName, const QString& text)
{
    auto* box = child<QLineEdit>(root, objectName);
    // A missing box, or one of another kind, is skipped without typing anything.
    if (!box)
        return;
    // Selecting all and deleting before inserting replaces the old text through the edit's own
    // editing calls, as typed input would.
    box->setFocus();
    box->selectAll();
    box->del();
    box->insert(text);
}

void pick(const QWidget& root, const QString& objectName, const QString& text)
{
    auto* list = child<QComboBox>(root, objectName);
    if (!list)
        return;
    const int index = list->findText(text);
    if (index < 0)
        qWarning("%s has no entry %s", qPrintable(objectName), qPrintable(text));
    // A missing entry gives index -1, which clears the selection, and activated still fires with
    // -1.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

bool shows(const QWidget& root, const QString& objectName)
{
    const QWidget* widget = findNamed(root, objectName);
    return widget && widget->isVisible();
}

ModalHandler::ModalHandler(QString objectName, std::function<void(QWidget&)> action)
    : m_objectName(std::move(objectName))
    , m_action(std::move(action))
    , m_timer(new QTimer(this))
    , m_pollsLeft(500)
{
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &ModalHandler::poll);
    m_timer->start();
}

void ModalHandler::poll()
{
    // 500 polls at 10 ms give about five seconds of watching before the timer stops for good.
    if (--m_pollsLeft < 0) {
        m_timer->stop();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != m_objectName || !modal->isVisible())
        return;
    m_timer->stop();
    m_handled = true;
    m_action(*modal);
    // A dialog the action left open is rejected, which ends the exec call that opened it.
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
        dialog->reject();
}
