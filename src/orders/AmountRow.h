#pragma once

class QHBoxLayout;
class QLineEdit;
class QWidget;

// The row under an order in bill preparation and the operate windows: its
// amount in large bold figures (txtAmount), the currency symbol
// (txtCurrSymb) and the payment language (txtDefLang).
struct AmountRow {
    QLineEdit* amount = nullptr;
    QLineEdit* currencySymbol = nullptr;
    QLineEdit* language = nullptr;
    QHBoxLayout* layout = nullptr;
};

// Lays out the row around amountBox, a child of window named txtAmount.
AmountRow makeAmountRow(QWidget* window, QLineEdit* amountBox);
