#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QTimer;

// Finds a descendant of root by object name; fails the test when it is
// missing or of another kind.
template <class Widget = QWidget> Widget* child(const QWidget& root, const QString& objectName);

QWidget* findNamed(const QWidget& root, const QString& objectName);

// Clicks a button as the user would; fails the test when it is missing,
// hidden or disabled.
void click(const QWidget& root, const QString& objectName);
// Replaces the text of a line edit as typed input.
void type(const QWidget& root, const QString& objectName, const QString& text);
// Selects the entry of a combo box with this text.
void pick(const QWidget& root, const QString& objectName, const QString& text);
// Visible to the user, with the window shown.
bool shows(const QWidget& root, const QString& objectName);

// Acts on the modal window with this object name as soon as it shows, then
// closes it if the action did not. Stops watching after a few seconds.
class ModalHandler : public QObject {
    Q_OBJECT

public:
    ModalHandler(QString objectName, std::function<void(QWidget&)> action);
    bool handled() const { return m_handled; }

private:
    void poll();

    QString m_objectName;
    std::function<void(QWidget&)> m_action;
    QTimer* m_timer;
    int m_pollsLeft;
    bool m_handled = false;
};

template <class Widget> Widget* child(const QWidget& root, const QString& objectName)
{
    return qobject_cast<Widget*>(findNamed(root, objectName));
}
