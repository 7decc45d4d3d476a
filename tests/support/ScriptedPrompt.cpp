/*
 * Stands in for every dialog: ask records each request and answers from a queue, while each file,
 * text or printer question hands back its one scripted value and then resets it, so a second
 * unscripted question is cancelled.
 */
#include "ScriptedPrompt.h"

#include <QPrinter>

Prompt::Answer ScriptedPrompt::ask(QWidget*, const Request& request)
{
    m_shown.append({request.icon, shownTitle(request), request.text, request.buttons, request.defaultAnswer});
    // An Ok-only message is recorded but touches neither the hook nor the queue, so scripted
    // answers go only to real questions.
    if (request.buttons == Buttons::Ok)
        return Answer::Ok;
    // The hook is emptied before it runs, so it runs once even if it asks a question itself.
    if (m_meanwhile)
        std::exchange(m_meanwhile, {})();
    if (m_answers.isEmpty()) {
        ++m_unscripted;
        // RetryCancel and SaveDiscardCancel get Cancel; any other choice gets No.
        return request.buttons == Buttons::RetryCancel || request.buttons == Buttons::SaveDiscardCancel
                   ? Answer::Cancel
                   : Answer::No;
    }
    return m_answers.dequeue();
}

void ScriptedPrompt::script(std::initializer_list<Answer> answers)
{
    for (const Answer answer : answers)
        m_answers.enqueue(answer);
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Shown& shown : m_shown)
        result.append(shown.text);
    return result;
}

std::optional<Prompt::CsvTarget> ScriptedPrompt::csvFileToWrite(QWidget*, const QString&,
                                                                const QString& suggestedPath)
{
    m_suggestedFile = suggestedPath;
    return std::exchange(m_file, std::nullopt);
}

std::optional<QString> ScriptedPrompt::textToEnter(QWidget*, const QString&, const QString& label)
{
    m_askedText = label;
    return std::exchange(m_text, std::nullopt);
}

std::optional<QString> ScriptedPrompt::pdfFileToWrite(QWidget*, const QString&, const QString& suggestedPath)
{
    m_suggestedFile = suggestedPath;
    const auto file = std::exchange(m_file, std::nullopt);
    if (!file)
        return std::nullopt;
    return file->path;
}

bool ScriptedPrompt::choosePrinter(QWidget*, QPrinter& printer)
{
    const auto file = std::exchange(m_printTo, std::nullopt);
    if (!file)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*file);
    return true;
}
