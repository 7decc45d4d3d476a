#pragma once

#include "ui/Prompt.h"

#include <QList>
#include <QQueue>

#include <functional>

// A prompt that shows nothing: it records every request with the title the
// user would see, and answers questions from a script.
class ScriptedPrompt final : public Prompt {
public:
    struct Shown {
        Icon icon;
        QString title; // as shown: the program's title when the request named none
        QString text;
        Buttons buttons;
        std::optional<Answer> defaultAnswer;
    };

    Answer ask(QWidget* parent, const Request& request) override;
    // The file scripted by chooseFile, once; nullopt (cancelled) otherwise.
    std::optional<CsvTarget> csvFileToWrite(QWidget* parent, const QString& caption,
                                            const QString& suggestedPath) override;
    void chooseFile(const QString& path, CsvSeparator separator = CsvSeparator::Comma)
    {
        m_file = CsvTarget{path, separator};
    }
    // The path scripted by chooseFile, once; nullopt (cancelled) otherwise.
    std::optional<QString> pdfFileToWrite(QWidget* parent, const QString& caption,
                                          const QString& suggestedPath) override;
    // Prints to the PDF file scripted by printTo, once; cancels otherwise.
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void printTo(const QString& pdfPath) { m_printTo = pdfPath; }
    // The text scripted by enterText, once; nullopt (cancelled) otherwise.
    std::optional<QString> textToEnter(QWidget* parent, const QString& caption,
                                       const QString& label) override;
    void enterText(const QString& text) { m_text = text; }
    // What the last text question asked.
    QString askedText() const { return m_askedText; }
    // The name the last file question suggested.
    QString suggestedFile() const { return m_suggestedFile; }

    // Answers for the next questions, in order. A question with no scripted
    // answer is answered No (Cancel when it offers Retry or Save) and counted
    // in unscriptedQuestions().
    void script(std::initializer_list<Answer> answers);
    // Runs once when the next question is asked, before it is answered:
    // what another desk does while the merchant reads the question.
    void whileAsked(std::function<void()> meanwhile) { m_meanwhile = std::move(meanwhile); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    int unscriptedQuestions() const { return m_unscripted; }
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
    std::function<void()> m_meanwhile;
    int m_unscripted = 0;
    std::optional<CsvTarget> m_file;
    std::optional<QString> m_text;
    std::optional<QString> m_printTo;
    QString m_askedText;
    QString m_suggestedFile;
};
