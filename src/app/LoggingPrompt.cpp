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
    if (request.failure || request.icon == Icon::Warning || request.icon == Icon::Critical) {
        const QWidget* window = parent ? parent->window() : nullptr;
        const QString windowName =
            window && !window->objectName().isEmpty() ? window->objectName() : AppInfo::title();
        m_log.append(windowName, request.text);
    }
    return m_shown.ask(parent, request);
}

std::optional<Prompt::CsvTarget> LoggingPrompt::csvFileToWrite(QWidget* parent, const QString& caption,
                                                              const QString& suggestedPath)
{
    return m_shown.csvFileToWrite(parent, caption, suggestedPath);
}

std::optional<QString> LoggingPrompt::textToEnter(QWidget* parent, const QString& caption, const QString& label)
{
    return m_shown.textToEnter(parent, caption, label);
}
