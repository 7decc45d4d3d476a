/*
 * Turns userdef.txt's single line into the UserDefinitions fields and back, using the fixed
 * positions in kFieldPositions. Position 0 holds the header, and positions with no member stay
 * empty when written. holdsSeparator tells callers whether any value would break the line before
 * toLine writes it.
 */
#include "core/UserDefinitions.h"

#include "data/WholeText.h"

#include <QStringList>

#include <array>
#include <utility>

namespace {

using Member = QString UserDefinitions::*;

// File position of every stored value; the other positions stay empty.
constexpr std::array<std::pair<int, Member>, 23> kFieldPositions{{
    {1, &UserDefinitions::txtTempShopName},   {2, &UserDefinitions::txtTempComName},
    {3, &UserDefinitions::txtTempComCity},    {4, &UserDefinitions::txtTempComZip},
    {5, &UserDefinitions::txtTempComCountry}, {6, &UserDefinitions::txtTempComPh},
    {7, &UserDefinitions::txtTempComFax},     {8, &UserDefinitions::txtTempComEmail},
    {9, &UserDefinitions::txtTempComNumb},    {10, &UserDefinitions::txtTempComAddress},
    {11, &UserDefinitions::txtDBid},          {12, &UserDefinitions::txtDataBase},
    {13, &UserDefinitions::txtDBpath},        {15, &UserDefinitions::txtPPNum},
    {16, &UserDefinitions::txtPPid},          {17, &UserDefinitions::txtPP},
    {20, &UserDefinitions::txtCurrID},        {21, &UserDefinitions::txtCurrISO},
    {22, &UserDefinitions::txtCurrSymb},      {31, &UserDefinitions::txtTempIsoCharset},
    {32, &UserDefinitions::txtTempLang},      {33, &UserDefinitions::txtTempISOname},
    {34, &UserDefinitions::txtTempLangName},
}};

} // namespace

bool Userdef::breaksLine(const QString& text)
{
    return text.contains(kSeparator) || text.contains(u'\r') || text.contains(u'\n');
}

UserDefinitions UserDefinitions::fromLine(const QString& line)
{
    // The header at position 0 is not checked on reading.
    const QStringList parts = line.split(Userdef::kSeparator);
    UserDefinitions values;
    for (const auto& [position, member] : kFieldPositions) {
        // A short line leaves later members empty: a line of 12 parts fills positions 1 to 11 and
        // leaves txtDBpath and everything after it empty.
        if (position < parts.size())
            values.*member = parts.at(position);
    }
    return values;
}

QString UserDefinitions::toLine() const
{
    // Starts with kFieldCount empty strings, so kFieldCount must exceed the highest stored
    // position, 34.
    QStringList fields(Userdef::kFieldCount);
    fields[0] = QString::fromLatin1(Userdef::kHeader);
    for (const auto& [position, member] : kFieldPositions)
        fields[position] = WholeText::withoutLoneSurrogates(this->*member);
    return fields.join(Userdef::kSeparator);
}

// A separator or line break in any value would shift or split fields when the line is read back,
// so a single hit returns true.
bool UserDefinitions::holdsSeparator() const
{
    for (const auto& [position, member] : kFieldPositions) {
        if (Userdef::breaksLine(this->*member))
            return true;
    }
    return false;
}
