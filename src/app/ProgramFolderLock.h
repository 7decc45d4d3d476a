#pragma once

#include <QLockFile>
#include <QString>

class ProgramFolder;

// One running copy of VAZ Pay per program folder: two would write the one
// payment page and the same bills at once. The lock is held for as long as
// the object lives; one left by a copy that crashed is taken over.
class ProgramFolderLock {
public:
    explicit ProgramFolderLock(const ProgramFolder& folder);

    bool isHeld() const { return m_held; }
    // What a second start tells the merchant.
    QString refusal() const;

private:
    QString m_root;
    QLockFile m_lock;
    bool m_held = false;
};
