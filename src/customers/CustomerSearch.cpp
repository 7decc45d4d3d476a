/*
 * Runs the customer search. columnsOfSource names a source's table and columns, and split turns
 * the typed text into at most kMostWords words. find builds one SELECT whose WHERE needs all words
 * in the first column or all words in the second, with each word bound as an escaped LIKE pattern.
 * listedText, shownTexts and matchCountText turn the hits into what the search frame shows.
 */
#include "customers/CustomerSearch.h"

#include <QCoreApplication>

namespace CustomerSearch {

namespace {

constexpr QChar kEscape = u'\\';

QString containsPattern(QString word, bool apostropheStoredAsAcute)
{
    // The apostrophe is swapped for the sign the own register stores before escaping, so a typed
    // "O'Neil" matches the stored form.
    if (apostropheStoredAsAcute)
        word.replace(u'\'', QChar(0x00B4));
    // The backslash is doubled first, so the backslashes added next for % and _ are not doubled
    // again. For example, 50%_off becomes %50\%\_off%, which matches the text anywhere in the
    // column.
    word.replace(kEscape, QStringLiteral("\\\\"));
    word.replace(u'%', QStringLiteral("\\%"));
    word.replace(u'_', QStringLiteral("\\_"));
    return u'%' + word + u'%';
}

// Every word in the column, small and capital letters alike in every
// alphabet.
QString allWordsIn(const Database& database, const QString& column, qsizetype wordCount)
{
    QStringList terms;
    // One placeholder per word, all joined with AND inside parentheses; each test declares the
    // backslash as its ESCAPE to match containsPattern.
    for (qsizetype i = 0; i < wordCount; ++i)
        terms.append(
            QStringLiteral("%1 %2 ? ESCAPE '\\'").arg(database.identifier(column), database.caselessLike()));
    return u'(' + terms.join(QStringLiteral(" AND ")) + u')';
}

} // namespace

Columns columnsOfSource(Source source)
{
    // The fields go in Columns order: table, first, second, shown, key, apostrophe flag, company,
    // email. Easy Faktura keeps no company column, so its company stays empty and find selects
    // NULL in its place.
    switch (source) {
    case Source::SalesManager:
        return {QStringLiteral("Customer"), QStringLiteral("Name"),       QStringLiteral("Company"),
                {QStringLiteral("Name")},   QStringLiteral("CustomerID"), false,
                QStringLiteral("Company"),  QStringLiteral("Email")};
    case Source::EasyFaktura:
        return {QStringLiteral("Kunde"),
                QStringLiteral("KundeNavn"),
                QStringLiteral("KontaktPerson"),
                {QStringLiteral("KundeNavn")},
                QStringLiteral("KundeID"),
                false,
                {},
                QStringLiteral("EMail")};
    case Source::IMagic:
        return {QStringLiteral("Customer"),     QStringLiteral("LastName"),
                QStringLiteral("BusinessName"), {QStringLiteral("FirstName"), QStringLiteral("LastName")},
                QStringLiteral("ID"),           false,
                QStringLiteral("BusinessName"), QStringLiteral("Email")};
    default:
        return {QStringLiteral("tblCustomer"), QStringLiteral("Name"),       QStringLiteral("Company"),
                {QStringLiteral("Name")},      QStringLiteral("CustomerID"), true,
                QStringLiteral("Company"),     QStringLiteral("Email")};
    }
}

Words split(const QString& text)
{
    if (text.isEmpty())
        return {};
    // split(u' ') keeps empty parts, so "a  b" yields three words, and each of them counts toward
    // kMostWords.
    QStringList words = text.split(u' ');
    if (words.size() > kMostWords)
        return {Words::Outcome::TooMany, {}};
    return {Words::Outcome::Accepted, words};
}

DbResult<QList<Hit>> find(const Database& database, const Columns& columns, const QStringList& words)
{
    // The key comes first, then the shown columns, then company and e-mail under their aliases.
    // The rows are read back by these plain names.
    QStringList shownColumns{database.identifier(columns.key)};
    for (const QString& column : columns.shown)
        shownColumns.append(database.identifier(column));
    // Listed beside the name under names of their own: a column may be both.
    const auto besides = [&database](const QString& column, const char* as) {
        return (column.isEmpty() ? QStringLiteral("NULL") : database.identifier(column)) +
               QStringLiteral(" AS ") + QLatin1String(as);
    };
    shownColumns.append(besides(columns.company, "ListedCompany"));
    shownColumns.append(besides(columns.email, "ListedEmail"));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 OR %4")
                            .arg(shownColumns.join(QStringLiteral(", ")), database.identifier(columns.table),
                                 allWordsIn(database, columns.first, words.size()),
                                 allWordsIn(database, columns.second, words.size()));
    QVariantList patterns;
    // The patterns are bound twice in word order: first for the first column's placeholders, then
    // for the second's, matching their order in the WHERE.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& word : words)
            patterns.append(containsPattern(word, columns.apostropheStoredAsAcute));
    }
    auto rows = database.query(sql, patterns);
    if (!rows)
        return DbResult<QList<Hit>>::failureOf(rows);
    QList<Hit> hits;
    for (rows->first(); !rows->atEnd(); rows->next()) {
        QStringList parts;
        for (const QString& column : columns.shown)
            parts.append(rows->text(column));
        // The shown columns are joined with one blank, so an iMagic hit reads "Kari Berg".
        hits.append({parts.join(u' '), rows->value(columns.key), rows->text(QStringLiteral("ListedCompany")),
                     rows->text(QStringLiteral("ListedEmail"))});
    }
    return hits;
}

QString listedText(const Hit& hit)
{
    QStringList besides;
    // Company and e-mail are trimmed, and blank ones are dropped. "Kari Berg" with company "Berg
    // AS" and no e-mail gives "Kari Berg (Berg AS)"; with neither, only the name.
    for (const QString& detail : {hit.company, hit.email}) {
        if (!detail.trimmed().isEmpty())
            besides.append(detail.trimmed());
    }
    if (besides.isEmpty())
        return hit.shown;
    return QStringLiteral("%1 (%2)").arg(hit.shown, besides.join(QStringLiteral(", ")));
}

QStringList shownTexts(const QList<Hit>& hits)
{
    QStringList texts;
    for (const Hit& hit : hits)
        texts.append(hit.shown);
    return texts;
}

QString matchCountText(qsizetype hits)
{
    // Only 0 and 1 have their own texts; any other count, such as 12, fills %1.
    if (hits == 0)
        return QCoreApplication::translate("CustomerSearch", "No Match");
    if (hits == 1)
        return QCoreApplication::translate("CustomerSearch", "1 Match");
    return QCoreApplication::translate("CustomerSearch", "%1 Matches").arg(hits);
}

} // namespace CustomerSearch
