/*
 * Builds the start-up panel: the logo above a bold version label, sized from twips and centred on
 * the primary screen. presentMainWindow shows the panel, centres and shows the main window, then
 * hides the panel, so the panel is on screen only while the main window is shown. Any key closes
 * the panel after the usual key handling.
 */
#include "app/frmSplash.h"

#include "core/AppInfo.h"
#include "ui/NamedWidget.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kWidthTwips = 6000;
constexpr int kHeightTwips = 1830;

// Without a primary screen the window keeps the position it already has.
void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/ui/logo.png")));
    logo->setAlignment(Qt::AlignCenter);
    auto* lbSwV = makeNamed<QLabel>(this, "lbSwV", AppInfo::versionLabel());
    lbSwV->setAlignment(Qt::AlignCenter);
    QFont font = lbSwV->font();
    font.setBold(true);
    lbSwV->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo, 1);
    layout->addWidget(lbSwV);
    // The twip size is only a lower bound: if the layout needs more room for the logo and label,
    // the minimum size hint wins.
    setFixedSize(Twips::size(kWidthTwips, kHeightTwips).expandedTo(minimumSizeHint()));
    centreOnScreen(*this);
}

void frmSplash::presentMainWindow(QWidget& mainWindow)
{
    show();
    centreOnScreen(mainWindow);
    mainWindow.show();
    hide();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    // The base handler runs first, so the key is still processed normally before the panel closes.
    close();
}
