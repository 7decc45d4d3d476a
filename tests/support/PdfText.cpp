/*
 * Runs pdftotext on a file, keeping the layout and writing UTF-8 to standard output, and returns
 * that text; it returns empty if the run fails, crashes or takes over a minute.
 */
#include "PdfText.h"

#include <QProcess>

QString pdfText(const QString& path)
{
    QProcess extractor;
    extractor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!extractor.waitForFinished(60000) || extractor.exitStatus() != QProcess::NormalExit ||
        extractor.exitCode() != 0)
        return {};
    return QString::fromUtf8(extractor.readAllStandardOutput());
}
