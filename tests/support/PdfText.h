#pragma once

#include <QString>

// The text of a PDF file as a reader copies it out, laid out as on the page
// (poppler's pdftotext); pages are parted by a form feed. Empty when the file
// has none or is no PDF file.
QString pdfText(const QString& path);
