#pragma once

#include <QString>

// The values kept in userdef.txt: the merchant's company details and the
// current source, provider, currency and payment-page language. Member names
// are the state-field names every window knows them by.
struct UserDefinitions {
    // Company details, fields 1 to 9.
    QString txtTempShopName;
    QString txtTempComName;
    QString txtTempComCity;
    QString txtTempComZip;
    QString txtTempComCountry;
    QString txtTempComPh;
    QString txtTempComFax;
    QString txtTempComEmail;
    QString txtTempComNumb;
    // The company's street address, field 10.
    QString txtTempComAddress;
    // Current data source, fields 11 to 13.
    QString txtDBid;
    QString txtDataBase;
    QString txtDBpath;
    // Current payment provider, fields 15 to 17.
    QString txtPPNum;
    QString txtPPid;
    QString txtPP;
    // Current currency, fields 20 to 22.
    QString txtCurrID;
    QString txtCurrISO;
    QString txtCurrSymb;
    // Payment-page language, fields 31 to 34.
    QString txtTempIsoCharset;
    QString txtTempLang;
    QString txtTempISOname;
    QString txtTempLangName;

    bool operator==(const UserDefinitions&) const = default;

    // Builds the values from one line of the file; missing fields are empty.
    static UserDefinitions fromLine(const QString& line);
    // The line as written, without its line break.
    QString toLine() const;
    // True when some value holds "~", CR or LF, which would shift the fields.
    bool holdsSeparator() const;
};

namespace Userdef {

inline constexpr int kFieldCount = 52;
inline constexpr QChar kSeparator = u'~';
// Field 0: a constant header, ending with one blank.
inline constexpr auto kHeader =
    "## 15 ## PLEASE DO NOT EDIT OR REMOVE THIS FILE SET. It is required to correct "
    "running of VAZ Payment Processor services ## ";

// True when text could not be stored in one field of the line.
bool breaksLine(const QString& text);

} // namespace Userdef
