#pragma once

#include "ui/Prompt.h"

#include <memory>

class QMessageBox;

// The real prompt: a modal QMessageBox.
class MessageBoxPrompt final : public Prompt {
public:
    Answer ask(QWidget* parent, const Request& request) override;
    std::optional<CsvTarget> csvFileToWrite(QWidget* parent, const QString& caption,
                                            const QString& suggestedPath) override;
    std::optional<QString> pdfFileToWrite(QWidget* parent, const QString& caption,
                                          const QString& suggestedPath) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> textToEnter(QWidget* parent, const QString& caption,
                                       const QString& label) override;

    // The box a request shows: at least as wide as its title, so that the
    // title is never cut.
    static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, const Request& request);
};
