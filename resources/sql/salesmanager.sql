-- sm.mdb: the ShopFactory SalesManager back office, as far as VAZ Pay uses it.
CREATE TABLE Customer (
  CustomerID INTEGER PRIMARY KEY,
  Name TEXT,
  Company TEXT,
  Email TEXT,
  Address TEXT,
  City TEXT,
  Zip TEXT,
  Phone TEXT,
  Fax TEXT,
  Country TEXT
);
CREATE TABLE "Order" (
  OrderID TEXT NOT NULL PRIMARY KEY,
  OrderDate TEXT,
  CustomerID INTEGER,
  PaymentStatusID INTEGER,
  TotalIncTax NUMERIC,
  Currency1 TEXT,
  PaymentComment TEXT,
  ShippingComment TEXT,
  PaymentStatusUpdateDateTime TEXT
);
CREATE INDEX Order_OrderDate ON "Order" (OrderDate);
CREATE INDEX Order_Status_OrderDate ON "Order" (PaymentStatusID, OrderDate);
CREATE INDEX Order_CustomerID ON "Order" (CustomerID);
