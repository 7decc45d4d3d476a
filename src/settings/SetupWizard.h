#pragma once

#include <QCoreApplication>
#include <QString>

class QLabel;
class QWidget;

// What the windows of the setup wizard share.
namespace SetupWizard {

inline constexpr int kSteps = 4;

// The title of the wizard's messages.
inline QString title()
{
    return QCoreApplication::translate("SetupWizard", "VAZ Pay Setup Wizard");
}

// A window's caption while it is a page of the wizard.
inline QString caption(const QString& windowCaption)
{
    return title() + QStringLiteral(" - ") + windowCaption;
}

// What a step asks, as its window shows it: "Step 2 of 4: ...".
QString stepText(int step, const QString& instruction);

// The line at the top of a wizard window that says what its step asks;
// hidden until the wizard shows a step in it.
QLabel* makeStepLine(QWidget& window);

} // namespace SetupWizard
