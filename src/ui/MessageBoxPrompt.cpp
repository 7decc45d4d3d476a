/*
 * Implements Prompt with modal Qt dialogs. makeBox maps a request's icon, buttons and default
 * answer onto a QMessageBox and widens it for its title; ask runs it and maps the clicked button
 * back to an Answer, treating a close as the safest answer. File prompts use a save-mode file
 * dialog that adds a default ending, and the CSV prompt also returns the separator chosen by
 * filter. Printer choice and text entry wrap QPrintDialog and QInputDialog, with cancel giving
 * false or nullopt.
 */
#include "ui/MessageBoxPrompt.h"

#include "ui/WindowSize.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>

namespace {

// Icon::None and any value outside the cases give NoIcon.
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

// Used only to set the box's default button.
QMessageBox::StandardButton standardButton(Prompt::Answer answer)
{
    switch (answer) {
    case Prompt::Answer::Ok:
        return QMessageBox::Ok;
    case Prompt::Answer::Yes:
        return QMessageBox::Yes;
    case Prompt::Answer::No:
        return QMessageBox::No;
    case Prompt::Answer::Cancel:
        return QMessageBox::Cancel;
    case Prompt::Answer::Retry:
        return QMessageBox::Retry;
    case Prompt::Answer::Save:
        return QMessageBox::Save;
    case Prompt::Answer::Discard:
        return QMessageBox::Discard;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoButton;
}

// A file dialog that asks for a file to write, of one of filters; a name
// typed without an ending gets suffix. Wholly on a small screen too.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& caption, const QString& suggestedPath,
               const QStringList& filters, const QString& suffix)
        : QFileDialog(parent, caption, suggestedPath)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setNameFilters(filters);
        setDefaultSuffix(suffix);
        WindowSize::fit(*this, sizeHint(), {});
    }

    // The file chosen; none when the merchant cancelled.
    std::optional<QString> chosen()
    {
        // An accepted dialog with no file selected counts as a cancel.
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return std::nullopt;
        // A save dialog yields one file, so the first is taken.
        return selectedFiles().constFirst();
    }
};

} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompt::makeBox(QWidget* parent, const Request& request)
{
    // Ok is kept for Buttons::Ok and any value not listed below.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.buttons == Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    else if (request.buttons == Buttons::YesNoCancel)
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    else if (request.buttons == Buttons::RetryCancel)
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
    else if (request.buttons == Buttons::SaveDiscardCancel)
        buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    auto box = std::make_unique<QMessageBox>(boxIcon(request.icon), shownTitle(request), request.text,
                                             buttons, parent);
    // Without a default answer, QMessageBox chooses its own default button.
    if (request.defaultAnswer)
        box->setDefaultButton(standardButton(*request.defaultAnswer));
    // A message box sizes itself by its text alone; the title bar also needs
    // room for its buttons.
    constexpr int kTitleBarButtons = 120;
    // Example: a title 200 pixels wide gives a 320-pixel spacer.
    const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
    // The spacer goes in a new row across all columns, so it adds width but no height; a layout
    // that is not a grid keeps the box's own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

Prompt::Answer MessageBoxPrompt::ask(QWidget* parent, const Request& request)
{
    const auto box = makeBox(parent, request);
    // exec returns the standard button that was clicked.
    switch (box->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    // Ok clicked lands here too and maps back to Answer::Ok through Buttons::Ok; Escape or the
    // title bar's close reach the fallback answers.
    default:
        // A question closed without an answer counts as its safe answer.
        switch (request.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
        case Buttons::SaveDiscardCancel:
            return Answer::Cancel;
        }
        // Only for a Buttons value outside the enum.
        return Answer::No;
    }
}

std::optional<Prompt::CsvTarget> MessageBoxPrompt::csvFileToWrite(QWidget* parent, const QString& caption,
                                                                  const QString& suggestedPath)
{
    // Both filters share the *.csv pattern and differ only in text; the separator is read back
    // from which filter is selected.
    const QString commas =
        QCoreApplication::translate("MessageBoxPrompt", "CSV with commas, decimal point (*.csv)");
    const QString semicolons =
        QCoreApplication::translate("MessageBoxPrompt", "CSV with semicolons, decimal comma (*.csv)");
    SaveDialog dialog(parent, caption, suggestedPath, {commas, semicolons}, QStringLiteral("csv"));
    // What the merchant's own spreadsheet most likely reads.
    dialog.selectNameFilter(QLocale().decimalPoint() == QStringLiteral(",") ? semicolons : commas);
    const auto chosen = dialog.chosen();
    if (!chosen)
        return std::nullopt;
    // Comparing with the translated text works because the same strings were given to the dialog.
    return CsvTarget{*chosen, dialog.selectedNameFilter() == semicolons ? CsvSeparator::Semicolon
                                                                        : CsvSeparator::Comma};
}

std::optional<QString> MessageBoxPrompt::pdfFileToWrite(QWidget* parent, const QString& caption,
                                                        const QString& suggestedPath)
{
    // One filter; pdf is appended when the typed name has no ending.
    SaveDialog dialog(parent, caption, suggestedPath,
                      {QCoreApplication::translate("MessageBoxPrompt", "PDF file (*.pdf)")},
                      QStringLiteral("pdf"));
    return dialog.chosen();
}

bool MessageBoxPrompt::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    // A cancel returns false.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> MessageBoxPrompt::textToEnter(QWidget* parent, const QString& caption,
                                                     const QString& label)
{
    bool entered = false;
    // entered is false on cancel; an empty text confirmed with OK comes back as an empty string,
    // not nullopt.
    const QString text = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, {}, &entered);
    if (!entered)
        return std::nullopt;
    return text;
}
