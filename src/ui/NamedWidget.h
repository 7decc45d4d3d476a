#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// Creates a child widget under the object name that windows and tests use.
template <class Widget, class... Args>
Widget* makeNamed(QWidget* parent, const char* objectName, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// A text box for a value that is stored: a lone half of a character pair
// (half an emoji pasted from elsewhere) is dropped as it arrives, as it
// would be when stored, so the box always shows what is stored.
QLineEdit* makeTextBox(QWidget* parent, const char* objectName);

// A read-only text that shows a value and takes no focus.
enum class Weight { Normal, Bold };
QLineEdit* makeDisplayBox(QWidget* parent, const char* objectName, Weight weight);

// A caption for box: a screen reader speaks it as the box's name, and its
// mnemonic, if it has one, moves the focus to the box.
QLabel* makeCaption(const QString& text, QWidget& box, QWidget* parent);

// Empties a list box's text and shows prompt in its place ("Select
// Customer"): grey, gone as soon as the user types, never part of the text.
void showPromptText(QComboBox& box, const QString& prompt);
