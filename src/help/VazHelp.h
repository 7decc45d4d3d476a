#pragma once

#include <QDialog>

class QLabel;
struct AppContext;
struct SharedState;

// The about-and-help page: title and version, the merchant's e-mail address,
// the tutorial and the maker's web site.
class VazHelp : public QDialog {
    Q_OBJECT

public:
    VazHelp(const AppContext& context, const SharedState& state, QWidget* parent = nullptr);

private:
    const AppContext& m_context;
};
