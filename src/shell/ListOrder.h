#pragma once

#include <QStringList>

// Choice lists keep their entries in alphabetical order, whatever the letter case.
void sortAlphabetically(QStringList& entries);
