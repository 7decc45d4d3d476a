#pragma once

#include "data/CsvFile.h"
#include "data/WholeText.h"
#include "ui/Message.h"

#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// Every message box and question of the system goes through a Prompt, so that
// tests can read the exact texts and script the answers.
class Prompt {
public:
    enum class Icon { None, Information, Warning, Question, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel, RetryCancel, SaveDiscardCancel };
    enum class Answer { Ok, Yes, No, Cancel, Retry, Save, Discard };

    struct Request {
        Icon icon = Icon::None;
        QString title; // the program's title when empty
        QString text;
        Buttons buttons = Buttons::Ok;
        // A failure the program reports (a database, a file, the gateway),
        // whatever its icon: the error log keeps it.
        bool failure = false;
        // The text in English, for the error log; empty when text is.
        QString loggedText = {};
        // The button Enter presses; the box's own choice (Yes, Retry) when none.
        std::optional<Answer> defaultAnswer = {};
    };

    // A CSV file to write, and how the merchant's spreadsheet reads it.
    struct CsvTarget {
        QString path;
        CsvSeparator separator = CsvSeparator::Comma;
    };

    virtual ~Prompt() = default;

    // Shows the request over parent and returns the button the user chose.
    virtual Answer ask(QWidget* parent, const Request& request) = 0;
    // Asks where a CSV file is to be written, suggesting a name, and with
    // which separator; nullopt when the user cancels.
    virtual std::optional<CsvTarget> csvFileToWrite(QWidget* parent, const QString& caption,
                                                    const QString& suggestedPath) = 0;
    // Asks where a PDF file is to be written, suggesting a name; nullopt
    // when the user cancels.
    virtual std::optional<QString> pdfFileToWrite(QWidget* parent, const QString& caption,
                                                  const QString& suggestedPath) = 0;
    // Lets the user choose the printer and its pages for printer; false when
    // the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Asks for a short text (label says what for); nullopt when the user
    // cancels.
    virtual std::optional<QString> textToEnter(QWidget* parent, const QString& caption,
                                               const QString& label) = 0;

    void warning(QWidget* parent, const QString& text, const QString& title = {});
    void information(QWidget* parent, const QString& text, const QString& title = {});
    void message(QWidget* parent, const QString& text, const QString& title = {});
    bool confirm(QWidget* parent, const QString& text, const QString& title = {});
    // A failure shown as a plain message with an OK button.
    void failure(QWidget* parent, const QString& text, const QString& title = {});
    // The same for messages in the windows' language, logged in English.
    void warning(QWidget* parent, const Message& text, const QString& title = {});
    void information(QWidget* parent, const Message& text, const QString& title = {});
    void message(QWidget* parent, const Message& text, const QString& title = {});
    bool confirm(QWidget* parent, const Message& text, const QString& title = {});
    // A question whose Yes gives something up (a request on its way, a
    // stored record): No is the default, so that a stray Enter keeps it.
    bool confirmRisky(QWidget* parent, const Message& text, const QString& title = {});
    // Asks what becomes of what was typed and not saved, as a window closes:
    // Save (by save, which says whether it saved), Discard, or Cancel (the
    // default) to go on typing. Whether the window may close.
    bool mayCloseUnsaved(QWidget* parent, const Message& text, const std::function<bool()>& save);
    void failure(QWidget* parent, const Message& text, const QString& title = {});

    // The title a box shows: its own, or the program's when it names none.
    static QString shownTitle(const Request& request);
};
