/*
 * Wraps another Prompt and logs before showing. ask writes failures, warnings and critical
 * messages to the error log, then lets the wrapped prompt show them and answer. Every other call
 * passes straight through to the wrapped prompt.
 */
#include "app/LoggingPrompt.h"

#include "app/ErrorLog.h"
#include "core/AppInfo.h"

#include <QWidget>

LoggingPrompt::LoggingPrompt(Prompt& shown, const ErrorLog& log)
    : m_shown(shown)
    , m_log(log)
{}

Prompt::Answer LoggingPrompt::ask(QWidget* parent, const Request& request)
{
    // Questions and information are not logged; only failures and the two alarming icons are.
    if (request.failure || request.icon == Icon::Warning || request.icon == Icon::Critical) {
        // In English, for support to read, under the window's name and its
        // caption as the merchant saw it.
        const QWidget* window = parent ? parent->window() : nullptr;
        // Falls back to the program's title when there is no parent window or it has no object
        // name. A caption is added in quotes, for example Export "Orders".
        QString windowName =
            window && !window->objectName().isEmpty() ? window->objectName() : AppInfo::title();
        if (window && !window->windowTitle().trimmed().isEmpty())
            windowName += QStringLiteral(" \"%1\"").arg(window->windowTitle().trimmed());
        // loggedText, when set, is logged in place of the text shown to the merchant.
        m_log.append(windowName, request.loggedText.isEmpty() ? request.text : request.loggedText);
    }
    // The line is written before the prompt opens, so it is in the log while the box stays open.
    return m_shown.ask(parent, request);
}

std::optional<Prompt::CsvTarget> LoggingPrompt::csvFileToWrite(QWidget* parent, const QString& caption,
                                                               const QString& suggestedPath)
{
    return m_shown.csvFileToWrite(parent, caption, suggestedPath);
}

std::optional<QString> LoggingPrompt::pdfFileToWrite(QWidget* parent, const QString& caption,
                                                     const QString& suggestedPath)
{
    return m_shown.pdfFileToWrite(parent, caption, suggestedPath);
}

bool LoggingPrompt::choosePrinter(QWidget* parent, QPrinter& printer)
{
    return m_shown.choosePrinter(parent, printer);
}

std::optional<QString> LoggingPrompt::textToEnter(QWidget* parent, const QString& caption,
                                                  const QString& label)
{
    return m_shown.textToEnter(parent, caption, label);
}
