-- order.mdb: the own bill register.
CREATE TABLE tblCustomer (
  CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT,
  Company TEXT,
  Address TEXT,
  City TEXT,
  Zip TEXT,
  Phone TEXT,
  Fax TEXT,
  Email TEXT,
  Country TEXT
);
CREATE INDEX tblCustomer_Name ON tblCustomer (Name);
CREATE INDEX tblCustomer_Company ON tblCustomer (Company);

CREATE TABLE tblOrder (
  OrderNum INTEGER NOT NULL,
  OrderID TEXT NOT NULL PRIMARY KEY,
  OrderDate TEXT NOT NULL,
  CustomerID INTEGER NOT NULL,
  CurrencyISO TEXT,
  Amount NUMERIC,
  PaymentProviderID INTEGER,
  PaymentStatusID INTEGER NOT NULL DEFAULT 2,
  HiddenComment TEXT,
  PublicComment TEXT,
  -- The id the desk gave the bill when it was begun: stored once.
  BillUUID TEXT
);
CREATE INDEX tblOrder_OrderNum ON tblOrder (OrderNum);
CREATE INDEX tblOrder_OrderDate ON tblOrder (OrderDate);
CREATE INDEX tblOrder_Status_OrderDate ON tblOrder (PaymentStatusID, OrderDate);
CREATE INDEX tblOrder_CustomerID ON tblOrder (CustomerID);
CREATE UNIQUE INDEX tblOrder_BillUUID ON tblOrder (BillUUID);
