#pragma once

#include <QCoreApplication>
#include <QDateTime>

class QPagedPaintDevice;
struct Closing;
struct UserDefinitions;

// A closing drawn on pages for the accountant, in the windows' language and
// the user's locale: the company, the accepted totals per currency and
// provider, the attempts that brought no money, the acceptances still
// waiting, a chart of the accepted amount per day and every accepted
// payment. The same pages go to a PDF file and to a printer.
class ClosingPages {
    Q_DECLARE_TR_FUNCTIONS(ClosingPages)

public:
    // The A4 page the closing is laid out for, with its margins.
    static void useA4(QPagedPaintDevice& device);
    // Draws closing on device's pages as they are set up; false when the
    // device could not be painted on.
    static bool draw(QPagedPaintDevice& device, const Closing& closing, const UserDefinitions& company,
                     const QDateTime& made);
    // "Closing 1 Dec 2026 – 14 Dec 2026", as the first page is headed.
    static QString title(const Closing& closing);
};
