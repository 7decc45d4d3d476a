#pragma once

#include "ui/Prompt.h"

class ErrorLog;

// Shows every request through another prompt, and writes the warnings, the
// errors and the reported failures to the error log first.
class LoggingPrompt final : public Prompt {
public:
    LoggingPrompt(Prompt& shown, const ErrorLog& log);

    Answer ask(QWidget* parent, const Request& request) override;
    std::optional<CsvTarget> csvFileToWrite(QWidget* parent, const QString& caption,
                                            const QString& suggestedPath) override;
    std::optional<QString> pdfFileToWrite(QWidget* parent, const QString& caption,
                                          const QString& suggestedPath) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> textToEnter(QWidget* parent, const QString& caption,
                                       const QString& label) override;

private:
    Prompt& m_shown;
    const ErrorLog& m_log;
};
