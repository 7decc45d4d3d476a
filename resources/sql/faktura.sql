-- FaktDb.MDB: the Easy Faktura invoicing program, as far as VAZ Pay uses it.
CREATE TABLE Kunde (
  KundeID INTEGER PRIMARY KEY,
  KundeNavn TEXT,
  EMail TEXT,
  KontaktPerson TEXT,
  PostAdresse TEXT,
  Poststed TEXT,
  Postnummer TEXT,
  Telefon TEXT,
  Telefax TEXT
);
CREATE TABLE Faktura (
  FakturaID INTEGER PRIMARY KEY,
  Fakturanr INTEGER NOT NULL UNIQUE,
  Fakturadato TEXT,
  KundeID INTEGER,
  Status INTEGER,
  StatusDato TEXT,
  Kommentar TEXT,
  EgneNotater TEXT
);
CREATE INDEX Faktura_Fakturadato ON Faktura (Fakturadato);
CREATE INDEX Faktura_Status_Fakturadato ON Faktura (Status, Fakturadato);
CREATE INDEX Faktura_KundeID ON Faktura (KundeID);
CREATE TABLE FakturaVare (
  FakturaID INTEGER NOT NULL,
  Pris NUMERIC,
  Antall NUMERIC,
  Rabatt NUMERIC,
  Moms NUMERIC
);
CREATE INDEX FakturaVare_FakturaID ON FakturaVare (FakturaID);
CREATE TABLE FakturaStatus (
  StatusId INTEGER NOT NULL,
  FakturaId INTEGER NOT NULL,
  StatusDato TEXT,
  Status TEXT
);
CREATE INDEX FakturaStatus_StatusId ON FakturaStatus (StatusId);
CREATE INDEX FakturaStatus_FakturaId ON FakturaStatus (FakturaId);
CREATE TABLE tblStatus (
  StatusNr INTEGER NOT NULL,
  Status TEXT
);
CREATE TABLE Farge (
  FargeId INTEGER PRIMARY KEY,
  FormBakgrunn INTEGER,
  FormLabel INTEGER,
  MenyBakgrunn INTEGER,
  MenyTekst INTEGER,
  MenyValgt INTEGER
);
