#pragma once

#include "core/UserDefinitions.h"

#include <QString>

// Values of a choice being made in one of the main window's selection rows;
// never written to userdef.txt.
struct PendingChoice {
    QString txtTempDBid;
    QString txtTempDBpath;
    QString txtTempPPNum;
    QString txtTempPPid;
    QString txtTempPP;
    QString txtTempCurrID;
    QString txtTempCurrISO;
    QString txtTempCurrSymb;
};

// The state of one run, owned by the main window and handed by reference to
// the windows that read or change it.
struct SharedState {
    // The live copy of userdef.txt.
    UserDefinitions userdef;
    PendingChoice pending;
    // True while the setup wizard runs (setup mode).
    bool WizardLoaded = false;
    // Calling context of the payment, status and comments windows:
    // 0 bill preparation, 1 to 4 the operate window of that source.
    int LbOperateNum = 0;
    // True while one of the main window's selection lists is open.
    bool SelectionOpen = false;
    // Paints of the company-details window in setup mode during this run.
    int companyPaintCount = 0;
    // Openings of the settings window in setup mode during this run.
    int settingsPaintCount = 0;
    // Running number of the last bill begun in this run: where the next
    // computation starts.
    qint64 NextOrderNum = 0;
    // True once the SalesManager operate window has loaded in this run.
    bool SmIndexRet = false;
    // Payment windows opened and script checks run during this run.
    int LoadCount = 0;
    int JsCheckTicks = 0;
};
