#pragma once

#include "data/DbResult.h"
#include "data/SettingsDatabase.h"

#include <QObject>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct AppContext;
struct SharedState;

// The default language of the payment page: the frame that shows it with its
// Change button, and the choice among the languages of the settings database
// with the flag and character set of the one picked. Outside the setup wizard
// a language is stored only by Save; the four values stored always come from
// one good pick.
class LanguageChoice : public QObject {
    Q_OBJECT

public:
    // The shown frame is made inside shownFrameParent, the choice over window.
    LanguageChoice(const AppContext& context, SharedState& state, const SettingsDatabase& settings,
                   QWidget& shownFrameParent, QWidget& window);

    QGroupBox& shownFrame() const { return *m_frameLang; }
    QGroupBox& choiceFrame() const { return *m_frameLangSelect; }
    QPushButton& closeButton() const { return *m_cmdCloseLang; }

    // Change: lists the languages and opens the choice.
    void open();
    // The setup wizard stores the language through its own Next.
    void setSaveAndCloseVisible(bool visible);
    void focusList();
    // True until a good language is picked while the wizard runs.
    bool pending() const { return m_pending; }
    void setPending(bool pending) { m_pending = pending; }
    // Stores the last good pick as the default language and closes the
    // choice (Save); false when there is none or it could not be stored.
    bool store();

signals:
    void opened();
    void closed();

private:
    void createShownFrame(QWidget& parent);
    void createChoiceFrame(QWidget& window);
    void pick(const QString& name);
    // The language's row, checked to have its flag and page texts.
    DbResult<LanguageRow> usableLanguage(const QString& name) const;
    void close();
    void leaveChoice();
    void showStoredLanguage();
    static QString shownName(const QString& code, const QString& name);

    const AppContext& m_context;
    SharedState& m_state;
    const SettingsDatabase& m_settings;
    std::optional<LanguageRow> m_picked;
    bool m_pending = false;
    bool m_saveAndCloseVisible = true;

    QGroupBox* m_frameLang = nullptr;
    QLineEdit* m_txtDefLang = nullptr;
    QPushButton* m_cmdChngLang = nullptr;
    QGroupBox* m_frameLangSelect = nullptr;
    QComboBox* m_comboLang = nullptr;
    QLabel* m_picFlag = nullptr;
    QLineEdit* m_txtIsoCharset = nullptr;
    QLineEdit* m_txtLang = nullptr;
    QLineEdit* m_txtISOname = nullptr;
    QPushButton* m_cmdSaveLang = nullptr;
    QPushButton* m_cmdCloseLang = nullptr;
};
