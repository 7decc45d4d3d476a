/*
 * Shows a Prompt request as a modal QMessageBox. makeBox maps the request's icon and buttons to
 * Qt's and widens the box to fit its title. ask runs the box and maps the button that closed it
 * back to a Prompt answer.
 */
#include "shell/MessageBoxPrompt.h"

#include <QGridLayout>
#include <QMessageBox>

namespace {

// None, and any value not listed, gives no icon.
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

std::unique_ptr<QMessageBox> MessageBoxPrompt::makeBox(QWidget* parent, const Request& request)
{
    // Any button set other than YesNo or YesNoCancel shows OK alone.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.buttons == Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (request.buttons == Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    auto box = std::make_unique<QMessageBox>(boxIcon(request.icon), shownTitle(request), request.text,
                                             buttons, parent);
    // A message box sizes itself by its text alone; the title bar also needs
    // room for its buttons.
    constexpr int kTitleBarButtons = 120;
    // A title measuring 200 pixels asks for a width of at least 320 pixels.
    const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
    // The spacer fills a new bottom row across every column with zero height, so it only sets a
    // minimum width. A layout that is not a grid gets no spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

Prompt::Answer MessageBoxPrompt::ask(QWidget* parent, const Request& request)
{
    const auto box = makeBox(parent, request);
    // exec blocks until the box closes and returns the standard button that closed it.
    switch (box->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // OK has no case of its own: a pressed OK lands here as well and gives Ok for an Ok request.
    default:
        // A question closed without an answer counts as its safe answer.
        return request.buttons == Buttons::Ok            ? Answer::Ok
               : request.buttons == Buttons::YesNoCancel ? Answer::Cancel
                                                         : Answer::No;
    }
}
