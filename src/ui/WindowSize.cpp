#include "ui/WindowSize.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>

namespace {

const QString kSizeKey = QStringLiteral("%1/size");
const QString kColumnsKey = QStringLiteral("%1/columns");

QSize frameOf(const QWidget& window)
{
    return window.frameGeometry().size() - window.geometry().size();
}

// Room the window manager takes around a window: title bar and borders. Until
// the window was shown they are taken to be those of the window it opens
// over; once it is shown it is kept on the screen with its own.
QSize frameAllowance(const QWidget& window)
{
    const QSize own = frameOf(window);
    if (!own.isNull() || window.isVisible() || !window.parentWidget())
        return own;
    return frameOf(*window.parentWidget()->window());
}

QRect availableFor(const QWidget& window)
{
    if (const QScreen* screen = window.screen())
        return screen->availableGeometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

// On a screen too low for the window's contents the gaps between them
// shrink first, so that every box keeps the height its text needs.
void tighten(QWidget& window)
{
    constexpr int kSpacing = 2;
    constexpr int kMargin = 4;
    for (QLayout* layout : window.findChildren<QLayout*>()) {
        layout->setSpacing(qMin(layout->spacing(), kSpacing));
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->setVerticalSpacing(qMin(grid->verticalSpacing(), kSpacing));
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(qMin(margins.left(), kMargin), qMin(margins.top(), kMargin),
                                   qMin(margins.right(), kMargin), qMin(margins.bottom(), kMargin));
        layout->activate();
    }
}

QSize screenRoom(const QWidget& window)
{
    const QRect available = availableFor(window);
    return available.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                               : available.size() - frameAllowance(window);
}

// Watches one window: keeps it on the screen when it is shown, never below
// its smallest size, and remembers its size when it is hidden.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget& window, QSize smallest, QString memoryFile)
        : QObject(&window)
        , m_window(window)
        , m_smallest(smallest)
        , m_memoryFile(std::move(memoryFile))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        // The window manager frames the window after it is shown, and the
        // program may move it then: a title bar pushed above the screen, or a
        // frame larger than it, is mended whenever it happens. Where else the
        // merchant drags it is the merchant's choice.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { keepOnScreen(); });
        else if (m_window.isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            QTimer::singleShot(0, this, [this] {
                if (titleBarOutOfReach())
                    keepOnScreen();
            });
        else if (event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { makeRoom(); });
        else if (event->type() == QEvent::Hide && !m_memoryFile.isEmpty() && !m_window.objectName().isEmpty())
            WindowMemory(m_memoryFile).setSize(m_window.objectName(), m_window.size());
        return false;
    }

private:
    // A part shown later (a setup frame, a longer text) may need more than
    // the window had: it grows as far as the screen lets it. The layout may
    // have set the window's least size to its own meanwhile: the smallest
    // size stays.
    void makeRoom()
    {
        const QLayout* layout = m_window.layout();
        if (!layout)
            return;
        const QSize least = m_smallest.expandedTo(m_window.minimumSize())
                                .expandedTo(layout->totalMinimumSize())
                                .boundedTo(screenRoom(m_window));
        if (least == m_window.minimumSize())
            return;
        m_window.setMinimumSize(least);
        m_window.resize(m_window.size().expandedTo(least));
        if (m_window.isVisible())
            keepOnScreen();
    }

    bool titleBarOutOfReach() const
    {
        const QRect frame = m_window.frameGeometry();
        const QRect available = availableFor(m_window);
        return !available.isEmpty() &&
               (frame.top() < available.top() || frame.height() > available.height() ||
                frame.width() > available.width());
    }

    void keepOnScreen()
    {
        const QRect frame = m_window.frameGeometry();
        const QRect available = availableFor(m_window);
        if (!m_window.isVisible() || available.isEmpty() || available.contains(frame))
            return;
        // A window as large as the screen leaves no room for its title bar
        // once it has one: it gives up what the frame takes.
        const QSize fits = (available.size() - (frame.size() - m_window.size())).boundedTo(m_window.size());
        if (fits != m_window.size()) {
            m_window.setMinimumSize(m_window.minimumSize().boundedTo(fits));
            m_window.resize(fits);
        }
        WindowSize::placeOnScreen(m_window, frame.topLeft());
    }

    QWidget& m_window;
    QSize m_smallest;
    QString m_memoryFile;
};

} // namespace

WindowMemory::WindowMemory(QString iniPath)
    : m_iniPath(std::move(iniPath))
{}

std::optional<QSize> WindowMemory::size(const QString& window) const
{
    const QSize stored = QSettings(m_iniPath, QSettings::IniFormat).value(kSizeKey.arg(window)).toSize();
    if (!stored.isValid() || stored.isEmpty())
        return std::nullopt;
    return stored;
}

void WindowMemory::setSize(const QString& window, QSize size) const
{
    QSettings settings(m_iniPath, QSettings::IniFormat);
    if (settings.value(kSizeKey.arg(window)).toSize() != size)
        settings.setValue(kSizeKey.arg(window), size);
}

QList<int> WindowMemory::columnWidths(const QString& list) const
{
    QList<int> widths;
    const QVariantList stored =
        QSettings(m_iniPath, QSettings::IniFormat).value(kColumnsKey.arg(list)).toList();
    for (const QVariant& width : stored)
        widths.append(qMax(0, width.toInt()));
    return widths;
}

void WindowMemory::setColumnWidths(const QString& list, const QList<int>& widths) const
{
    QVariantList stored;
    for (int width : widths)
        stored.append(width);
    QSettings settings(m_iniPath, QSettings::IniFormat);
    if (settings.value(kColumnsKey.arg(list)).toList() != stored)
        settings.setValue(kColumnsKey.arg(list), stored);
}

namespace WindowSize {

void fit(QWidget& window, QSize smallest, const QString& memoryFile)
{
    if (QLayout* layout = window.layout()) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        layout->activate();
    }
    const QSize room = screenRoom(window);
    if (window.minimumSizeHint().height() > room.height())
        tighten(window);
    const QSize least = smallest.expandedTo(window.minimumSizeHint()).boundedTo(room);
    window.setMinimumSize(least);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize shown = least;
    if (!memoryFile.isEmpty() && !window.objectName().isEmpty()) {
        if (const auto remembered = WindowMemory(memoryFile).size(window.objectName()))
            shown = remembered->expandedTo(least);
    }
    window.resize(shown.boundedTo(room.expandedTo(least)));
    new SizeKeeper(window, smallest, memoryFile);
}

void atLeast(QWidget& part, QSize size)
{
    part.setMinimumSize(size.expandedTo(part.minimumSizeHint()));
}

void atLeastWidth(QWidget& part, int width)
{
    part.setMinimumWidth(qMax(width, part.minimumSizeHint().width()));
}

void placeOnScreen(QWidget& window, QPoint topLeft)
{
    QPoint place = topLeft;
    const QRect available = availableFor(window);
    if (!available.isEmpty()) {
        const QSize frame = window.geometry().size() + frameAllowance(window);
        place.setX(qBound(available.left(), place.x(),
                          qMax(available.left(), available.right() + 1 - frame.width())));
        place.setY(qBound(available.top(), place.y(),
                          qMax(available.top(), available.bottom() + 1 - frame.height())));
    }
    window.move(place);
}

void placeClearOf(QWidget& window, const QRect& opener, int left, const QRect& keepInSight)
{
    const QSize outer = window.size() + frameAllowance(window);
    const QRect available = availableFor(window);
    // Beside the opener first; on a screen too small for that, in a corner of
    // the screen, over the opener but clear of what must stay in sight.
    const QPoint places[] = {
        {left, opener.top() - outer.height()},
        {left, opener.bottom() + 1},
        {opener.right() + 1, opener.top()},
        {opener.left() - outer.width(), opener.top()},
        available.topLeft(),
        {available.right() + 1 - outer.width(), available.top()},
        {available.left(), available.bottom() + 1 - outer.height()},
        {available.right() + 1 - outer.width(), available.bottom() + 1 - outer.height()},
    };
    for (const QPoint& place : places) {
        const QRect covered(place, outer);
        if (available.contains(covered) && !covered.intersects(keepInSight)) {
            window.move(place);
            return;
        }
    }
}

} // namespace WindowSize
