/*
 * Builds the amount row: the given amount box right-aligned in bold 12-point type, a bold currency
 * box capped to a fixed width, a gap, then a bold language box, each box after its caption.
 */
#include "orders/AmountRow.h"

#include "ui/NamedWidget.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kSymbolWidthTwips = 900;
constexpr int kGapTwips = 300;

} // namespace

AmountRow makeAmountRow(QWidget* window, QLineEdit* amountBox)
{
    AmountRow row;
    row.amount = amountBox;
    row.amount->setAlignment(Qt::AlignRight);
    QFont amountFont(QStringLiteral("Arial"), 12);
    amountFont.setBold(true);
    row.amount->setFont(amountFont);
    row.currencySymbol = makeDisplayBox(window, "txtCurrSymb", Weight::Bold);
    row.currencySymbol->setAccessibleName(QCoreApplication::translate("AmountRow", "Currency"));
    // Widths are given in twips and converted to pixels here.
    row.currencySymbol->setMaximumWidth(Twips::toPixels(kSymbolWidthTwips));
    row.language = makeDisplayBox(window, "txtDefLang", Weight::Bold);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(
        makeCaption(QCoreApplication::translate("AmountRow", "Amount:"), *row.amount, window));
    // The amount and language boxes share the spare width with stretch 2 each; the currency box
    // gets no stretch factor.
    row.layout->addWidget(row.amount, 2);
    row.layout->addWidget(row.currencySymbol);
    row.layout->addSpacing(Twips::toPixels(kGapTwips));
    row.layout->addWidget(
        makeCaption(QCoreApplication::translate("AmountRow", "Language:"), *row.language, window));
    row.layout->addWidget(row.language, 2);
    return row;
}
