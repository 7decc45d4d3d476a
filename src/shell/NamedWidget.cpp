#include "shell/NamedWidget.h"

#include <QLineEdit>

QLineEdit* makeDisplayBox(QWidget* parent, const char* objectName, Weight weight)
{
    auto* box = makeNamed<QLineEdit>(parent, objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (weight == Weight::Bold) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    return box;
}
