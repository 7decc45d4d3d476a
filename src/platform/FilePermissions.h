#pragma once

#include <QString>

// Owner-only access for what the program stores: the merchant's details and
// payment data are nobody else's business on a shared machine.
namespace FilePermissions {

// Files and folders this process creates from now on are owner-only.
void restrictNewFiles();

bool makeOwnerOnlyFile(const QString& path);   // 0600
bool makeOwnerOnlyFolder(const QString& path); // 0700

} // namespace FilePermissions
