/*
 * Makes the program folder if it is missing and tries once, without waiting, for the vazpay.lock
 * file inside it; refusal builds the two-line message shown when the lock was not taken.
 */
#include "app/ProgramFolderLock.h"
#include "data/WholeText.h"

#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

ProgramFolderLock::ProgramFolderLock(const ProgramFolder& folder)
    : m_root(folder.root())
    , m_lock(folder.path(QStringLiteral("vazpay.lock")))
{
    QDir().mkpath(m_root);
    // tryLock(0) returns at once, so a second start learns its answer immediately.
    m_held = m_lock.tryLock(0);
}

QString ProgramFolderLock::refusal() const
{
    return QCoreApplication::translate("ProgramFolderLock",
                                       "VAZ Pay is already running on the program folder %1.")
               .arg(QDir::toNativeSeparators(m_root)) +
           kLineBreak +
           QCoreApplication::translate("ProgramFolderLock", "Please use the VAZ Pay window that is open.");
}
