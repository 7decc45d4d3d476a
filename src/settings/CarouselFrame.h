#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// One carousel of the settings window: the arrows, the picture of the shown
// source or provider with its tip, its number, its "Add to Processor" tick and
// its Setup button. The rows and the stepping belong to the window.
class CarouselFrame : public QGroupBox {
    Q_OBJECT

public:
    // Object names of the frame and its controls.
    struct Names {
        const char* frame;
        const char* previous;
        const char* next;
        const char* picture;
        const char* id;
        const char* tickLabel;
        const char* tick;
        const char* setup;
    };

    CarouselFrame(const Names& names, const QString& title, QWidget* parent);

    // Shows a row. A picture that cannot be read leaves the picture empty.
    void showRow(int id, bool connected, const QString& tip, const QString& pictureFile);
    void setArrowsVisible(bool visible);

    QCheckBox& tick() const { return *m_tick; }
    QPushButton& setupButton() const { return *m_setup; }
    QToolButton& nextArrow() const { return *m_next; }

signals:
    void nextClicked();
    void previousClicked();

private:
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_picture;
    QLineEdit* m_id;
    QCheckBox* m_tick;
    QPushButton* m_setup;
};
