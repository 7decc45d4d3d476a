#pragma once

#include <QLabel>

// A label that looks like a web link (underlined, link colour, hand pointer)
// and reports a click anywhere on it. Tab reaches it, it shows the focus with
// a frame, and Enter or Space opens it as a click does.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
