#pragma once

#include "sources/Source.h"

#include <QObject>

class QComboBox;
class QPushButton;
class QWidget;
struct AppContext;

// "Change Source" of an operate window: the connected sources in a list that
// takes the button's place until one is picked.
class SourceSwitch : public QObject {
    Q_OBJECT

public:
    // The controls are the window's children; the window lays them out.
    SourceSwitch(const AppContext& context, QWidget& window);

    QPushButton& button() const { return *m_cmdChangeSource; }
    QComboBox& list() const { return *m_comboDB; }

signals:
    // The list of sources is shown: the window sets its own list aside.
    void opened();
    // A source was picked from a list of sourcesListed entries.
    void picked(Source source, int sourcesListed);
    // The list is gone again, after a pick.
    void closed();

private:
    void open();
    void choose(int index);

    const AppContext& m_context;
    QWidget& m_window;
    QPushButton* m_cmdChangeSource = nullptr;
    QComboBox* m_comboDB = nullptr;
};
