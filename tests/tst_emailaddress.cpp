/*
 * Checks EmailAddress::hasValidForm against a table of addresses. Each row either passes or breaks
 * a single rule on an address's form.
 */
#include "core/EmailAddress.h"

#include <QtTest>

// Which customer addresses can take the gateway's receipt.
class tst_EmailAddress : public QObject {
    Q_OBJECT

private slots:
    void formOfAnAddress_data();
    void formOfAnAddress();
};

void tst_EmailAddress::formOfAnAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "kari@bakken.no" << true;
    QTest::newRow("dotted name, sub-domain") << "kari.nordmann@post.bakken.no" << true;
    QTest::newRow("Norwegian letters") << "øyvind@åsen.no" << true;
    QTest::newRow("plus and hyphen") << "per+faktura@bakke-n.no" << true;
    // From this row on, each address breaks one rule, so a failing row points to that rule.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at sign") << "kari.bakken.no" << false;
    QTest::newRow("two at signs") << "per@@bakken.no" << false;
    QTest::newRow("at signs apart") << "per@hus@bakken.no" << false;
    QTest::newRow("no name") << "@bakken.no" << false;
    QTest::newRow("domain without a dot") << "per@bakken" << false;
    QTest::newRow("empty part") << "kari@pub..no" << false;
    QTest::newRow("ends with a dot") << "kari@bakken.no." << false;
    QTest::newRow("name ends with a dot") << "kari.@bakken.no" << false;
    QTest::newRow("blank inside") << "kari @bakken.no" << false;
    // Refused even though the text on each side of the line break would pass alone.
    QTest::newRow("line break") << "kari@bakken.no\nbcc@x.no" << false;
    // A domain part may not start with a hyphen, though a hyphen inside one is accepted, as the
    // row with plus and hyphen shows.
    QTest::newRow("hyphen at a part's edge") << "kari@-bakken.no" << false;
    // 250 letters plus the at sign and a four-character domain make 255 characters, refused for
    // length alone.
    QTest::newRow("too long") << QString(250, u'a') + QStringLiteral("@b.no") << false;
}

void tst_EmailAddress::formOfAnAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(EmailAddress::hasValidForm(address), valid);
}

QTEST_GUILESS_MAIN(tst_EmailAddress)
#include "tst_emailaddress.moc"
