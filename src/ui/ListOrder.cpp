/*
 * Sorts by the current locale's collation with letter case ignored; the QCollator serves as
 * std::sort's comparer.
 */
#include "ui/ListOrder.h"

#include <algorithm>

QCollator alphabeticalOrder()
{
    QCollator alphabetical;
    alphabetical.setCaseSensitivity(Qt::CaseInsensitive);
    return alphabetical;
}

void sortAlphabetically(QStringList& entries)
{
    std::sort(entries.begin(), entries.end(), alphabeticalOrder());
}
