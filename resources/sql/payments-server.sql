-- The shop's payment conversations on the register's server: one row for
-- each payment request a desk sends, so that every desk sees every desk's
-- payments and no two desks charge one order. Each desk's payment journal
-- stays its first record; the row follows it.
CREATE TABLE tblPaymentConversation (
  -- The conversation's id in the sending desk's journal.
  ConversationID TEXT COLLATE "C" NOT NULL PRIMARY KEY,
  -- The order: its source program (1 own register, 2 web shop, 3 invoicing,
  -- 4 reservations), the source's database and the order's key.
  Source INTEGER NOT NULL,
  SourceDatabase TEXT COLLATE "C" NOT NULL,
  OrderKey TEXT COLLATE "C" NOT NULL,
  Desk TEXT NOT NULL,
  -- What the gateway was asked, for whom, through which provider.
  Amount NUMERIC,
  CurrencyISO TEXT,
  Customer TEXT,
  Email TEXT,
  Provider TEXT,
  State TEXT NOT NULL CONSTRAINT tblPaymentConversation_State
    CHECK (State IN ('sent', 'authorised', 'recorded', 'declined', 'abandoned', 'gateway error', 'settled',
                     'paid twice', 'link expired', 'link cancelled')),
  SentAt TIMESTAMPTZ NOT NULL,
  AuthorisedAt TIMESTAMPTZ,
  EndedAt TIMESTAMPTZ,
  -- Who settled it by hand, recorded the double payment or took a payment
  -- link's end, and why.
  EndedBy TEXT,
  Detail TEXT,
  -- A payment link's conversation: the link and the order's state before and
  -- after it was marked as sent to payment, in JSON; none for a desk payment.
  Link TEXT
);
-- The claim: one open conversation per order, whichever desk sends it. A
-- conversation is open while its request may be answered, and after an
-- acceptance until it is recorded in the order.
CREATE UNIQUE INDEX tblPaymentConversation_OpenOrder ON tblPaymentConversation (Source, SourceDatabase, OrderKey)
  WHERE State IN ('sent', 'authorised');
CREATE INDEX tblPaymentConversation_Order ON tblPaymentConversation (Source, SourceDatabase, OrderKey);
CREATE INDEX tblPaymentConversation_SentAt ON tblPaymentConversation (SentAt);
CREATE INDEX tblPaymentConversation_Desk ON tblPaymentConversation (Desk, SentAt);
