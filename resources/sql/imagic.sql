-- db.mdb: iMagic Software Tour Reservation or Hotel Reservation, as far as
-- VAZ Pay uses it.
CREATE TABLE Customer (
  ID INTEGER PRIMARY KEY,
  FirstName TEXT,
  LastName TEXT,
  Email TEXT,
  BusinessName TEXT,
  Address1 TEXT,
  Address2 TEXT,
  City TEXT,
  PostCode TEXT,
  Phone TEXT,
  Fax TEXT,
  Country TEXT
);
CREATE TABLE Booking (
  ID INTEGER PRIMARY KEY,
  CustomerID INTEGER,
  FromDate TEXT,
  ToDate TEXT,
  AmountPayed NUMERIC,
  Notes TEXT,
  PaymentMethod TEXT,
  Total2ndTax NUMERIC
);
CREATE INDEX Booking_FromDate_ToDate ON Booking (FromDate, ToDate);
CREATE INDEX Booking_CustomerID ON Booking (CustomerID);
CREATE TABLE InvoiceLine (
  BookingID INTEGER NOT NULL,
  Quantity NUMERIC,
  Amount NUMERIC,
  TaxRatePercentage NUMERIC,
  Name TEXT
);
CREATE INDEX InvoiceLine_BookingID ON InvoiceLine (BookingID);
CREATE TABLE Tour (
  ID INTEGER PRIMARY KEY
);
CREATE TABLE TourInstance (
  ID INTEGER PRIMARY KEY,
  TourID INTEGER,
  FromDate TEXT,
  ToDate TEXT
);
CREATE INDEX TourInstance_FromDate_ToDate ON TourInstance (FromDate, ToDate);
CREATE TABLE BookingTourInstance (
  BookingID INTEGER NOT NULL,
  TourInstanceID INTEGER NOT NULL
);
CREATE INDEX BookingTourInstance_BookingID ON BookingTourInstance (BookingID);
CREATE TABLE PaymentMethod (
  Method TEXT
);
