#pragma once

#include <QString>
#include <QWidget>

// Creates a child widget under the object name that windows and tests use.
template <class Widget, class... Args>
Widget* makeNamed(QWidget* parent, const char* objectName, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}
