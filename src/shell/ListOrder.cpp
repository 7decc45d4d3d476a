/*
 * Sorts in place using a case-insensitive collator for the default locale.
 */
#include "shell/ListOrder.h"

#include <QCollator>

#include <algorithm>

void sortAlphabetically(QStringList& entries)
{
    QCollator alphabetical;
    alphabetical.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), alphabetical);
}
