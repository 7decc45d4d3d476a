/*
 * Keeps one operate window per source, 1 to 4, in a fixed array of guarded pointers. Each window
 * is created on its first request and reused after that.
 */
#include "shell/OperateDispatch.h"

#include "orders/OperatePayment.h"
#include "shell/SecondaryWindow.h"
#include "shell/Twips.h"

namespace {

// Operate windows stand this far above the main window.
constexpr int kAboveMainWindowTwips = 2040;

} // namespace

OperateDispatch::OperateDispatch(const AppContext& context, SharedState& state, QWidget& mainWindow)
    : m_context(context)
    , m_state(state)
    , m_mainWindow(mainWindow)
{}

OperatePayment* OperateDispatch::window(int source) const
{
    // Sources map to slots 0 to 3, so source 3 reads m_windows[2]. A guarded pointer reads as null
    // once its window has been destroyed.
    return source >= 1 && source <= 4 ? m_windows[std::size_t(source - 1)].data() : nullptr;
}

void OperateDispatch::GetOperateForm(int source)
{
    if (source < 1 || source > 4)
        return;
    QPointer<OperatePayment>& window = m_windows[std::size_t(source - 1)];
    // A window that is already visible is only brought forward, not loaded again.
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    // A null pointer means the window was never made or has since been destroyed. Either way, a
    // new one is made as a child of the main window.
    if (!window) {
        window = new OperatePayment(m_context, m_state, source, &m_mainWindow);
        window->setWindowFlag(Qt::Window);
        // Shown modally without a nested event loop: hiding it gives the main
        // window back.
        window->setWindowModality(Qt::ApplicationModal);
    }
    // When load fails, the window stays hidden but is kept for the next request.
    if (!window->load())
        return;
    // The target point is the main window's top-left frame corner, raised by the constant
    // converted to pixels.
    SecondaryWindow::placeOnScreen(*window, m_mainWindow.frameGeometry().topLeft() -
                                                QPoint(0, Twips::toPixels(kAboveMainWindowTwips)));
    window->show();
}
