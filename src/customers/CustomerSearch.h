#pragma once

#include "sources/Source.h"

#include "data/Database.h"

#include <QStringList>

// Finding customers by up to five words: a customer is found when all words
// occur in its first search column, or all occur in its second (name or
// company, in any letter case). The words are plain text: "%", "_", "*",
// "?" and apostrophes in a word are matched as they stand.
namespace CustomerSearch {

inline constexpr int kMostWords = 5;

// Where a source keeps its customers, and the text a hit is listed by.
struct Columns {
    QString table;
    QString first;
    QString second;
    QStringList shown; // joined with one blank
    QString key;       // the customer's ID
    // The own register stores ´ where an apostrophe was typed.
    bool apostropheStoredAsAcute = false;
    // Listed beside the name, so that namesakes can be told apart; empty
    // where the source keeps no such column.
    QString company;
    QString email;
};

// Source number 1 own register, 2 SalesManager, 3 Easy Faktura, 4 iMagic.
Columns columnsOfSource(Source source);

struct Words {
    enum class Outcome { Empty, TooMany, Accepted };
    Outcome outcome = Outcome::Empty;
    QStringList words;
};

// Splits at every single blank: two blanks in a row, a leading or a trailing
// blank each give an empty word, which matches every customer whose column
// holds a value.
Words split(const QString& text);

// A customer found: its shown text, and its key to read it by.
struct Hit {
    QString shown; // the customer's name, as the lists show it
    QVariant key;
    QString company;
    QString email;
};

// A hit as the search lists it: the name, then the company and the e-mail
// where there are any: "Ola Nordmann (Fjord Kaffe, ola@fjord.no)".
QString listedText(const Hit& hit);

// The customers found, in no particular order.
DbResult<QList<Hit>> find(const Database& database, const Columns& columns, const QStringList& words);
QStringList shownTexts(const QList<Hit>& hits);

// "No Match", "1 Match", "12 Matches".
QString matchCountText(qsizetype hits);

} // namespace CustomerSearch
