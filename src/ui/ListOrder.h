#pragma once

#include <QCollator>
#include <QStringList>

// Choice lists keep their entries in alphabetical order, whatever the letter case.
void sortAlphabetically(QStringList& entries);
// The same order for entries that carry more than their text.
QCollator alphabeticalOrder();
