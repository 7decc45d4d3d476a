#include "app/OperateDispatch.h"

#include "core/SharedState.h"
#include "orders/OperatePayment.h"
#include "ui/SecondaryWindow.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

namespace {

// Operate windows stand this far above the main window.
constexpr int kAboveMainWindowTwips = 2040;

std::size_t slot(Source source)
{
    return std::size_t(numberOf(source) - numberOf(Source::OwnRegister));
}

} // namespace

OperateDispatch::OperateDispatch(const AppContext& context, SharedState& state, QWidget& mainWindow)
    : m_context(context)
    , m_state(state)
    , m_mainWindow(mainWindow)
{}

OperatePayment* OperateDispatch::window(Source source) const
{
    return m_windows[slot(source)].data();
}

OperatePayment* OperateDispatch::loaded(Source source)
{
    QPointer<OperatePayment>& window = m_windows[slot(source)];
    // A window hidden by a switch keeps its period and reads its list afresh.
    if (window) {
        window->dbgRefresh();
        return window;
    }
    window = new OperatePayment(m_context, m_state, source, &m_mainWindow);
    window->setWindowFlag(Qt::Window);
    QObject::connect(window, &OperatePayment::sourcePicked, window,
                     [this, source](Source picked, int listed) { switchSource(source, picked, listed); });
    // Closing (Close, Escape, the title bar) ends the window and the switching counts.
    QObject::connect(window, &QDialog::finished, window, [this, source] {
        resetCounters();
        m_windows[slot(source)]->deleteLater();
    });
    if (!window->load()) {
        delete window;
        return nullptr;
    }
    return window;
}

void OperateDispatch::show(OperatePayment& window, bool blocking)
{
    // The modality is the window's while it is hidden; no nested event loop
    // runs for it, so hiding it hands the input back.
    window.hide();
    window.setWindowModality(blocking ? Qt::ApplicationModal : Qt::NonModal);
    WindowSize::placeOnScreen(window, m_mainWindow.frameGeometry().topLeft() -
                                          QPoint(0, Twips::toPixels(kAboveMainWindowTwips)));
    window.show();
    window.raise();
    window.activateWindow();
}

void OperateDispatch::GetOperateForm(Source source)
{
    if (OperatePayment* open = window(source); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    OperatePayment* opened = loaded(source);
    if (!opened)
        return;
    m_shown[slot(source)] = 1;
    show(*opened, true);
}

void OperateDispatch::switchSource(Source opener, Source picked, int sourcesListed)
{
    if (sourcesListed == 2)
        SwitchOperateWindow(opener, picked);
    else
        ChngOperateForm(opener, picked);
}

void OperateDispatch::ChngOperateForm(Source opener, Source picked)
{
    // The window switched to is made ready first: one whose source cannot be
    // opened leaves the merchant where he was.
    OperatePayment* target = loaded(picked);
    if (!target)
        return;
    if (OperatePayment* from = window(opener))
        from->hide();
    const int shown = ++m_shown[slot(picked)];
    show(*target, shown < 2);
}

void OperateDispatch::SwitchOperateWindow(Source opener, Source picked)
{
    if (sourceNumbered(m_state.userdef.txtDBid.toInt()) != opener) {
        if (OperatePayment* from = window(opener))
            from->hide();
        return;
    }
    OperatePayment* target = loaded(picked);
    if (target)
        show(*target, true);
}

void OperateDispatch::resetCounters()
{
    m_shown.fill(0);
}
