#pragma once

#include <QString>

// The program folder: the system's own data (configuration line, settings and
// bill databases) and its supplied files (page templates, pictures, languages,
// tutorial). Every path the system uses is made here.
class ProgramFolder {
public:
    explicit ProgramFolder(QString root);

    // $VAZPAY_HOME when set, otherwise the per-user application data folder.
    static QString defaultRoot();
    // The folder the command line names (--home), else the default one.
    static QString rootFor(const QString& named);

    QString root() const { return m_root; }
    QString path(const QString& relative) const;

    QString userdefFile() const;
    QString settingsFile() const;
    QString settingsDatabase() const;
    QString orderDatabase() const;
    QString paymentJournal() const;
    QString errorLog() const;
    // The sizes the merchant gave the windows, kept between runs.
    QString windowSizesFile() const;
    QString templatesFolder() const;
    QString templateFile(const QString& name) const;
    QString imageFile(const QString& name) const;
    QString languageFile(const QString& languageName, const QString& name) const;
    QString tutorialIndex() const;
    // The file translatedName in folder (relative) where the program folder
    // has it, the English one otherwise: a page or template in the windows'
    // language, named by the translation.
    QString inWindowLanguage(const QString& folder, const QString& translatedName,
                             const QString& englishName) const;

private:
    QString m_root;
};
