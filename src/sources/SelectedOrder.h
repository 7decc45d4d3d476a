#pragma once

#include "data/Money.h"
#include "sources/Source.h"
#include "sources/StatusVocabulary.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The order picked in an operate window's list, handed as a value to the
// windows that work on it (payment, status change, comments).
struct SelectedOrder {
    Source source = Source::OwnRegister;
    QString key;           // txtRecID: OrderID, invoice or booking number
    QString referenceText; // txtDataBase: "Ref. No.: " and the key, and "-" and the source from 2 on
    QString databasePath;  // txtDBLocation
    QString customer;      // txtCustomer
    QString company;       // txtCompany
    QString email;         // txtCustEmail
    // txtAmount; nullopt when it could not be read (amountFailure says why):
    // such an order is never sent.
    std::optional<Money> amount;
    QString amountFailure;
    QString currencyIso;               // CurrIso
    int providerId = 0;                // source 1: the bill's own provider (column 8)
    qint64 fakturaId = 0;              // source 3: column 4
    int statusCode = 0;                // sources 1 to 3: column 3
    StatusVocabulary::Booking booking; // source 4: columns 6, 11 and 12
    QList<QVariant> columns;           // the row's fields by the list's column indexes

    // The payment state as stored, as text: the status column (empty for
    // iMagic) and the hidden note. Read with the order before it is sent;
    // the recording of the payment compares with it.
    struct StoredState {
        QString status;
        QString note;
    };
    std::optional<StoredState> storedState;
};
