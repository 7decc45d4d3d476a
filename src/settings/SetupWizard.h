#pragma once

#include <QString>

// What the windows of the setup wizard share.
namespace SetupWizard {

// The title of the wizard's messages.
inline QString title()
{
    return QStringLiteral("VAZ Pay Setup Wizard");
}

// A window's caption while it is a page of the wizard.
inline QString caption(const QString& windowCaption)
{
    return title() + QStringLiteral(" - ") + windowCaption;
}

} // namespace SetupWizard
