#pragma once

#include "core/ProgramFolder.h"
#include "core/UserDefinitions.h"

#include <QDateTime>
#include <QTemporaryDir>

// A temporary program folder, filled as on the first start.
class TestProgramFolder {
public:
    TestProgramFolder();

    const ProgramFolder& folder() const { return m_folder; }
    bool isValid() const { return m_valid; }
    // The own register's location: the folder's file, or its database on the
    // test server when the suite runs on a server.
    QString ownRegister() const;

    // Replaces userdef.txt with the line of these values.
    void writeUserdef(const UserDefinitions& values) const;
    // Replaces userdef.txt with exactly these bytes.
    void writeUserdefBytes(const QByteArray& bytes) const;
    QByteArray userdefBytes() const;
    // Adds a bill of customer 1, unpaid, to the program's own register;
    // empty when it was added.
    QString addUnpaidBill(int orderNum, const QDateTime& ordered, int amount) const;

private:
    QTemporaryDir m_dir;
    ProgramFolder m_folder;
    bool m_valid = false;
};

// Company e-mail and provider set, so that the main window starts normally.
UserDefinitions configuredUserdef();
