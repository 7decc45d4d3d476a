#pragma once

#include <QWidget>

class QLabel;

// The start-up panel: the logo and the version, shown while the main window
// comes up. Any key unloads it.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the panel, then mainWindow, then hides the panel.
    void presentMainWindow(QWidget& mainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
