#include "shell/MessageBoxPrompt.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(Prompt::Icon icon)
{
    switch (icon) {
    case Prompt::Icon::Information:
        return QMessageBox::Information;
    case Prompt::Icon::Warning:
        return QMessageBox::Warning;
    case Prompt::Icon::Question:
        return QMessageBox::Question;
    case Prompt::Icon::Critical:
        return QMessageBox::Critical;
    case Prompt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Prompt::Answer MessageBoxPrompt::ask(QWidget* parent, const Request& request)
{
    const bool question = request.buttons == Buttons::YesNo;
    QMessageBox box(boxIcon(request.icon), shownTitle(request), request.text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int chosen = box.exec();
    if (!question)
        return Answer::Ok;
    return chosen == QMessageBox::Yes ? Answer::Yes : Answer::No;
}
