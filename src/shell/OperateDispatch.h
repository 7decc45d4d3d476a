#pragma once

#include <QPointer>

#include <array>

class OperatePayment;
class QWidget;
struct AppContext;
struct SharedState;

// The operate windows of the four sources, kept for the run once opened: a
// window hidden and shown again keeps its list and reads it afresh.
class OperateDispatch {
public:
    OperateDispatch(const AppContext& context, SharedState& state, QWidget& mainWindow);

    // Opens the window of a source (1 to 4) over the main window, which takes
    // no input while it is shown; a source outside 1 to 4 opens nothing. A
    // window already open comes to the front.
    void GetOperateForm(int source);
    OperatePayment* window(int source) const;

private:
    const AppContext& m_context;
    SharedState& m_state;
    QWidget& m_mainWindow;
    std::array<QPointer<OperatePayment>, 4> m_windows;
};
