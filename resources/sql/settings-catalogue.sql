-- The rows an installation supplies. The own register's folder (source 1) is
-- set to the program folder when the database is created.
INSERT INTO tblSource (ID, SourceName, SourcePath, SourceFile, CheckBoxVal, PicTipText, Picture, SetButton) VALUES
  (1, 'VAZ Pay Processor', NULL, 'order.mdb', 1, 'VAZ Pay''s own bill register', 'source_own.gif', 0),
  (2, 'Sales Manager', NULL, 'sm.mdb', 0, 'ShopFactory SalesManager web-shop back office', 'source_salesmanager.gif', 1),
  (3, 'Easy Faktura', NULL, 'FaktDb.MDB', 0, 'Easy Faktura invoicing', 'source_faktura.gif', 1),
  (4, 'iMagic Software', NULL, 'db.mdb', 0, 'iMagic Software Tour Reservation and Hotel Reservation', 'source_imagic.gif', 1);

INSERT INTO tblPProvider (ID, ProvName, PID, merchantID, CheckBoxVal, CheckOnHoldVal, CheckOnHoldVis, PicTipText, Picture) VALUES
  (1, 'Cardia', 'CARDIA', NULL, 0, 0, 1, 'Cardia card payments', 'provider_cardia.gif'),
  (2, 'PayPal', 'PAYPAL', NULL, 0, 0, 0, 'PayPal', 'provider_paypal.gif'),
  (3, 'netaxept.no', 'NETAXEPT', NULL, 0, 0, 1, 'Netaxept card payments', 'provider_netaxept.gif'),
  (4, 'InterPay', 'INTERPAY', NULL, 0, 0, 0, 'InterPay (no currencies offered yet)', 'provider_interpay.gif'),
  (5, 'WorldPay', 'WORLDPAY', NULL, 0, 0, 1, 'WorldPay', 'provider_worldpay.gif');

INSERT INTO tblCurrency (ID, CurrIso, CurrLong, CurrSymb, CARDIA, PAYPAL, NETAXEPT, INTERPAY, WORLDPAY) VALUES
  (1, 'NOK', 'Norwegian Krone', 'kr', 1, 1, 0, 0, 1),
  (2, 'SEK', 'Swedish Krona', 'kr', 1, 1, 1, 0, 1),
  (3, 'DKK', 'Danish Krone', 'kr', 1, 1, 1, 0, 1),
  (4, 'EUR', 'Euro', '€', 1, 1, 1, 0, 1),
  (5, 'USD', 'US Dollar', '$', 0, 1, 1, 0, 1),
  (6, 'GBP', 'Pound Sterling', '£', 0, 1, 0, 0, 1),
  (7, 'CHF', 'Swiss Franc', 'CHF', 0, 1, 0, 0, 1),
  (8, 'JPY', 'Japanese Yen', '¥', 0, 1, 0, 0, 0),
  (9, 'ISK', 'Icelandic Króna', 'kr', 0, 0, 0, 0, 1);

INSERT INTO tblLang (LangName, Lang, LangIso, ChEncoding) VALUES
  ('English', 'en', 'en-GB', 'UTF-8'),
  ('Norsk', 'no', 'nb-NO', 'UTF-8');
