/*
 * Each convenience call builds a Request and hands it to the virtual ask, which a subclass
 * implements. The Message overloads show the translated text and pass the English text on as
 * loggedText. confirm and confirmRisky return true only when the answer is Yes. mayCloseUnsaved
 * turns the three-way answer into whether the window may close.
 */
#include "ui/Prompt.h"

#include "core/AppInfo.h"

void Prompt::warning(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, {Icon::Warning, title, text, Buttons::Ok});
}

void Prompt::information(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, {Icon::Information, title, text, Buttons::Ok});
}

void Prompt::message(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, {Icon::None, title, text, Buttons::Ok});
}

void Prompt::failure(QWidget* parent, const QString& text, const QString& title)
{
    // A failure has no icon, but its failure flag marks it for the error log.
    ask(parent, {Icon::None, title, text, Buttons::Ok, true});
}

bool Prompt::confirm(QWidget* parent, const QString& text, const QString& title)
{
    return ask(parent, {Icon::Question, title, text, Buttons::YesNo}) == Answer::Yes;
}

void Prompt::warning(QWidget* parent, const Message& text, const QString& title)
{
    ask(parent, {Icon::Warning, title, text.shown(), Buttons::Ok, false, text.english()});
}

void Prompt::information(QWidget* parent, const Message& text, const QString& title)
{
    ask(parent, {Icon::Information, title, text.shown(), Buttons::Ok, false, text.english()});
}

void Prompt::message(QWidget* parent, const Message& text, const QString& title)
{
    ask(parent, {Icon::None, title, text.shown(), Buttons::Ok, false, text.english()});
}

void Prompt::failure(QWidget* parent, const Message& text, const QString& title)
{
    ask(parent, {Icon::None, title, text.shown(), Buttons::Ok, true, text.english()});
}

bool Prompt::confirm(QWidget* parent, const Message& text, const QString& title)
{
    return ask(parent, {Icon::Question, title, text.shown(), Buttons::YesNo, false, text.english()}) ==
           Answer::Yes;
}

bool Prompt::confirmRisky(QWidget* parent, const Message& text, const QString& title)
{
    // A default of No means that pressing Enter refuses.
    return ask(parent, {Icon::Question, title, text.shown(), Buttons::YesNo, false, text.english(),
                        Answer::No}) == Answer::Yes;
}

bool Prompt::mayCloseUnsaved(QWidget* parent, const Message& text, const std::function<bool()>& save)
{
    // The empty title makes shownTitle fall back to the program's title. Cancel is the default
    // button.
    switch (ask(parent, {Icon::Question,
                         {},
                         text.shown(),
                         Buttons::SaveDiscardCancel,
                         false,
                         text.english(),
                         Answer::Cancel})) {
    case Answer::Save:
        // The window closes only if save reports that it saved.
        return save();
    case Answer::Discard:
        return true;
    // Cancel, or any other answer, keeps the window open.
    default:
        return false;
    }
}

QString Prompt::shownTitle(const Request& request)
{
    // An empty title falls back to the program's title.
    return request.title.isEmpty() ? AppInfo::title() : request.title;
}
