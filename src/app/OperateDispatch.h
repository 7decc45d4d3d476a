#pragma once

#include "sources/Source.h"

#include <QPointer>

#include <array>

class OperatePayment;
class QWidget;
struct AppContext;
struct SharedState;

// The operate windows of the four sources: a window hidden by a switch
// stays, keeps its period and reads its list afresh when it comes back; one
// that is closed goes. The main window takes no input while one is shown from it; a window
// switched to for the second time or later no longer blocks the others.
class OperateDispatch {
public:
    OperateDispatch(const AppContext& context, SharedState& state, QWidget& mainWindow);

    // Opens the window of a source from the main window; a window already
    // shown comes to the front.
    void GetOperateForm(Source source);
    OperatePayment* window(Source source) const;

private:
    // From the window of source opener to the window of source picked.
    void switchSource(Source opener, Source picked, int sourcesListed);
    void ChngOperateForm(Source opener, Source picked);
    void SwitchOperateWindow(Source opener, Source picked);
    // The window of a source, made and loaded; null when its source could
    // not be opened (the merchant was told why).
    OperatePayment* loaded(Source source);
    void show(OperatePayment& window, bool blocking);
    void resetCounters();

    const AppContext& m_context;
    SharedState& m_state;
    QWidget& m_mainWindow;
    std::array<QPointer<OperatePayment>, 4> m_windows;
    // SIDcnt1 to SIDcnt4: how often each window was shown since the last Close.
    std::array<int, 4> m_shown{};
};
