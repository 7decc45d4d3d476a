/*
 * Builds named child widgets: a read-only display box, optionally bold, and a way to set a combo
 * box back to its prompt with nothing selected.
 */
#include "shell/NamedWidget.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit* makeDisplayBox(QWidget* parent, const char* objectName, Weight weight)
{
    auto* box = makeNamed<QLineEdit>(parent, objectName);
    box->setReadOnly(true);
    // NoFocus keeps the box out of the Tab order, in addition to making it read-only.
    box->setFocusPolicy(Qt::NoFocus);
    if (weight == Weight::Bold) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    return box;
}

void showPromptText(QComboBox& box, const QString& prompt)
{
    box.setCurrentIndex(-1);
    // An editable box shows the prompt in its emptied line edit; a non-editable one shows it
    // through the combo box itself.
    if (QLineEdit* text = box.lineEdit()) {
        text->clear();
        text->setPlaceholderText(prompt);
    } else {
        box.setPlaceholderText(prompt);
    }
}
