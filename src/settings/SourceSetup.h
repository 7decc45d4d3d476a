#pragma once

#include "sources/Source.h"

#include "data/SettingsDatabase.h"

#include <QObject>

class FolderBrowser;
class QCheckBox;
class QWidget;
struct AppContext;
struct SharedState;

// Setting up the source the settings window shows: locating its database
// with the folder browser, preparing that database for VAZ Pay, and
// connecting or disconnecting the source with its "Add to Processor" tick,
// which is enabled while the setup lasts. The source in use cannot be
// disconnected.
class SourceSetup : public QObject {
    Q_OBJECT

public:
    SourceSetup(const AppContext& context, SharedState& state, const SettingsDatabase& settings,
                FolderBrowser& browser, QCheckBox& connectedTick, QWidget& window);

    // The source the carousel shows, as stored.
    void showSource(const SourceRow& source);
    void begin();

signals:
    // The setup is over. restartCarousel: the source carousel starts afresh.
    void finished(bool restartCarousel);
    // A source's folder was stored.
    void folderSaved();

private:
    bool save();
    void closeAsked();
    void connectedTickClicked(bool ticked);
    void disconnect();
    void connectAgain();
    void reportUserdefFailure(const QString& failure, const SourceRow& kept, const QString& restoreFailure);
    Source source() const;
    bool isCurrentSource() const;
    void reportPreparationFailure(const QString& error);
    // Reads the shown source's row again and shows its stored tick.
    void showStoredSource();
    void leave(bool restartCarousel);

    const AppContext& m_context;
    SharedState& m_state;
    const SettingsDatabase& m_settings;
    FolderBrowser& m_browser;
    QCheckBox& m_connectedTick;
    QWidget& m_window;
    SourceRow m_source;
};
