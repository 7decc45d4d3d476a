#pragma once

#include <QString>

// The product's short name and version, as the start-up panel, the help window
// and every message box without a title of its own show them.
namespace AppInfo {

inline constexpr auto kTitle = "VAZ Pay";
inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 17;

inline QString title()
{
    return QString::fromLatin1(kTitle);
}

// "1.17"
inline QString version()
{
    return QStringLiteral("%1.%2").arg(kMajorVersion).arg(kMinorVersion);
}

// "VAZ Pay V 1.17"
inline QString versionLabel()
{
    return QStringLiteral("%1 V %2").arg(title(), version());
}

} // namespace AppInfo
