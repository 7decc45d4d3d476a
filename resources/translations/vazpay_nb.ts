<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
<context>
    <name>AcceptedPayments</name>
    <message>
        <source>The gateway accepted the payment request of order %1, but the order was changed while the payment was made, so VAZ Pay did not mark it as waiting for authorization.</source>
        <translation>Betalingstjenesten godtok betalingsforespørselen for ordre %1, men ordren ble endret mens betalingen pågikk, så VAZ Pay merket den ikke som venter på autorisasjon.</translation>
    </message>
    <message>
        <source>Please check its status by hand. Do not send it again.</source>
        <translation>Kontroller statusen for hånd. Ikke send den på nytt.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment request of order %1, but the order could not be marked as waiting for authorization (%2).</source>
        <translation>Betalingstjenesten godtok betalingsforespørselen for ordre %1, men ordren kunne ikke merkes som venter på autorisasjon (%2).</translation>
    </message>
    <message>
        <source>Do not send it again: VAZ Pay keeps it in its payment journal and marks it when the order list is refreshed or VAZ Pay starts again.</source>
        <translation>Ikke send den på nytt: VAZ Pay har den i betalingsjournalen og merker den når ordrelisten oppdateres eller VAZ Pay starter igjen.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment request of order %1, but the order could not be marked as waiting for authorization (%2), and the payment journal could not keep it either (%3).</source>
        <translation>Betalingstjenesten godtok betalingsforespørselen for ordre %1, men ordren kunne ikke merkes som venter på autorisasjon (%2), og betalingsjournalen kunne heller ikke ta vare på den (%3).</translation>
    </message>
    <message>
        <source>Please note order %1 and set its status by hand. Do not send it again.</source>
        <translation>Noter ordre %1 og sett statusen for hånd. Ikke send den på nytt.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment request of order %1 and the order is marked as waiting for authorization, but the payment journal could not be written (%2).</source>
        <translation>Betalingstjenesten godtok betalingsforespørselen for ordre %1, og ordren er merket som venter på autorisasjon, men betalingsjournalen kunne ikke skrives (%2).</translation>
    </message>
    <message>
        <source>Please note order %1 and free some disk space.</source>
        <translation>Noter ordre %1 og frigjør litt diskplass.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment requests of these orders, but they could not be marked as waiting for authorization yet: %1.</source>
        <translation>Betalingstjenesten godtok betalingsforespørslene for disse ordrene, men de kunne ikke merkes som venter på autorisasjon ennå: %1.</translation>
    </message>
    <message>
        <source>Do not send them again: VAZ Pay marks them when their order list is refreshed or at the next start. An order that can never be marked (deleted since, say) is settled by hand in the Payments window.</source>
        <translation>Ikke send dem på nytt: VAZ Pay merker dem når ordrelisten deres oppdateres eller ved neste oppstart. En ordre som aldri kan merkes (for eksempel fordi den er slettet), avsluttes for hånd i Betalinger-vinduet.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment requests of these orders, which were changed by hand before VAZ Pay could mark them: %1.</source>
        <translation>Betalingstjenesten godtok betalingsforespørslene for disse ordrene, som ble endret for hånd før VAZ Pay rakk å merke dem: %1.</translation>
    </message>
    <message>
        <source>VAZ Pay left them as they are. Please check their status.</source>
        <translation>VAZ Pay lot dem være som de er. Kontroller statusen deres.</translation>
    </message>
    <message>
        <source>These lines of the payment journal cannot be read: %1. Please look at them in payments.journal in the program folder.</source>
        <translation>Disse linjene i betalingsjournalen kan ikke leses: %1. Se på dem i payments.journal i programmappen.</translation>
    </message>
    <message>
        <source>Order %1 may have been paid twice. The gateway accepted its payment %2 at %3, but the order was marked meanwhile by payment %4, sent from %5 at %6.</source>
        <translation>Ordre %1 kan være betalt to ganger. Betalingsformidleren godtok betalingen %2 kl. %3, men ordren var allerede merket av betalingen %4, sendt fra %5 kl. %6.</translation>
    </message>
    <message>
        <source>VAZ Pay recorded nothing more in the order. Please compare both payments with the gateway&apos;s own record and refund one if the customer paid twice.</source>
        <translation>VAZ Pay registrerte ikke mer i ordren. Sammenlign begge betalingene med betalingsformidlerens egen oversikt, og betal tilbake den ene hvis kunden har betalt to ganger.</translation>
    </message>
</context>
<context>
    <name>AmountCheck</name>
    <message>
        <source>The amount of order %1 could not be read: %2. Nothing was sent.</source>
        <translation>Beløpet for ordre %1 kunne ikke leses: %2. Ingenting ble sendt.</translation>
    </message>
    <message>
        <source>The amount of order %1 is %2: a payment request for 0,00 or less is never sent.</source>
        <translation>Beløpet for ordre %1 er %2: en betalingsforespørsel på 0,00 eller mindre sendes aldri.</translation>
    </message>
</context>
<context>
    <name>AmountRow</name>
    <message>
        <source>Amount:</source>
        <translation>Beløp:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Betalingssidens språk:</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
</context>
<context>
    <name>CarouselFrame</name>
    <message>
        <source>Previous</source>
        <translation>Forrige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Neste</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Oppsett</translation>
    </message>
    <message>
        <source>&lt; Select &gt;</source>
        <translation>&lt; Velg &gt;</translation>
    </message>
    <message>
        <source>Add to Processor</source>
        <translation>Legg til i VAZ Pay</translation>
    </message>
</context>
<context>
    <name>ChangeStatus</name>
    <message>
        <source> Change Status at </source>
        <translation> Endre status for </translation>
    </message>
    <message>
        <source>Current  staus at </source>
        <translation>Nåværende status for </translation>
    </message>
    <message>
        <source> is: </source>
        <translation> er: </translation>
    </message>
    <message>
        <source>Order %1 could not be read: %2</source>
        <translation>Ordre %1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>    Your own comment ( Non visible to customer ) :   </source>
        <translation>    Din egen kommentar ( vises ikke for kunden ) :   </translation>
    </message>
    <message>
        <source>Current Source:</source>
        <translation>Nåværende kilde:</translation>
    </message>
    <message>
        <source>Set new staus at </source>
        <translation>Sette ny status for </translation>
    </message>
    <message>
        <source> to: </source>
        <translation> til: </translation>
    </message>
    <message>
        <source> ?</source>
        <translation> ?</translation>
    </message>
    <message>
        <source>The status of order %1 could not be changed: %2</source>
        <translation>Statusen til ordre %1 kunne ikke endres: %2</translation>
    </message>
    <message>
        <source>Order %1 has this status already. Nothing was written.</source>
        <translation>Ordre %1 har allerede denne statusen. Ingenting ble skrevet.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>Current status</source>
        <translation>Nåværende status</translation>
    </message>
    <message>
        <source>New status</source>
        <translation>Ny status</translation>
    </message>
    <message>
        <source>The booking&apos;s notes hold its payment marker; change them in the reservation program.</source>
        <translation>Bestillingens notater bærer betalingsmerket; endre dem i reservasjonsprogrammet.</translation>
    </message>
    <message>
        <source>Order %1 was &quot;%2&quot; already; its comment was saved.</source>
        <translation>Ordre %1 var «%2» allerede; kommentaren ble lagret.</translation>
    </message>
    <message>
        <source>Order %1 set to &quot;%2&quot; by hand.</source>
        <translation>Ordre %1 satt til «%2» for hånd.</translation>
    </message>
    <message>
        <source>Order %1 set to &quot;%2&quot; by hand, with its comment.</source>
        <translation>Ordre %1 satt til «%2» for hånd, med kommentaren.</translation>
    </message>
</context>
<context>
    <name>ClosingPages</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Side %1 av %2</translation>
    </message>
    <message>
        <source>Phone: %1</source>
        <translation>Telefon: %1</translation>
    </message>
    <message>
        <source>Fax: %1</source>
        <translation>Faks: %1</translation>
    </message>
    <message>
        <source>E-mail: %1</source>
        <translation>E-post: %1</translation>
    </message>
    <message>
        <source>Organization number: %1</source>
        <translation>Organisasjonsnummer: %1</translation>
    </message>
    <message>
        <source>Made %1 from the payment journal of VAZ Pay.</source>
        <translation>Laget %1 fra betalingsjournalen til VAZ Pay.</translation>
    </message>
    <message>
        <source>Only the payments chosen in the Payments window: %1.</source>
        <translation>Bare betalingene som er valgt i Betalinger-vinduet: %1.</translation>
    </message>
    <message>
        <source>Some lines of the payment journal are out of time order (the computer&apos;s clock was wrong when they were written): the whole journal was read, so that none of the period is missing.</source>
        <translation>Noen linjer i betalingsjournalen står i feil tidsrekkefølge (datamaskinens klokke gikk feil da de ble skrevet): hele journalen ble lest, så ingenting i perioden mangler.</translation>
    </message>
    <message>
        <source>outcome %1</source>
        <translation>utfall %1</translation>
    </message>
    <message>
        <source>source %1</source>
        <translation>kilde %1</translation>
    </message>
    <message>
        <source>search “%1”</source>
        <translation>søk «%1»</translation>
    </message>
    <message>
        <source>Accepted payments</source>
        <translation>Godkjente betalinger</translation>
    </message>
    <message>
        <source>No payment was accepted in this period.</source>
        <translation>Ingen betaling ble godkjent i denne perioden.</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Betalinger</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>1 accepted payment is still waiting to be recorded in its order: %1 %2</source>
        <translation>1 godkjent betaling venter ennå på å bli merket i ordren sin: %1 %2</translation>
    </message>
    <message>
        <source>%1 accepted payments are still waiting to be recorded in their orders: %2 %3</source>
        <translation>%1 godkjente betalinger venter ennå på å bli merket i ordrene sine: %2 %3</translation>
    </message>
    <message>
        <source>Attempts that brought no money</source>
        <translation>Forsøk som ikke ga penger</translation>
    </message>
    <message>
        <source>Declined</source>
        <translation>Avvist</translation>
    </message>
    <message>
        <source>Abandoned</source>
        <translation>Avbrutt</translation>
    </message>
    <message>
        <source>Failed (no server, time-out, page or gateway error)</source>
        <translation>Mislyktes (ingen server, tidsavbrudd, feil på siden eller hos betalingstjenesten)</translation>
    </message>
    <message>
        <source>Accepted per day, %1</source>
        <translation>Godkjent per dag, %1</translation>
    </message>
    <message>
        <source>The accepted payments</source>
        <translation>De godkjente betalingene</translation>
    </message>
    <message>
        <source>Payments in bold are still waiting to be recorded in their orders.</source>
        <translation>Betalinger i fet skrift venter ennå på å bli merket i ordrene sine.</translation>
    </message>
    <message>
        <source>Closing of %1</source>
        <translation>Oppgjør for %1</translation>
    </message>
    <message>
        <source>Closing %1 – %2</source>
        <translation>Oppgjør %1 – %2</translation>
    </message>
    <message>
        <source>VAZ Pay closing, made %1</source>
        <translation>Oppgjør fra VAZ Pay, laget %1</translation>
    </message>
    <message>
        <source>Made %1 from the shop&apos;s shared payment record of VAZ Pay: the payments of every desk.</source>
        <translation>Laget %1 fra butikkens felles betalingsoversikt i VAZ Pay: betalingene fra alle kasser.</translation>
    </message>
    <message>
        <source>Made %1 from the shop&apos;s shared payment record of VAZ Pay: the payments of the desk %2 only.</source>
        <translation>Laget %1 fra butikkens felles betalingsoversikt i VAZ Pay: bare betalingene fra kassen %2.</translation>
    </message>
    <message>
        <source>Sent with no answer seen (still waiting, or settled by hand)</source>
        <translation>Sendt uten at svaret ble sett (venter ennå, eller avsluttet for hånd)</translation>
    </message>
    <message>
        <source>Possible double payments</source>
        <translation>Mulige dobbeltbetalinger</translation>
    </message>
    <message>
        <source>The gateway accepted these payments for orders that another payment had marked already. Please compare them with the gateway&apos;s own record and refund the customer where the order was paid twice.</source>
        <translation>Betalingsformidleren godtok disse betalingene for ordrer som en annen betaling allerede hadde merket. Sammenlign dem med betalingsformidlerens egen oversikt, og betal tilbake til kunden der ordren ble betalt to ganger.</translation>
    </message>
    <message>
        <source>%1, desk %2</source>
        <translation>%1, kasse %2</translation>
    </message>
    <message>
        <source>%1, every desk</source>
        <translation>%1, alle kasser</translation>
    </message>
    <message>
        <source>Payment links still open</source>
        <translation>Betalingslenker som fortsatt er åpne</translation>
    </message>
    <message>
        <source>The customers have not paid these links yet. They are not counted as taken; VAZ Pay records each one on the day it is paid.</source>
        <translation>Kundene har ikke betalt disse lenkene ennå. De regnes ikke som innbetalt; VAZ Pay registrerer hver av dem den dagen den betales.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>VAZ Pay: card payments for the orders of a small merchant&apos;s programs.</source>
        <translation>VAZ Pay: kortbetaling for ordrene i en liten bedrifts programmer.</translation>
    </message>
    <message>
        <source>The program folder, instead of $VAZPAY_HOME or the per-user data folder.</source>
        <translation>Programmappen, i stedet for $VAZPAY_HOME eller brukerens datamappe.</translation>
    </message>
    <message>
        <source>Show the web engine&apos;s reports on the terminal.</source>
        <translation>Vis nettlesermotorens meldinger i terminalen.</translation>
    </message>
    <message>
        <source>Write the Show All list of source SOURCE (1 to 4) from FROM to TO (YYYY-MM-DD) to the CSV file FILE, without a window.</source>
        <translation>Skriv Vis alle-listen til kilde SOURCE (1 til 4) fra FROM til TO (ÅÅÅÅ-MM-DD) til CSV-filen FILE, uten vindu.</translation>
    </message>
    <message>
        <source>Write the payment history from FROM to TO (YYYY-MM-DD) to the CSV file FILE, without a window.</source>
        <translation>Skriv betalingshistorikken fra FROM til TO (ÅÅÅÅ-MM-DD) til CSV-filen FILE, uten vindu.</translation>
    </message>
    <message>
        <source>Make the own register&apos;s tables on the empty database of the PostgreSQL server that vazpay.ini names (register/server), without a window.</source>
        <translation>Lag tabellene til det egne registeret i den tomme databasen på PostgreSQL-serveren som vazpay.ini angir (register/server), uten vindu.</translation>
    </message>
    <message>
        <source>Copy this desk&apos;s own register (order.mdb) once into the server&apos;s register, without a window.</source>
        <translation>Kopier denne maskinens eget register (order.mdb) én gang inn i serverens register, uten vindu.</translation>
    </message>
    <message>
        <source>With --export-orders.</source>
        <translation>Med --export-orders.</translation>
    </message>
    <message>
        <source>Write the closing from FROM to TO (YYYY-MM-DD) for the accountant to the PDF file FILE, without a window.</source>
        <translation>Skriv oppgjøret fra FROM til TO (ÅÅÅÅ-MM-DD) for regnskapsføreren til PDF-filen FILE, uten vindu.</translation>
    </message>
    <message>
        <source>With --export-payments or --closing.</source>
        <translation>Med --export-payments eller --closing.</translation>
    </message>
    <message>
        <source>Give the server&apos;s register, made by an earlier version, what this version keeps, without a window.</source>
        <translation>Gi serverens register, laget av en tidligere versjon, det denne versjonen tar vare på, uten vindu.</translation>
    </message>
    <message>
        <source>With --export-payments or --closing, when the desks share a register on a server: the payments of the desk NAME only (this desk&apos;s own are read from its payment journal). Without it, every desk&apos;s.</source>
        <translation>Med --export-payments eller --closing, når kassene deler et register på en server: bare betalingene fra kassen NAME (denne kassens egne leses fra betalingsloggen). Uten den: alle kassenes.</translation>
    </message>
    <message>
        <source>With an export: &apos;comma&apos;, with a decimal point, or &apos;semicolon&apos;, with a decimal comma, as spreadsheets under Norwegian and most European settings read it. Without it, as the windows&apos; language has it: &apos;semicolon&apos; for Norwegian.</source>
        <translation>Ved eksport: «comma», med desimalpunktum, eller «semicolon», med desimalkomma, slik regneark med norske og de fleste europeiske innstillinger leser det. Uten den: slik vinduenes språk har det, «semicolon» for norsk.</translation>
    </message>
</context>
<context>
    <name>CompanyDetails</name>
    <message>
        <source>Required field</source>
        <translation>Må fylles ut</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>Ugyldig verdi</translation>
    </message>
    <message>
        <source>Company Details</source>
        <translation>Firmaopplysninger</translation>
    </message>
    <message>
        <source> Company Number </source>
        <translation> Organisasjonsnummer </translation>
    </message>
    <message>
        <source>Company Number</source>
        <translation>Organisasjonsnummer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Endre</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
    <message>
        <source>  &amp;Next  &gt;&gt;</source>
        <translation>  &amp;Neste  &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>L&amp;ukk</translation>
    </message>
    <message>
        <source>Please enter Company Details.</source>
        <translation>Fyll inn firmaopplysningene.</translation>
    </message>
    <message>
        <source>Please enter &apos;Business Name&apos;.</source>
        <translation>Fyll inn «Forretningsnavn».</translation>
    </message>
    <message>
        <source>Please enter &apos;Company Name&apos;.</source>
        <translation>Fyll inn «Firmanavn».</translation>
    </message>
    <message>
        <source>Please enter &apos;Email&apos;.</source>
        <translation>Fyll inn «E-post».</translation>
    </message>
    <message>
        <source> &apos;Email&apos; field is not valid: %1 ?  </source>
        <translation> «E-post» er ikke gyldig: %1 ?  </translation>
    </message>
    <message>
        <source>&apos;%1&apos; may not contain the character &quot;~&quot; or a line break.</source>
        <translation>«%1» kan ikke inneholde tegnet «~» eller linjeskift.</translation>
    </message>
    <message>
        <source>Please enter a name you would like use to sign in to VazNote </source>
        <translation>Skriv inn navnet du vil logge inn på VazNote med </translation>
    </message>
    <message>
        <source>       ( Doing business as ... ) </source>
        <translation>       ( Driver virksomhet som … ) </translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>Forretningsnavn</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation>Firmanavn</translation>
    </message>
    <message>
        <source>Email ( orders )</source>
        <translation>E-post ( ordrer )</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Poststed</translation>
    </message>
    <message>
        <source>Zip</source>
        <translation>Postnummer</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Faks</translation>
    </message>
    <message>
        <source>Street Address</source>
        <translation>Gateadresse</translation>
    </message>
</context>
<context>
    <name>ConversationReader</name>
    <message>
        <source>reminded %1</source>
        <translation>påminnet %1</translation>
    </message>
    <message>
        <source>reminded %1 times, the last %2</source>
        <translation>påminnet %1 ganger, sist %2</translation>
    </message>
</context>
<context>
    <name>CurrencyName</name>
    <message>
        <source>Norwegian Krone</source>
        <translation>norske kroner</translation>
    </message>
    <message>
        <source>Swedish Krona</source>
        <translation>svenske kroner</translation>
    </message>
    <message>
        <source>Danish Krone</source>
        <translation>danske kroner</translation>
    </message>
    <message>
        <source>Euro</source>
        <translation>euro</translation>
    </message>
    <message>
        <source>US Dollar</source>
        <translation>amerikanske dollar</translation>
    </message>
    <message>
        <source>Pound Sterling</source>
        <translation>britiske pund</translation>
    </message>
    <message>
        <source>Swiss Franc</source>
        <translation>sveitsiske franc</translation>
    </message>
    <message>
        <source>Japanese Yen</source>
        <translation>japanske yen</translation>
    </message>
    <message>
        <source>Icelandic Króna</source>
        <translation>islandske kroner</translation>
    </message>
</context>
<context>
    <name>CurrentSelection</name>
    <message>
        <source>Current Data Source</source>
        <translation>Nåværende datakilde</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>E&amp;ndre</translation>
    </message>
    <message>
        <source>Select Database</source>
        <translation>Velg database</translation>
    </message>
    <message>
        <source>Please finalize Source selection before going to the next step.  </source>
        <translation>Fullfør valget av kilde før du går videre.  </translation>
    </message>
    <message>
        <source>. Please select Database.</source>
        <translation>. Velg en database.</translation>
    </message>
    <message>
        <source>Current Payment Provider</source>
        <translation>Nåværende betalingsleverandør</translation>
    </message>
    <message>
        <source>Ch&amp;ange</source>
        <translation>En&amp;dre</translation>
    </message>
    <message>
        <source>Select Payment Provider</source>
        <translation>Velg betalingsleverandør</translation>
    </message>
    <message>
        <source>Please finalize Provider selection before going to the next step.  </source>
        <translation>Fullfør valget av betalingsleverandør før du går videre.  </translation>
    </message>
    <message>
        <source>. Please select Payment Provider.</source>
        <translation>. Velg en betalingsleverandør.</translation>
    </message>
    <message>
        <source>Primary Currency</source>
        <translation>Hovedvaluta</translation>
    </message>
    <message>
        <source>Cha&amp;nge</source>
        <translation>End&amp;re</translation>
    </message>
    <message>
        <source>Select Currency</source>
        <translation>Velg valuta</translation>
    </message>
    <message>
        <source>Please finalize Currency selection before going to the next step.  </source>
        <translation>Fullfør valget av valuta før du går videre.  </translation>
    </message>
    <message>
        <source>. Please select Currency.</source>
        <translation>. Velg en valuta.</translation>
    </message>
    <message>
        <source>In order to change Payment Provider you may select a Currency   </source>
        <translation>For å bytte betalingsleverandør kan du velge en valuta   </translation>
    </message>
    <message>
        <source>available with its service.  </source>
        <translation>som leverandøren tilbyr.  </translation>
    </message>
    <message>
        <source>Change the data source</source>
        <translation>Bytt datakilde</translation>
    </message>
    <message>
        <source>Change the payment provider</source>
        <translation>Bytt betalingsleverandør</translation>
    </message>
    <message>
        <source>Change the primary currency</source>
        <translation>Bytt hovedvaluta</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>La&amp;gre</translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation>L&amp;ukk</translation>
    </message>
</context>
<context>
    <name>CustomerDetails</name>
    <message>
        <source>Select Customer</source>
        <translation>Velg kunde</translation>
    </message>
    <message>
        <source> Please select &apos;Customer Name&apos; from the list. </source>
        <translation> Velg «Kundenavn» i listen. </translation>
    </message>
    <message>
        <source>Customer Details - Current Source: </source>
        <translation>Kundeopplysninger - nåværende kilde: </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Søk</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Fjern</translation>
    </message>
    <message>
        <source>Customer Name</source>
        <translation>Kundenavn</translation>
    </message>
    <message>
        <source> Country </source>
        <translation> Land </translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>ADVARSEL</translation>
    </message>
    <message>
        <source>%1 could not be opened</source>
        <translation>%1 kunne ikke åpnes</translation>
    </message>
    <message>
        <source> Please select Customer.</source>
        <translation> Velg en kunde.</translation>
    </message>
    <message>
        <source>The customers could not be read from %1: %2</source>
        <translation>Kundene kunne ikke leses fra %1: %2</translation>
    </message>
    <message>
        <source>. Please select Customer.</source>
        <translation>. Velg en kunde.</translation>
    </message>
    <message>
        <source>Customer Details - Current Source:   </source>
        <translation>Kundeopplysninger - nåværende kilde:   </translation>
    </message>
    <message>
        <source>The customer %1 could not be saved: %2</source>
        <translation>Kunden %1 kunne ikke lagres: %2</translation>
    </message>
    <message>
        <source>Please enter &apos;Customer Name&apos; </source>
        <translation>Skriv inn «Kundenavn» </translation>
    </message>
    <message>
        <source>Please enter &apos;Email&apos; </source>
        <translation>Skriv inn «E-post» </translation>
    </message>
    <message>
        <source>The name: &apos; </source>
        <translation>Navnet: « </translation>
    </message>
    <message>
        <source> &apos; already exist in the Processor Database. </source>
        <translation> » finnes allerede i VAZ Pays register. </translation>
    </message>
    <message>
        <source>Record found in Database</source>
        <translation>Kunden finnes allerede</translation>
    </message>
    <message>
        <source>       Would you like to compare the data?</source>
        <translation>       Vil du sammenligne opplysningene?</translation>
    </message>
    <message>
        <source>The previous record in VAZ Database:</source>
        <translation>Kunden slik den står i VAZ Pays register:</translation>
    </message>
    <message>
        <source>Customer Name: </source>
        <translation>Kundenavn: </translation>
    </message>
    <message>
        <source>Company: </source>
        <translation>Firma: </translation>
    </message>
    <message>
        <source>Address: </source>
        <translation>Adresse: </translation>
    </message>
    <message>
        <source>City: </source>
        <translation>Poststed: </translation>
    </message>
    <message>
        <source>Zip: </source>
        <translation>Postnummer: </translation>
    </message>
    <message>
        <source>Phone: </source>
        <translation>Telefon: </translation>
    </message>
    <message>
        <source>Fax: </source>
        <translation>Faks: </translation>
    </message>
    <message>
        <source>Email: </source>
        <translation>E-post: </translation>
    </message>
    <message>
        <source>Country: </source>
        <translation>Land: </translation>
    </message>
    <message>
        <source>Would you like to update it?</source>
        <translation>Vil du oppdatere den?</translation>
    </message>
    <message>
        <source>     Please use a different name.</source>
        <translation>     Bruk et annet navn.</translation>
    </message>
    <message>
        <source>     Please select a different name.</source>
        <translation>     Velg et annet navn.</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>%1 kunne ikke fjernes: %2</translation>
    </message>
    <message>
        <source> You acting to remove &apos; </source>
        <translation> Du er i ferd med å fjerne « </translation>
    </message>
    <message>
        <source> &apos; from current Database,</source>
        <translation> » fra registeret,</translation>
    </message>
    <message>
        <source>  are you sure? </source>
        <translation>  er du sikker? </translation>
    </message>
    <message>
        <source>  Remove the customer all the same? </source>
        <translation>  Fjerne kunden likevel? </translation>
    </message>
    <message>
        <source>Done. </source>
        <translation>Ferdig. </translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Poststed</translation>
    </message>
    <message>
        <source>Zip</source>
        <translation>Postnummer</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Faks</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Datakilde</translation>
    </message>
    <message>
        <source>Search for a customer</source>
        <translation>Søk etter en kunde</translation>
    </message>
    <message>
        <source>&amp;Add New</source>
        <translation>Legg til &amp;ny</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Endre</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Fjern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>L&amp;ukk</translation>
    </message>
    <message numerus="yes">
        <source>&apos; %1 &apos; has %n bill(s) in the bill register. Once the customer is removed, its unpaid bills no longer show in the lists; the bills themselves are kept.</source>
        <translation>
            <numerusform>« %1 » har %n faktura i fakturaregisteret. Når kunden er fjernet, vises ikke de ubetalte fakturaene lenger i listene; selve fakturaene beholdes.</numerusform>
            <numerusform>« %1 » har %n fakturaer i fakturaregisteret. Når kunden er fjernet, vises ikke de ubetalte fakturaene lenger i listene; selve fakturaene beholdes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CustomerImport</name>
    <message>
        <source>Select Customer</source>
        <translation>Velg kunde</translation>
    </message>
    <message>
        <source> Please select &apos;Customer Name&apos; from the list. </source>
        <translation> Velg «Kundenavn» i listen. </translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>. Please select Database.</source>
        <translation>. Velg en database.</translation>
    </message>
    <message>
        <source>Select Database</source>
        <translation>Velg database</translation>
    </message>
    <message>
        <source>Please enter &apos;Email&apos; </source>
        <translation>Skriv inn «E-post» </translation>
    </message>
    <message>
        <source>Done. </source>
        <translation>Ferdig. </translation>
    </message>
    <message>
        <source>Select next Record to Import</source>
        <translation>Velg neste kunde å importere</translation>
    </message>
</context>
<context>
    <name>CustomerSearch</name>
    <message>
        <source>No Match</source>
        <translation>Ingen treff</translation>
    </message>
    <message>
        <source>1 Match</source>
        <translation>1 treff</translation>
    </message>
    <message>
        <source>%1 Matches</source>
        <translation>%1 treff</translation>
    </message>
</context>
<context>
    <name>CustomerSearchFrame</name>
    <message>
        <source>Search :</source>
        <translation>Søk :</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Søk</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Please enter one or more search words, separated by spaces...</source>
        <translation>Skriv inn ett eller flere søkeord, skilt med mellomrom …</translation>
    </message>
    <message>
        <source>If you have more than five search criteria, the search becomes too narrow.  Please use fewer search words.</source>
        <translation>Med mer enn fem søkeord blir søket for snevert.  Bruk færre søkeord.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>FROM and TO are dates as YYYY-MM-DD, FROM not after TO</source>
        <translation>FRA og TIL er datoer som ÅÅÅÅ-MM-DD, og FRA er ikke etter TIL</translation>
    </message>
    <message>
        <source>%1 is not set up: its database has not been located</source>
        <translation>%1 er ikke satt opp: databasen er ikke funnet</translation>
    </message>
    <message>
        <source>%1 is no VAZ Pay program folder: it holds no %2</source>
        <translation>%1 er ingen programmappe for VAZ Pay: den har ingen %2</translation>
    </message>
    <message>
        <source>--export-orders takes SOURCE FROM TO FILE</source>
        <translation>--export-orders tar KILDE FRA TIL FIL</translation>
    </message>
    <message>
        <source>SOURCE is a number from 1 to 4, not &apos;%1&apos;</source>
        <translation>KILDE er et tall fra 1 til 4, ikke «%1»</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 ble ikke skrevet: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no reservation database that VAZ Pay knows</source>
        <translation>«%1» er ingen reservasjonsdatabase VAZ Pay kjenner</translation>
    </message>
    <message>
        <source>%1 takes FROM TO FILE</source>
        <translation>%1 tar FRA TIL FIL</translation>
    </message>
    <message>
        <source>--desk names another desk, but the desks share no register on a server: this desk has only its own payments</source>
        <translation>--desk nevner en annen kasse, men kassene deler ikke noe register på en server: denne kassen har bare sine egne betalinger</translation>
    </message>
    <message>
        <source>%1 was written whole, but some lines of the payment journal are out of time order (the computer&apos;s clock was wrong when they were written). The whole journal was read; please check the payments by their times.</source>
        <translation>%1 ble skrevet helt, men noen linjer i betalingsjournalen står i feil tidsrekkefølge (datamaskinens klokke gikk feil da de ble skrevet). Hele journalen ble lest; kontroller betalingene etter tidspunktene deres.</translation>
    </message>
    <message>
        <source>--export-orders, --export-payments and --closing are separate runs</source>
        <translation>--export-orders, --export-payments og --closing kjøres hver for seg</translation>
    </message>
    <message>
        <source>--separator is &apos;comma&apos; or &apos;semicolon&apos;</source>
        <translation>--separator er «comma» eller «semicolon»</translation>
    </message>
    <message>
        <source>--desk goes with --export-payments or --closing</source>
        <translation>--desk hører sammen med --export-payments eller --closing</translation>
    </message>
</context>
<context>
    <name>ExportTarget</name>
    <message>
        <source>%1 is a link that leads nowhere</source>
        <translation>%1 er en lenke som ikke fører noe sted</translation>
    </message>
    <message>
        <source>%1 is a database VAZ Pay works with; an export never replaces it</source>
        <translation>%1 er en database VAZ Pay arbeider med; en eksport erstatter den aldri</translation>
    </message>
    <message>
        <source>%1 is a file of VAZ Pay&apos;s program folder; an export never replaces it</source>
        <translation>%1 er en fil i programmappen til VAZ Pay; en eksport erstatter den aldri</translation>
    </message>
    <message>
        <source>%1 exists and is no CSV file; an export replaces only a CSV file</source>
        <translation>%1 finnes og er ikke en CSV-fil; en eksport erstatter bare en CSV-fil</translation>
    </message>
    <message>
        <source>%1 exists and is no PDF file; a closing replaces only a PDF file</source>
        <translation>%1 finnes og er ingen PDF-fil; et oppgjør erstatter bare en PDF-fil</translation>
    </message>
</context>
<context>
    <name>FirstStart</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Mappen %1 kunne ikke opprettes.</translation>
    </message>
    <message>
        <source>The file %1 could not be created.</source>
        <translation>Filen %1 kunne ikke opprettes.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 kunne ikke opprettes: %2</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>%1 is incomplete: its table %2 is missing. It holds data, so VAZ Pay leaves it as it is. Restore it from a backup, or move it away to start afresh.</source>
        <translation>%1 er ufullstendig: tabellen %2 mangler. Den inneholder data, så VAZ Pay lar den være som den er. Hent den tilbake fra en sikkerhetskopi, eller flytt den bort for å begynne på nytt.</translation>
    </message>
    <message>
        <source>%1 is incomplete and could not be replaced.</source>
        <translation>%1 er ufullstendig og kunne ikke erstattes.</translation>
    </message>
    <message>
        <source>%1 could not be completed: %2</source>
        <translation>%1 kunne ikke fullføres: %2</translation>
    </message>
    <message>
        <source>%1 could not be emptied: %2</source>
        <translation>%1 kunne ikke tømmes: %2</translation>
    </message>
</context>
<context>
    <name>FolderBrowser</name>
    <message>
        <source>Show hidden folders</source>
        <translation>Vis skjulte mapper</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Please check or insert device </source>
        <translation>Kontroller eller sett inn enheten </translation>
    </message>
    <message>
        <source>  and try again</source>
        <translation>  og prøv igjen</translation>
    </message>
    <message>
        <source>The file was found at:</source>
        <translation>Filen ble funnet her:</translation>
    </message>
    <message>
        <source>The file is not in this folder:</source>
        <translation>Filen er ikke i denne mappen:</translation>
    </message>
</context>
<context>
    <name>GatewayAddress</name>
    <message>
        <source>The address of gateway server %1 in vazpay.ini (gateway/server%1) is &quot;%2&quot;. The card page goes only to an https:// address (http:// only to this computer&apos;s own gateway simulator), so nothing was sent.</source>
        <translation>Adressen til betalingsserver %1 i vazpay.ini (gateway/server%1) er «%2». Kortsiden sendes bare til en https://-adresse (http:// bare til denne datamaskinens egen betalingssimulator), så ingenting ble sendt.</translation>
    </message>
</context>
<context>
    <name>GetDetails</name>
    <message>
        <source> Details</source>
        <translation> – detaljer</translation>
    </message>
    <message>
        <source>Order %1 could not be read: %2</source>
        <translation>Ordre %1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>The comments of order %1 could not be saved: %2</source>
        <translation>Kommentarene til ordre %1 kunne ikke lagres: %2</translation>
    </message>
    <message>
        <source>Your own comments ( Non visible to customer ) :   </source>
        <translation>Dine egne kommentarer ( vises ikke for kunden ) :   </translation>
    </message>
    <message>
        <source>Message to Customer:   </source>
        <translation>Melding til kunden:   </translation>
    </message>
    <message>
        <source>&amp;Add / Edit</source>
        <translation>Legg til / &amp;endre</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>L&amp;ukk</translation>
    </message>
    <message>
        <source>The comments of order %1 were changed and not saved. Save them?</source>
        <translation>Kommentarene til ordre %1 er endret og ikke lagret. Lagre dem?</translation>
    </message>
</context>
<context>
    <name>GlobaleSettings</name>
    <message>
        <source>Settings </source>
        <translation>Innstillinger </translation>
    </message>
    <message>
        <source>Select Source </source>
        <translation>Velg kilde </translation>
    </message>
    <message>
        <source>Select Provider </source>
        <translation>Velg leverandør </translation>
    </message>
    <message>
        <source> Global Settings  </source>
        <translation> Generelle innstillinger  </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>  &amp;Next  &gt;&gt;</source>
        <translation>  &amp;Neste  &gt;&gt;</translation>
    </message>
    <message>
        <source>Please browse the source location ... </source>
        <translation>Bla til kildens plassering … </translation>
    </message>
    <message>
        <source>Please select primary Language.</source>
        <translation>Velg hovedspråket for betalingssiden.</translation>
    </message>
    <message>
        <source>Please select Language.</source>
        <translation>Velg et språk.</translation>
    </message>
    <message>
        <source>Please select and setup your primary Payment Provider.</source>
        <translation>Velg og sett opp hovedbetalingsleverandøren din.</translation>
    </message>
    <message>
        <source>Step with the arrows to your payment provider, press Setup, enter your Merchant ID and save.</source>
        <translation>Bla med pilene til betalingsleverandøren din, trykk Oppsett, skriv inn brukerstedsnummeret og lagre.</translation>
    </message>
    <message>
        <source>Please add a Payment Provider to Payment Processor to finish the setup.</source>
        <translation>Legg til en betalingsleverandør i VAZ Pay for å fullføre oppsettet.</translation>
    </message>
    <message>
        <source>%1 accepts no currency yet. Please select and setup another Payment Provider.</source>
        <translation>%1 tar ikke imot noen valuta ennå. Velg og sett opp en annen betalingsleverandør.</translation>
    </message>
    <message>
        <source>This desk: %1</source>
        <translation>Denne kassen: %1</translation>
    </message>
    <message>
        <source>The name this desk goes by in the shop&apos;s payments, shared by every desk on the register&apos;s server. Give it as desk= under [register] in vazpay.ini.</source>
        <translation>Navnet denne kassen har i butikkens betalinger, som alle kassene deler på registerets server. Oppgi det som desk= under [register] i vazpay.ini.</translation>
    </message>
    <message>
        <source>E-&amp;mail...</source>
        <translation>E-&amp;post...</translation>
    </message>
    <message>
        <source>The mail server that sends your customers their payment links</source>
        <translation>E-postserveren som sender kundene betalingslenkene deres</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>Select a Language</source>
        <translation>Velg et språk</translation>
    </message>
    <message>
        <source>File not found: </source>
        <translation>Fant ikke filen: </translation>
    </message>
    <message>
        <source>Default Language</source>
        <translation>Betalingssidens språk</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Endre</translation>
    </message>
    <message>
        <source>Available  Languages</source>
        <translation>Tilgjengelige  språk</translation>
    </message>
    <message>
        <source>HTML charset</source>
        <translation>HTML-tegnsett</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>. Please select a Language.</source>
        <translation>. Velg et språk.</translation>
    </message>
    <message>
        <source>The character set the payment page is written in, so that the customer&apos;s browser shows every letter of the language.</source>
        <translation>Tegnsettet betalingssiden skrives i, slik at kundens nettleser viser hver bokstav i språket.</translation>
    </message>
</context>
<context>
    <name>LimitedTextEdit</name>
    <message>
        <source>This box holds %1 characters: what did not fit was left out.</source>
        <translation>Feltet rommer %1 tegn: det som ikke fikk plass, ble utelatt.</translation>
    </message>
</context>
<context>
    <name>LinkEnds</name>
    <message>
        <source>The payment journal could not keep the end of the payment link of order %1 (%2). Please free some disk space.</source>
        <translation>Betalingsjournalen kunne ikke ta vare på slutten av betalingslenken til ordre %1 (%2). Frigjør litt diskplass.</translation>
    </message>
    <message>
        <source>The customer paid the payment link of order %1, but the order could not be marked yet (%2). VAZ Pay marks it when its order list is refreshed or at the next start.</source>
        <translation>Kunden betalte betalingslenken til ordre %1, men ordren kunne ikke merkes ennå (%2). VAZ Pay merker den når ordrelisten oppdateres eller ved neste oppstart.</translation>
    </message>
    <message>
        <source>Order %1 may have been paid twice. The customer paid its payment link at %2, but the order was changed after the link was made.</source>
        <translation>Ordre %1 kan være betalt to ganger. Kunden betalte betalingslenken %2, men ordren ble endret etter at lenken ble laget.</translation>
    </message>
    <message>
        <source>VAZ Pay recorded nothing in the order. Please compare the order with the gateway&apos;s own record and refund the customer if it was paid twice.</source>
        <translation>VAZ Pay registrerte ingenting i ordren. Sammenlign ordren med betalingsløsningens egen oversikt, og betal tilbake til kunden hvis den ble betalt to ganger.</translation>
    </message>
    <message>
        <source>The payment link of order %1 expired unpaid.</source>
        <translation>Betalingslenken til ordre %1 utløp ubetalt.</translation>
    </message>
    <message>
        <source>The payment link of order %1 was cancelled.</source>
        <translation>Betalingslenken til ordre %1 ble kansellert.</translation>
    </message>
    <message>
        <source>Its order could not be given back the state it had before the link (%1). Please set its status by hand.</source>
        <translation>Ordren kunne ikke få tilbake statusen den hadde før lenken (%1). Sett statusen for hånd.</translation>
    </message>
    <message>
        <source>Its order was changed since the link was made, so VAZ Pay left it as it is. Please check its status.</source>
        <translation>Ordren er endret siden lenken ble laget, så VAZ Pay lot den være som den er. Kontroller statusen.</translation>
    </message>
</context>
<context>
    <name>LinkMail</name>
    <message>
        <source>link-mail.en.txt</source>
        <comment>the link e-mail&apos;s template in this language</comment>
        <translation>link-mail.nb.txt</translation>
    </message>
    <message>
        <source>The e-mail template does not begin with a line &quot;Subject: …&quot;.</source>
        <translation>E-postmalen begynner ikke med en linje «Subject: …».</translation>
    </message>
    <message>
        <source>The e-mail cannot be written: %1.</source>
        <translation>E-posten kan ikke skrives: %1.</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 is set up without encryption, which only a server on this computer may be. Choose starttls or tls in the mail settings.</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 er satt opp uten kryptering, noe bare en server på denne datamaskinen kan være. Velg starttls eller tls i e-postinnstillingene.</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 cannot be reached (%3).</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 kan ikke nås (%3).</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 did not answer in time.</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 svarte ikke i tide.</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 refused the login of %3. Check the user and the password in the mail settings.</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 avviste innloggingen til %3. Kontroller brukeren og passordet i e-postinnstillingene.</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 does not take that address (%3). Check the customer&apos;s e-mail address.</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 tar ikke imot den adressen (%3). Kontroller kundens e-postadresse.</translation>
    </message>
    <message>
        <source>The e-mail to %1 was not sent: the mail server %2 said: %3</source>
        <translation>E-posten til %1 ble ikke sendt: e-postserveren %2 svarte: %3</translation>
    </message>
</context>
<context>
    <name>MailSettings</name>
    <message>
        <source>STARTTLS: encrypted after the greeting (port 587)</source>
        <translation>STARTTLS: kryptert etter hilsenen (port 587)</translation>
    </message>
    <message>
        <source>TLS: encrypted from the start (port 465)</source>
        <translation>TLS: kryptert fra starten (port 465)</translation>
    </message>
    <message>
        <source>None: only for a mail server on this computer</source>
        <translation>Ingen: bare for en e-postserver på denne datamaskinen</translation>
    </message>
    <message>
        <source>E-mail to Customers</source>
        <translation>E-post til kunder</translation>
    </message>
    <message>
        <source>kept in the desktop&apos;s keyring</source>
        <translation>lagres i skrivebordets nøkkelring</translation>
    </message>
    <message>
        <source>Mail &amp;server:</source>
        <translation>E-post&amp;server:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Encryption:</source>
        <translation>&amp;Kryptering:</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Bruker:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;ord:</translation>
    </message>
    <message>
        <source>Sender &amp;address:</source>
        <translation>&amp;Avsenderadresse:</translation>
    </message>
    <message>
        <source>Payment links go to customers through your own mail server, as your other e-mail does. The password is kept in the desktop&apos;s keyring, never in a file of VAZ Pay.</source>
        <translation>Betalingslenker går til kundene gjennom din egen e-postserver, slik som den andre e-posten din. Passordet lagres i skrivebordets nøkkelring, aldri i en fil fra VAZ Pay.</translation>
    </message>
    <message>
        <source>Send a &amp;test e-mail</source>
        <translation>Send en &amp;test-e-post</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>La&amp;gre</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>%1 is no e-mail address that a mail server takes.</source>
        <translation>%1 er ingen e-postadresse som en e-postserver tar imot.</translation>
    </message>
    <message>
        <source>The mail settings could not be written to %1.</source>
        <translation>E-postinnstillingene kunne ikke skrives til %1.</translation>
    </message>
    <message>
        <source>The mail settings are saved.</source>
        <translation>E-postinnstillingene er lagret.</translation>
    </message>
    <message>
        <source>The password could not be kept in the desktop&apos;s keyring (%1). It was not written anywhere, and the mail settings are not saved. Start the desktop&apos;s keyring (GNOME Keyring or KWallet), then save again.</source>
        <translation>Passordet kunne ikke lagres i skrivebordets nøkkelring (%1). Det ble ikke skrevet noe sted, og e-postinnstillingene er ikke lagret. Start skrivebordets nøkkelring (GNOME Keyring eller KWallet), og lagre på nytt.</translation>
    </message>
    <message>
        <source>The password could not be read from the desktop&apos;s keyring (%1). Type it, then send the test again.</source>
        <translation>Passordet kunne ikke leses fra skrivebordets nøkkelring (%1). Skriv det inn, og send testen på nytt.</translation>
    </message>
    <message>
        <source>VAZ Pay test e-mail</source>
        <translation>Test-e-post fra VAZ Pay</translation>
    </message>
    <message>
        <source>This e-mail shows that VAZ Pay can send payment links to your customers through %1.</source>
        <translation>Denne e-posten viser at VAZ Pay kan sende betalingslenker til kundene dine gjennom %1.</translation>
    </message>
    <message>
        <source>The test e-mail cannot be written: %1.</source>
        <translation>Test-e-posten kan ikke skrives: %1.</translation>
    </message>
    <message>
        <source>Sending a test e-mail to %1…</source>
        <translation>Sender en test-e-post til %1 …</translation>
    </message>
    <message>
        <source>A test e-mail was sent to %1. Look for it in that mailbox.</source>
        <translation>En test-e-post ble sendt til %1. Se etter den i den innboksen.</translation>
    </message>
</context>
<context>
    <name>MerchantFrame</name>
    <message>
        <source>Authorize Only</source>
        <translation>Bare autoriser</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Merchant ID :</source>
        <translation>Brukerstedsnummer :</translation>
    </message>
    <message>
        <source>Please enter Merchant ID </source>
        <translation>Skriv inn brukerstedsnummeret </translation>
    </message>
    <message>
        <source>Would you like to add this Payment Provider</source>
        <translation>Vil du legge til denne betalingsleverandøren</translation>
    </message>
    <message>
        <source>to Payment Processor? </source>
        <translation>i VAZ Pay? </translation>
    </message>
    <message>
        <source>Would you like to save changes? </source>
        <translation>Vil du lagre endringene? </translation>
    </message>
    <message>
        <source>You cannot disconnect an active Payment Provider! </source>
        <translation>Du kan ikke koble fra en betalingsleverandør som er i bruk! </translation>
    </message>
    <message>
        <source>Would you like to disconnect this Payment Provider</source>
        <translation>Vil du koble fra denne betalingsleverandøren</translation>
    </message>
    <message>
        <source>from Payment Processor? </source>
        <translation>fra VAZ Pay? </translation>
    </message>
    <message>
        <source>Authorize only: the gateway reserves the amount on the card, and the money is drawn only when you capture the payment in the gateway&apos;s back office.</source>
        <translation>Bare reserver: betalingsløsningen reserverer beløpet på kortet, og pengene trekkes først når du gjennomfører betalingen i betalingsløsningens administrasjon.</translation>
    </message>
</context>
<context>
    <name>MessageBoxPrompt</name>
    <message>
        <source>CSV with commas, decimal point (*.csv)</source>
        <translation>CSV med komma, desimalpunktum (*.csv)</translation>
    </message>
    <message>
        <source>CSV with semicolons, decimal comma (*.csv)</source>
        <translation>CSV med semikolon, desimalkomma (*.csv)</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>PDF-fil (*.pdf)</translation>
    </message>
</context>
<context>
    <name>NewCustomer</name>
    <message>
        <source>New Customer</source>
        <translation>Ny kunde</translation>
    </message>
    <message>
        <source>Customer &amp;Name:</source>
        <translation>Kunde&amp;navn:</translation>
    </message>
    <message>
        <source>C&amp;ompany:</source>
        <translation>&amp;Firma:</translation>
    </message>
    <message>
        <source>&amp;Email:</source>
        <translation>&amp;E-post:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Telefon:</translation>
    </message>
    <message>
        <source>The customer is kept in the customer register; the Customers window shows the other details.</source>
        <translation>Kunden lagres i kunderegisteret; vinduet Kunder viser de andre opplysningene.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>Please enter &apos;Customer Name&apos; </source>
        <translation>Skriv inn «Kundenavn» </translation>
    </message>
    <message>
        <source>Please enter &apos;Email&apos; </source>
        <translation>Skriv inn «E-post» </translation>
    </message>
    <message>
        <source>%1 is not an e-mail address: the gateway&apos;s receipt could not reach it.</source>
        <translation>%1 er ikke en e-postadresse: kvitteringen fra betalingsløsningen ville ikke nå fram.</translation>
    </message>
    <message>
        <source>The customer %1 could not be saved: %2</source>
        <translation>Kunden %1 kunne ikke lagres: %2</translation>
    </message>
    <message>
        <source>A customer named %1 is stored already, with the e-mail %2. Take that customer for the bill?</source>
        <translation>En kunde med navnet %1 er lagret fra før, med e-post %2. Bruke den kunden på fakturaen?</translation>
    </message>
</context>
<context>
    <name>OperatePayment</name>
    <message>
        <source>There is no match on this period.</source>
        <translation>Ingen ordrer i denne perioden.</translation>
    </message>
    <message>
        <source>Please select order from the list.</source>
        <translation>Velg en ordre i listen.</translation>
    </message>
    <message>
        <source>Operate  - Current Source: </source>
        <translation>Ordrer  - nåværende kilde: </translation>
    </message>
    <message>
        <source>Customer:</source>
        <translation>Kunde:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-post:</translation>
    </message>
    <message>
        <source>&amp;Process Payment</source>
        <translation>&amp;Ta betalt</translation>
    </message>
    <message>
        <source>C&amp;hange Status</source>
        <translation>&amp;Endre status</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>E&amp;ksporter …</translation>
    </message>
    <message>
        <source>Write the list, every row of it, to a CSV file</source>
        <translation>Skriv hele listen, hver rad, til en CSV-fil</translation>
    </message>
    <message>
        <source>Export the list</source>
        <translation>Eksporter listen</translation>
    </message>
    <message>
        <source>The list was not exported: %1.</source>
        <translation>Listen ble ikke eksportert: %1.</translation>
    </message>
    <message>
        <source>The list was not exported to %1: %2</source>
        <translation>Listen ble ikke eksportert til %1: %2</translation>
    </message>
    <message>
        <source>1 order</source>
        <translation>1 ordre</translation>
    </message>
    <message>
        <source>%1 orders</source>
        <translation>%1 ordrer</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>%1 eksportert til %2</translation>
    </message>
    <message>
        <source>We&apos;re sorry, VAZPay is Not ready for directly processing from this iMagic Software at the moment.</source>
        <translation>Beklager, VAZ Pay kan foreløpig ikke ta betalt direkte fra dette programmet fra iMagic Software.</translation>
    </message>
    <message>
        <source>Please restart VAZ Payment Processor to update this connection.</source>
        <translation>Start VAZ Pay på nytt for å oppdatere denne tilkoblingen.</translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <translation>Tilkoblingen mislyktes</translation>
    </message>
    <message>
        <source>Please restart VAZPay to update this connection.</source>
        <translation>Start VAZ Pay på nytt for å oppdatere denne tilkoblingen.</translation>
    </message>
    <message>
        <source>The order list could not be read: </source>
        <translation>Ordrelisten kunne ikke leses: </translation>
    </message>
    <message>
        <source>Sorry, </source>
        <translation>Beklager, </translation>
    </message>
    <message>
        <source> don&apos;t support the currency: (NOK) Norwegian Kroner</source>
        <translation> støtter ikke valutaen: (NOK) norske kroner</translation>
    </message>
    <message>
        <source> Please change Payment Provider to process this order.</source>
        <translation> Bytt betalingsleverandør for å ta betalt for denne ordren.</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Datakilde</translation>
    </message>
    <message>
        <source>Payment provider</source>
        <translation>Betalingsleverandør</translation>
    </message>
    <message>
        <source>Show orders with the status</source>
        <translation>Vis ordrer med statusen</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>Ordrer</translation>
    </message>
    <message>
        <source>Show Co&amp;mments</source>
        <translation>&amp;Vis kommentarer</translation>
    </message>
    <message>
        <source>&amp;Read again</source>
        <translation>Les &amp;på nytt</translation>
    </message>
    <message>
        <source>%1 %2 to %3.csv</source>
        <translation>%1 %2 til %3.csv</translation>
    </message>
    <message>
        <source>Send Payment &amp;Link…</source>
        <translation>Send betalin&amp;gslenke …</translation>
    </message>
    <message>
        <source>Send the customer a link to pay the order later, on their own phone or computer: by e-mail, as a QR code, or copied</source>
        <translation>Send kunden en lenke for å betale ordren senere, på egen telefon eller datamaskin: med e-post, som QR-kode eller kopiert</translation>
    </message>
    <message>
        <source>%1: payment link sent, waiting for the customer</source>
        <translation>%1: betalingslenke sendt, venter på kunden</translation>
    </message>
</context>
<context>
    <name>OperateSource</name>
    <message>
        <source>Ref. No.: </source>
        <translation>Ref.nr.: </translation>
    </message>
</context>
<context>
    <name>OrderListQueries</name>
    <message>
        <source>Invoice</source>
        <translation>Faktura</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Invoice ID</source>
        <translation>Faktura-ID</translation>
    </message>
    <message>
        <source>Status code</source>
        <translation>Statuskode</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontaktperson</translation>
    </message>
    <message>
        <source>Booking</source>
        <translation>Bestilling</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Fra</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Til</translation>
    </message>
    <message>
        <source>Net amount</source>
        <translation>Nettobeløp</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Totalt</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Left to pay</source>
        <translation>Igjen å betale</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Betalt</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notater</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Beløp</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Leverandør</translation>
    </message>
</context>
<context>
    <name>OutcomeLine</name>
    <message>
        <source>accepted, waiting for authorisation</source>
        <translation>godtatt, venter på autorisasjon</translation>
    </message>
    <message>
        <source>declined by the gateway</source>
        <translation>avvist av betalingstjenesten</translation>
    </message>
    <message>
        <source>not sent to payment; it can be paid later from the list</source>
        <translation>ikke sendt til betaling; den kan betales senere fra listen</translation>
    </message>
    <message>
        <source>accepted by the gateway, not yet marked in the order; VAZ Pay marks it later. Do not take payment again</source>
        <translation>godtatt av betalingsformidleren, men ennå ikke merket i ordren; VAZ Pay merker den senere. Ikke ta betalt på nytt</translation>
    </message>
    <message>
        <source>sent to the gateway, but its answer was not seen. Check the payment at the gateway before you take payment again</source>
        <translation>sendt til betalingsformidleren, men svaret ble ikke sett. Sjekk betalingen hos betalingsformidleren før du tar betalt på nytt</translation>
    </message>
</context>
<context>
    <name>OwnRegister</name>
    <message>
        <source>Store it again: it is never stored twice.</source>
        <translation>Lagre den igjen: den lagres aldri to ganger.</translation>
    </message>
    <message>
        <source>The bill was not stored; store it again.</source>
        <translation>Regningen ble ikke lagret; lagre den igjen.</translation>
    </message>
    <message>
        <source>The customer is no longer in the bill register: another desk removed it. Pick the customer again.</source>
        <translation>Kunden er ikke lenger i regningsregisteret: en annen kasse fjernet den. Velg kunden på nytt.</translation>
    </message>
    <message>
        <source>This desk&apos;s bill register (order.mdb) was copied to the register&apos;s server (%1) on %2, and gives out no bill numbers any more. Name that server in vazpay.ini ([register] server=…) to go on with the shop&apos;s register.</source>
        <translation>Fakturaregisteret til denne kassen (order.mdb) ble kopiert til registerets server (%1) %2, og gir ikke ut fakturanumre lenger. Oppgi den serveren i vazpay.ini ([register] server=…) for å fortsette med butikkens register.</translation>
    </message>
</context>
<context>
    <name>PayProc_index</name>
    <message>
        <source>&amp;Prepare Bill</source>
        <translation>&amp;Lag faktura</translation>
    </message>
    <message>
        <source>&amp;Operate</source>
        <translation>&amp;Ordrer</translation>
    </message>
    <message>
        <source>Please select the primary Currency and Save.</source>
        <translation>Velg hovedvalutaen og lagre.</translation>
    </message>
    <message>
        <source>Setup is complete but for the primary Currency: press its Change button to select one.</source>
        <translation>Oppsettet er ferdig, bortsett fra hovedvalutaen: trykk på Endre ved siden av den for å velge en.</translation>
    </message>
    <message>
        <source>VAZ Pay may reload now to refresh its current connections.</source>
        <translation>VAZ Pay kan nå starte på nytt for å oppdatere tilkoblingene sine.</translation>
    </message>
    <message>
        <source>Please add Payment Provider. </source>
        <translation>Legg til en betalingsleverandør. </translation>
    </message>
    <message>
        <source>Please select Currency. </source>
        <translation>Velg en valuta. </translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;Firma</translation>
    </message>
    <message>
        <source>Company Details</source>
        <translation>Firmaopplysninger</translation>
    </message>
    <message>
        <source>&amp;Customer</source>
        <translation>&amp;Kunder</translation>
    </message>
    <message>
        <source>Customer Details</source>
        <translation>Kundeopplysninger</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Innstillinger</translation>
    </message>
    <message>
        <source>Source, Provider, Language</source>
        <translation>Kilde, leverandør, språk</translation>
    </message>
    <message>
        <source>Pa&amp;yments</source>
        <translation>&amp;Betalinger</translation>
    </message>
    <message>
        <source>Every payment request and how it ended</source>
        <translation>Hver betalingsforespørsel og hvordan den endte</translation>
    </message>
    <message>
        <source>Start ShopFactory SalesManager</source>
        <translation>Start Sales Manager (ShopFactory)</translation>
    </message>
    <message>
        <source>He&amp;lp</source>
        <translation>&amp;Hjelp</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Avslutt</translation>
    </message>
    <message>
        <source>Setup &amp;Wizard</source>
        <translation>Oppsetts&amp;veiviser</translation>
    </message>
    <message>
        <source>Setup is complete. Prepare Bill writes a bill and takes its payment on the gateway&apos;s card page; Operate takes the payment of an order from your data source.</source>
        <translation>Oppsettet er ferdig. Lag faktura skriver en faktura og tar betalt på betalingsløsningens kortside; Ordrer tar betalt for en ordre fra datakilden din.</translation>
    </message>
</context>
<context>
    <name>PaymentConversation</name>
    <message>
        <source>accepted and recorded</source>
        <translation>godtatt og registrert</translation>
    </message>
    <message>
        <source>accepted, waiting to be recorded</source>
        <translation>godtatt, venter på å bli registrert</translation>
    </message>
    <message>
        <source>accepted, recorded later</source>
        <translation>godtatt, registrert senere</translation>
    </message>
    <message>
        <source>accepted, settled by hand</source>
        <translation>godtatt, avsluttet for hånd</translation>
    </message>
    <message>
        <source>declined</source>
        <translation>avvist</translation>
    </message>
    <message>
        <source>no server</source>
        <translation>ingen server</translation>
    </message>
    <message>
        <source>time-out</source>
        <translation>tidsavbrudd</translation>
    </message>
    <message>
        <source>script failure</source>
        <translation>skriptfeil</translation>
    </message>
    <message>
        <source>page not written</source>
        <translation>siden ble ikke skrevet</translation>
    </message>
    <message>
        <source>gateway error</source>
        <translation>feil hos betalingstjenesten</translation>
    </message>
    <message>
        <source>abandoned after the request was sent</source>
        <translation>avbrutt etter at forespørselen ble sendt</translation>
    </message>
    <message>
        <source>abandoned before the request was sent</source>
        <translation>avbrutt før forespørselen ble sendt</translation>
    </message>
    <message>
        <source>accepted, possibly paid twice</source>
        <translation>godtatt, kanskje betalt to ganger</translation>
    </message>
    <message>
        <source>sent, waiting for its answer</source>
        <translation>sendt, venter på svar</translation>
    </message>
    <message>
        <source>sent, settled by hand without an answer</source>
        <translation>sendt, avsluttet for hånd uten svar</translation>
    </message>
    <message>
        <source>payment link open, waiting for the customer</source>
        <translation>betalingslenke åpen, venter på kunden</translation>
    </message>
    <message>
        <source>payment link expired unpaid</source>
        <translation>betalingslenke utløpt ubetalt</translation>
    </message>
    <message>
        <source>payment link cancelled</source>
        <translation>betalingslenke kansellert</translation>
    </message>
</context>
<context>
    <name>PaymentGuard</name>
    <message>
        <source>(none)</source>
        <translation>(ingen)</translation>
    </message>
    <message>
        <source>amount: %1, now %2</source>
        <translation>beløp: %1, nå %2</translation>
    </message>
    <message>
        <source>e-mail: %1, now %2</source>
        <translation>e-post: %1, nå %2</translation>
    </message>
    <message>
        <source>currency: %1, now %2</source>
        <translation>valuta: %1, nå %2</translation>
    </message>
    <message>
        <source>Order %1 has changed since the list was read:</source>
        <translation>Ordre %1 er endret siden listen ble lest:</translation>
    </message>
    <message>
        <source>The window shows it as it is now; nothing was sent. Press Process Payment again to send it.</source>
        <translation>Vinduet viser den slik den er nå; ingenting ble sendt. Trykk Ta betalt igjen for å sende den.</translation>
    </message>
    <message>
        <source>VAZ Pay is still looking through its payment journal for payments the gateway accepted. Please press Process Payment again in a moment.</source>
        <translation>VAZ Pay leter fortsatt gjennom betalingsjournalen etter betalinger betalingstjenesten har godtatt. Trykk Ta betalt igjen om et øyeblikk.</translation>
    </message>
    <message>
        <source>The gateway has accepted the payment request of order %1 already. VAZ Pay marks it as waiting for authorization as soon as its database can be written; it is not sent again.</source>
        <translation>Betalingstjenesten har allerede godtatt betalingsforespørselen for ordre %1. VAZ Pay merker den som venter på autorisasjon så snart databasen kan skrives; den sendes ikke på nytt.</translation>
    </message>
    <message>
        <source>The state of order %1 could not be read: %2</source>
        <translation>Statusen til ordre %1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>Order %1 is &quot;%2&quot; now, so it is not sent to payment. The list is refreshed.</source>
        <translation>Ordre %1 har nå status «%2», så den sendes ikke til betaling. Listen oppdateres.</translation>
    </message>
    <message>
        <source>The payment provider of this order (number %1) could not be read: %2</source>
        <translation>Betalingsleverandøren for denne ordren (nummer %1) kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>There is no merchant ID for %1. Please enter it in Settings before you send a payment request.</source>
        <translation>Det finnes ikke noe brukerstedsnummer for %1. Skriv det inn i Innstillinger før du sender en betalingsforespørsel.</translation>
    </message>
    <message>
        <source>Order %1 has no customer e-mail address, so the customer gets no receipt of the payment. Send the payment request anyway?</source>
        <translation>Ordre %1 har ingen e-postadresse til kunden, så kunden får ingen kvittering for betalingen. Sende betalingsforespørselen likevel?</translation>
    </message>
    <message>
        <source>The customer e-mail address of order %1, &quot;%2&quot;, is not a valid address, so the customer gets no receipt of the payment. Send the payment request anyway?</source>
        <translation>E-postadressen til kunden på ordre %1, «%2», er ikke en gyldig adresse, så kunden får ingen kvittering for betalingen. Sende betalingsforespørselen likevel?</translation>
    </message>
    <message>
        <source>Order %1 has an open payment link, made %2 and valid until %3. It is not sent to payment again until the customer pays the link, it expires, or it is cancelled in the Payments window.</source>
        <translation>Ordre %1 har en åpen betalingslenke, laget %2 og gyldig til %3. Den sendes ikke til betaling igjen før kunden betaler lenken, den utløper eller den kanselleres i Betalinger-vinduet.</translation>
    </message>
</context>
<context>
    <name>PaymentHistory</name>
    <message>
        <source>All outcomes</source>
        <translation>Alle utfall</translation>
    </message>
    <message>
        <source>All sources</source>
        <translation>Alle kilder</translation>
    </message>
    <message>
        <source>No accepted payments in what is shown.</source>
        <translation>Ingen godtatte betalinger blant de viste.</translation>
    </message>
    <message>
        <source>Accepted in what is shown: </source>
        <translation>Godtatt blant de viste: </translation>
    </message>
    <message>
        <source>Order %1 is now marked as waiting for authorization.</source>
        <translation>Ordre %1 er nå merket som venter på autorisasjon.</translation>
    </message>
    <message>
        <source>Order %1 was changed by hand since the gateway accepted its payment, so VAZ Pay left it as it is. Please check its status.</source>
        <translation>Ordre %1 ble endret for hånd etter at betalingstjenesten godtok betalingen, så VAZ Pay lot den være som den er. Kontroller statusen.</translation>
    </message>
    <message>
        <source>Order %1 could not be marked yet (%2).</source>
        <translation>Ordre %1 kunne ikke merkes ennå (%2).</translation>
    </message>
    <message>
        <source>Do not send it again: VAZ Pay keeps it in its payment journal and marks it when the order list is refreshed or VAZ Pay starts again.</source>
        <translation>Ikke send den på nytt: VAZ Pay har den i betalingsjournalen og merker den når ordrelisten oppdateres eller VAZ Pay startes igjen.</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Betalinger</translation>
    </message>
    <message>
        <source>Reference, customer or e-mail</source>
        <translation>Referanse, kunde eller e-post</translation>
    </message>
    <message>
        <source>&amp;Record now</source>
        <translation>&amp;Merk nå</translation>
    </message>
    <message>
        <source>Mark the order of an accepted payment that is waiting to be recorded</source>
        <translation>Merk ordren til en godtatt betaling som venter på å bli registrert</translation>
    </message>
    <message>
        <source>Settle by &amp;hand…</source>
        <translation>Avslutt for &amp;hånd …</translation>
    </message>
    <message>
        <source>Close an accepted payment that can never be recorded (its order was deleted, say), with the reason</source>
        <translation>Avslutt en godtatt betaling som aldri kan registreres (for eksempel fordi ordren er slettet), med begrunnelse</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Eksporter …</translation>
    </message>
    <message>
        <source>Write the payments shown, every row, to a CSV file</source>
        <translation>Skriv de viste betalingene, hver rad, til en CSV-fil</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Fra:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Til:</translation>
    </message>
    <message>
        <source>O&amp;utcome:</source>
        <translation>&amp;Utfall:</translation>
    </message>
    <message>
        <source>S&amp;ource:</source>
        <translation>&amp;Kilde:</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Søk:</translation>
    </message>
    <message>
        <source>1 payment</source>
        <translation>1 betaling</translation>
    </message>
    <message>
        <source>%1 payments</source>
        <translation>%1 betalinger</translation>
    </message>
    <message>
        <source>%1 so far; reading the payment journal…</source>
        <translation>%1 så langt; leser betalingsjournalen …</translation>
    </message>
    <message>
        <source>There is no payment on this period.</source>
        <translation>Ingen betalinger i denne perioden.</translation>
    </message>
    <message>
        <source>Some lines of the payment journal are out of time order (the computer&apos;s clock was wrong when they were written): the whole journal was read, so that none of the period is missing.</source>
        <translation>Noen linjer i betalingsjournalen står i feil tidsrekkefølge (datamaskinens klokke gikk feil da de ble skrevet): hele journalen ble lest, så ingenting i perioden mangler.</translation>
    </message>
    <message>
        <source>Settle by hand</source>
        <translation>Avslutt for hånd</translation>
    </message>
    <message>
        <source>The gateway accepted the payment of order %1, but VAZ Pay cannot mark the order.
Why is it settled by hand (for example: the order was deleted in the back office)?</source>
        <translation>Betalingstjenesten godtok betalingen av ordre %1, men VAZ Pay kan ikke merke ordren.
Hvorfor avsluttes den for hånd (for eksempel: ordren ble slettet i nettbutikkens administrasjon)?</translation>
    </message>
    <message>
        <source>Please give a short reason, at most %1 letters. Nothing was changed.</source>
        <translation>Skriv en kort begrunnelse, høyst %1 tegn. Ingenting ble endret.</translation>
    </message>
    <message>
        <source>The payment journal could not keep the settlement (%1). Nothing was changed.</source>
        <translation>Betalingsjournalen kunne ikke ta vare på avslutningen (%1). Ingenting ble endret.</translation>
    </message>
    <message>
        <source>The payment of order %1 is settled by hand. VAZ Pay will not mark the order, nor refuse it or warn of it again.</source>
        <translation>Betalingen av ordre %1 er avsluttet for hånd. VAZ Pay vil ikke merke ordren, og heller ikke avvise den eller varsle om den igjen.</translation>
    </message>
    <message>
        <source>Export the payments</source>
        <translation>Eksporter betalingene</translation>
    </message>
    <message>
        <source>The payments were not exported: %1.</source>
        <translation>Betalingene ble ikke eksportert: %1.</translation>
    </message>
    <message>
        <source>The payments were not exported to %1: %2</source>
        <translation>Betalingene ble ikke eksportert til %1: %2</translation>
    </message>
    <message>
        <source>%1 exported to %2</source>
        <translation>%1 eksportert til %2</translation>
    </message>
    <message>
        <source>The payment journal could not be read: %1</source>
        <translation>Betalingsjournalen kunne ikke leses: %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>No payment of the period matches the outcome, source or search chosen.</source>
        <translation>Ingen betaling i perioden passer med utfallet, kilden eller søket som er valgt.</translation>
    </message>
    <message>
        <source>C&amp;losing…</source>
        <translation>&amp;Oppgjør …</translation>
    </message>
    <message>
        <source>Write the closing of the payments shown to a PDF file for the accountant: the totals per currency and provider and every accepted payment</source>
        <translation>Skriv oppgjøret for betalingene som vises, til en PDF-fil for regnskapsføreren: summene per valuta og leverandør og hver godkjente betaling</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>Skri&amp;v ut …</translation>
    </message>
    <message>
        <source>Print the closing of the payments shown</source>
        <translation>Skriv ut oppgjøret for betalingene som vises</translation>
    </message>
    <message>
        <source>Write the closing</source>
        <translation>Skriv oppgjøret</translation>
    </message>
    <message>
        <source>The closing was not written: %1.</source>
        <translation>Oppgjøret ble ikke skrevet: %1.</translation>
    </message>
    <message>
        <source>The closing was not written to %1: %2</source>
        <translation>Oppgjøret ble ikke skrevet til %1: %2</translation>
    </message>
    <message>
        <source>The closing was written to %1</source>
        <translation>Oppgjøret ble skrevet til %1</translation>
    </message>
    <message>
        <source>The closing was not printed: %1</source>
        <translation>Oppgjøret ble ikke skrevet ut: %1</translation>
    </message>
    <message>
        <source>The closing could not be printed on %1.</source>
        <translation>Oppgjøret kunne ikke skrives ut på %1.</translation>
    </message>
    <message>
        <source>The closing went to the printer.</source>
        <translation>Oppgjøret er sendt til skriveren.</translation>
    </message>
    <message>
        <source>Payments %1 to %2.csv</source>
        <translation>Betalinger %1 til %2.csv</translation>
    </message>
    <message>
        <source>Closing %1 to %2.pdf</source>
        <translation>Oppgjør %1 til %2.pdf</translation>
    </message>
    <message>
        <source>Every desk</source>
        <translation>Alle kasser</translation>
    </message>
    <message>
        <source>This desk only (%1)</source>
        <translation>Bare denne kassen (%1)</translation>
    </message>
    <message>
        <source>&amp;Desk:</source>
        <translation>K&amp;asse:</translation>
    </message>
    <message>
        <source>%1 so far; reading the shop&apos;s payments…</source>
        <translation>%1 så langt; leser butikkens betalinger …</translation>
    </message>
    <message>
        <source>The shop&apos;s payments could not be read from the register&apos;s server: %1</source>
        <translation>Butikkens betalinger kunne ikke leses fra registerets server: %1</translation>
    </message>
    <message>
        <source>The payment of order %1 is not waiting in this desk&apos;s payment journal: the desk that sent it records it.</source>
        <translation>Betalingen av ordre %1 venter ikke i denne kassens betalingslogg: kassen som sendte den, registrerer den.</translation>
    </message>
    <message>
        <source>The gateway accepted the payment of order %1 sent from %2 at %3, and that desk has not recorded it in the order yet.</source>
        <translation>Betalingsformidleren godtok betalingen av ordre %1 sendt fra %2 kl. %3, og den kassen har ikke registrert den i ordren ennå.</translation>
    </message>
    <message>
        <source>The payment request of order %1 was sent from %2 at %3, and that desk has not seen its answer.</source>
        <translation>Betalingsforespørselen for ordre %1 ble sendt fra %2 kl. %3, og den kassen har ikke sett svaret.</translation>
    </message>
    <message>
        <source>Settle it by hand only when that desk is gone for good and you have checked in the gateway&apos;s own record whether the customer paid: the order can then be sent to payment again. Settle it by hand?</source>
        <translation>Avslutt den for hånd bare når den kassen er borte for godt og du har sjekket i betalingsformidlerens egen oversikt om kunden betalte: ordren kan da sendes til betaling igjen. Avslutte den for hånd?</translation>
    </message>
    <message>
        <source>Why is the payment of order %1 settled by hand (for example: the reception&apos;s computer broke down; the gateway shows it was not paid)?</source>
        <translation>Hvorfor avsluttes betalingen av ordre %1 for hånd (for eksempel: resepsjonens datamaskin sviktet; betalingsformidleren viser at den ikke ble betalt)?</translation>
    </message>
    <message>
        <source>The payment of order %1 was not settled: %2</source>
        <translation>Betalingen av ordre %1 ble ikke avsluttet: %2</translation>
    </message>
    <message>
        <source>The payment of order %1 is settled by hand, with your reason and this desk&apos;s name. The order can be sent to payment again.</source>
        <translation>Betalingen av ordre %1 er avsluttet for hånd, med begrunnelsen din og navnet på denne kassen. Ordren kan sendes til betaling igjen.</translation>
    </message>
    <message>
        <source>Send remin&amp;der…</source>
        <translation>Send påmi&amp;nnelse …</translation>
    </message>
    <message>
        <source>Send the customer the open payment link again: by e-mail, as a QR code, or copied</source>
        <translation>Send kunden den åpne betalingslenken igjen: med e-post, som QR-kode eller kopiert</translation>
    </message>
    <message>
        <source>Cancel lin&amp;k…</source>
        <translation>K&amp;anseller lenke …</translation>
    </message>
    <message>
        <source>Cancel the open payment link at the gateway, and give its order back the state it had before</source>
        <translation>Kanseller den åpne betalingslenken hos betalingsløsningen, og gi ordren tilbake statusen den hadde før</translation>
    </message>
    <message>
        <source>Cancel the payment link of order %1? The customer can no longer pay it, and the order is given back the state it had before the link.</source>
        <translation>Kansellere betalingslenken til ordre %1? Kunden kan ikke lenger betale den, og ordren får tilbake statusen den hadde før lenken.</translation>
    </message>
    <message>
        <source>Asking the gateway to cancel the payment link of order %1…</source>
        <translation>Ber betalingsløsningen kansellere betalingslenken til ordre %1 …</translation>
    </message>
    <message>
        <source>The gateway did not cancel the payment link of order %1: %2</source>
        <translation>Betalingsløsningen kansellerte ikke betalingslenken til ordre %1: %2</translation>
    </message>
    <message>
        <source>The customer has paid it: VAZ Pay records the payment at its next look at the open links.</source>
        <translation>Kunden har betalt den: VAZ Pay registrerer betalingen neste gang de åpne lenkene sjekkes.</translation>
    </message>
    <message>
        <source>The payment link of order %1 is cancelled at the gateway, but the shop&apos;s payment record could not be reached. VAZ Pay gives the order back at its next look at the open links.</source>
        <translation>Betalingslenken til ordre %1 er kansellert hos betalingsløsningen, men butikkens betalingsoversikt kunne ikke nås. VAZ Pay gir ordren tilbake neste gang de åpne lenkene sjekkes.</translation>
    </message>
    <message>
        <source>The payment link of order %1 is cancelled, and the order has the state it had before the link again.</source>
        <translation>Betalingslenken til ordre %1 er kansellert, og ordren har igjen statusen den hadde før lenken.</translation>
    </message>
    <message>
        <source>Asking the gateway about the payment link of order %1…</source>
        <translation>Spør betalingsløsningen om betalingslenken til ordre %1 …</translation>
    </message>
    <message>
        <source>The gateway said nothing of the payment link of order %1: %2</source>
        <translation>Betalingsløsningen svarte ikke om betalingslenken til ordre %1: %2</translation>
    </message>
    <message>
        <source>The customer has not paid the payment link of order %1 yet.</source>
        <translation>Kunden har ikke betalt betalingslenken til ordre %1 ennå.</translation>
    </message>
    <message>
        <source>The customer paid the payment link of order %1, and the payment is recorded.</source>
        <translation>Kunden betalte betalingslenken til ordre %1, og betalingen er registrert.</translation>
    </message>
    <message>
        <source>The payment link of order %1 ended unpaid, and the order has the state it had before the link again.</source>
        <translation>Betalingslenken til ordre %1 ble avsluttet ubetalt, og ordren har igjen statusen den hadde før lenken.</translation>
    </message>
    <message>
        <source>Another desk has recorded the end of the payment link of order %1 already.</source>
        <translation>En annen kasse har allerede registrert slutten på betalingslenken til ordre %1.</translation>
    </message>
    <message>
        <source>VAZ Pay has already taken up the end of the payment link of order %1.</source>
        <translation>VAZ Pay har allerede tatt hånd om slutten på betalingslenken til ordre %1.</translation>
    </message>
    <message>
        <source>The payment link of order %1 is cancelled.</source>
        <translation>Betalingslenken til ordre %1 er kansellert.</translation>
    </message>
</context>
<context>
    <name>PaymentHistoryModel</name>
    <message>
        <source>Time</source>
        <translation>Tid</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Kilde</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referanse</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-post</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Beløp</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Valuta</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Leverandør</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Utfall</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Desk</source>
        <translation>Kasse</translation>
    </message>
</context>
<context>
    <name>PaymentLinks</name>
    <message>
        <source>The gateway&apos;s link service gave an answer VAZ Pay cannot read.</source>
        <translation>Betalingsløsningens lenketjeneste ga et svar VAZ Pay ikke kan lese.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no payment link of the gateway.</source>
        <translation>«%1» er ingen betalingslenke fra betalingsløsningen.</translation>
    </message>
    <message>
        <source>The gateway&apos;s link service did not answer in time. Try again in a moment.</source>
        <translation>Betalingsløsningens lenketjeneste svarte ikke i tide. Prøv igjen om et øyeblikk.</translation>
    </message>
    <message>
        <source>The gateway&apos;s link service could not be reached: %1</source>
        <translation>Betalingsløsningens lenketjeneste kunne ikke nås: %1</translation>
    </message>
    <message>
        <source>The gateway&apos;s link service refused: %1 (HTTP %2).</source>
        <translation>Betalingsløsningens lenketjeneste avviste: %1 (HTTP %2).</translation>
    </message>
</context>
<context>
    <name>PeriodFrame</name>
    <message>
        <source>Show from date ( Start )</source>
        <translation>Vis fra dato ( start )</translation>
    </message>
    <message>
        <source>Show to date ( End )</source>
        <translation>Vis til dato ( slutt )</translation>
    </message>
    <message>
        <source>From Date :</source>
        <translation>Fra dato :</translation>
    </message>
    <message>
        <source>End Date :</source>
        <translation>Til dato :</translation>
    </message>
    <message>
        <source>First day shown</source>
        <translation>Første viste dag</translation>
    </message>
    <message>
        <source>Last day shown</source>
        <translation>Siste viste dag</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Fra</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>T&amp;il</translation>
    </message>
</context>
<context>
    <name>PrepPayment</name>
    <message>
        <source>Select Customer</source>
        <translation>Velg kunde</translation>
    </message>
    <message>
        <source>Payment Processing</source>
        <translation>Betaling</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Ny</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Søk</translation>
    </message>
    <message>
        <source>Customer:</source>
        <translation>Kunde:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-post:</translation>
    </message>
    <message>
        <source>Incorrect procedure</source>
        <translation>Feil fremgangsmåte</translation>
    </message>
    <message>
        <source>The bill register is not open</source>
        <translation>Fakturaregisteret er ikke åpent</translation>
    </message>
    <message>
        <source>Your own comments ( Non visible to customer ) :   </source>
        <translation>Dine egne kommentarer ( vises ikke for kunden ) :   </translation>
    </message>
    <message>
        <source>Message to Customer:   </source>
        <translation>Melding til kunden:   </translation>
    </message>
    <message>
        <source>&amp;Process Payment</source>
        <translation>&amp;Ta betalt</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lagre</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Avbryt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>L&amp;ukk</translation>
    </message>
    <message>
        <source>The bill register could not be opened.</source>
        <translation>Fakturaregisteret kunne ikke åpnes.</translation>
    </message>
    <message>
        <source>The bill register could not be read.</source>
        <translation>Fakturaregisteret kunne ikke leses.</translation>
    </message>
    <message>
        <source>. Please select Customer.</source>
        <translation>. Velg en kunde.</translation>
    </message>
    <message>
        <source>Please select a customer from the list. </source>
        <translation>Velg en kunde i listen. </translation>
    </message>
    <message>
        <source>Please enter amount. </source>
        <translation>Skriv inn beløpet. </translation>
    </message>
    <message>
        <source>Incorrect value. </source>
        <translation>Ugyldig verdi. </translation>
    </message>
    <message>
        <source>The Amount box takes an amount such as %1, with at most two decimals.</source>
        <translation>Beløpsfeltet tar et beløp som %1, med høyst to desimaler.</translation>
    </message>
    <message>
        <source>The amount is too big, the maximum allowed amount is 19 999 999,99 </source>
        <translation>Beløpet er for stort, høyeste tillatte beløp er 19 999 999,99 </translation>
    </message>
    <message>
        <source>The bill register is full: bill numbers end at %1. No bill was stored. </source>
        <translation>Fakturaregisteret er fullt: fakturanumrene slutter ved %1. Ingen faktura ble lagret. </translation>
    </message>
    <message>
        <source>The bill could not be stored: </source>
        <translation>Fakturaen kunne ikke lagres: </translation>
    </message>
    <message>
        <source>Read as %1 %2</source>
        <translation>Lest som %1 %2</translation>
    </message>
    <message>
        <source>Not an amount: type it as %1, with at most two decimals.</source>
        <translation>Ikke et beløp: skriv det som %1, med høyst to desimaler.</translation>
    </message>
    <message>
        <source>Too big: the most a bill may be is %1.</source>
        <translation>For stort: en faktura kan være på høyst %1.</translation>
    </message>
    <message>
        <source>The payment of Ref. No.: %1 was declined. Send the same bill to the gateway again?</source>
        <translation>Betalingen av ref.nr. %1 ble avvist. Sende den samme fakturaen til betalingstjenesten igjen?</translation>
    </message>
    <message>
        <source>The state of order %1 could not be read: %2</source>
        <translation>Statusen til ordre %1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>Order %1 is &quot;%2&quot; now, so it is not sent to payment.</source>
        <translation>Ordre %1 har nå status «%2», så den sendes ikke til betaling.</translation>
    </message>
    <message>
        <source>The bill is stored; nothing was sent.</source>
        <translation>Fakturaen er lagret; ingenting ble sendt.</translation>
    </message>
    <message>
        <source>Bill reference</source>
        <translation>Fakturareferanse</translation>
    </message>
    <message>
        <source>Payment provider</source>
        <translation>Betalingsleverandør</translation>
    </message>
    <message>
        <source>Search for a customer</source>
        <translation>Søk etter en kunde</translation>
    </message>
    <message>
        <source>Ref. No.: </source>
        <translation>Ref.nr.: </translation>
    </message>
    <message>
        <source>Read as %1 %2. Is that right?</source>
        <translation>Lest som %1 %2. Stemmer det?</translation>
    </message>
    <message>
        <source>The bill %1 is not stored. Save it?</source>
        <translation>Fakturaen %1 er ikke lagret. Lagre den?</translation>
    </message>
    <message>
        <source>The customers could not be read: %1</source>
        <translation>Kundene kunne ikke leses: %1</translation>
    </message>
    <message>
        <source>The customer could not be read: %1</source>
        <translation>Kunden kunne ikke leses: %1</translation>
    </message>
    <message>
        <source>Stored as %1</source>
        <translation>Lagret som %1</translation>
    </message>
    <message>
        <source>New C&amp;ustomer...</source>
        <translation>Ny k&amp;unde...</translation>
    </message>
    <message>
        <source>Add a customer to the register and pick it for this bill</source>
        <translation>Legg en kunde inn i registeret og velg den for denne fakturaen</translation>
    </message>
    <message>
        <source>Send Payment &amp;Link…</source>
        <translation>Send &amp;betalingslenke …</translation>
    </message>
    <message>
        <source>Store the bill and send the customer a link to pay it later, on their own phone or computer: by e-mail, as a QR code, or copied</source>
        <translation>Lagre fakturaen og send kunden en lenke for å betale den senere, på egen telefon eller datamaskin: med e-post, som QR-kode eller kopiert</translation>
    </message>
    <message>
        <source>Ref. No.: %1: payment link sent, waiting for the customer</source>
        <translation>Ref.nr.: %1: betalingslenke sendt, venter på kunden</translation>
    </message>
</context>
<context>
    <name>ProcessPayment</name>
    <message>
        <source>  Process Payment at </source>
        <translation>  Ta betalt for </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Current Source:</source>
        <translation>Nåværende kilde:</translation>
    </message>
    <message>
        <source>The payment request was sent to the gateway. Close the payment window anyway?</source>
        <translation>Betalingsforespørselen er sendt til betalingstjenesten. Lukke betalingsvinduet likevel?</translation>
    </message>
    <message>
        <source>No language has been chosen for the payment page yet.</source>
        <translation>Det er ikke valgt noe språk for betalingssiden ennå.</translation>
    </message>
    <message>
        <source>Please choose one in Settings, then send the payment request again.</source>
        <translation>Velg et språk i Innstillinger, og send så betalingsforespørselen på nytt.</translation>
    </message>
    <message>
        <source>. The order could not be read.</source>
        <translation>. Ordren kunne ikke leses.</translation>
    </message>
    <message>
        <source>The connection to the server timed out. </source>
        <translation>Tilkoblingen til serveren fikk tidsavbrudd. </translation>
    </message>
    <message>
        <source>This process could not be executed.</source>
        <translation>Handlingen kunne ikke utføres.</translation>
    </message>
    <message>
        <source> VAZ Process Time Out</source>
        <translation> VAZ Pay – tidsavbrudd</translation>
    </message>
    <message>
        <source>The payment page could not be written: </source>
        <translation>Betalingssiden kunne ikke skrives: </translation>
    </message>
    <message>
        <source>The payment journal could not keep the payment request (%1), so it was not sent.</source>
        <translation>Betalingsjournalen kunne ikke ta vare på betalingsforespørselen (%1), så den ble ikke sendt.</translation>
    </message>
    <message>
        <source>Please free some disk space, then send it again.</source>
        <translation>Frigjør litt diskplass, og send den så på nytt.</translation>
    </message>
    <message>
        <source>There was a problem with your Internet connection.</source>
        <translation>Det oppsto et problem med Internett-tilkoblingen.</translation>
    </message>
    <message>
        <source>The payment gateway answered with an error (%1).</source>
        <translation>Betalingstjenesten svarte med en feil (%1).</translation>
    </message>
    <message>
        <source>The payment request was not confirmed as accepted, so nothing was recorded. Please check with the payment provider before you send it again.</source>
        <translation>Betalingsforespørselen ble ikke bekreftet som godtatt, så ingenting ble registrert. Sjekk med betalingsleverandøren før du sender den på nytt.</translation>
    </message>
    <message>
        <source>VAZ Pay cannot confirm staus of this transaction.</source>
        <translation>VAZ Pay kan ikke bekrefte statusen til denne transaksjonen.</translation>
    </message>
    <message>
        <source>The reason is that you browser does not support or impede running of JavaScript.</source>
        <translation>Årsaken er at nettleseren ikke støtter eller hindrer kjøring av JavaScript.</translation>
    </message>
    <message>
        <source>Please check settings of Internet Explorer and adjust them if neccesary to allow running of JavaScript.</source>
        <translation>Kontroller nettleserinnstillingene og endre dem om nødvendig, slik at JavaScript kan kjøres.</translation>
    </message>
    <message>
        <source> VAZ Pay ERROR - Cannot run JavaScript</source>
        <translation> VAZ Pay FEIL - kan ikke kjøre JavaScript</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>Ingenting ble sendt.</translation>
    </message>
</context>
<context>
    <name>ProgramFolderLock</name>
    <message>
        <source>VAZ Pay is already running on the program folder %1.</source>
        <translation>VAZ Pay kjører allerede på programmappen %1.</translation>
    </message>
    <message>
        <source>Please use the VAZ Pay window that is open.</source>
        <translation>Bruk VAZ Pay-vinduet som er åpent.</translation>
    </message>
</context>
<context>
    <name>RegisterCommand</name>
    <message>
        <source>%1 are separate runs</source>
        <translation>%1 kjøres hver for seg</translation>
    </message>
    <message>
        <source>%1 takes no more arguments</source>
        <translation>%1 tar ingen flere argumenter</translation>
    </message>
    <message>
        <source>vazpay.ini names no register server: set register/server to a PostgreSQL connection string (host, port, dbname, user, sslmode)</source>
        <translation>vazpay.ini nevner ingen registerserver: sett register/server til en tilkoblingsstreng for PostgreSQL (host, port, dbname, user, sslmode)</translation>
    </message>
    <message>
        <source>The register&apos;s tables are made on the server.</source>
        <translation>Registerets tabeller er laget på serveren.</translation>
    </message>
    <message>
        <source>The register on the server is brought up to date.</source>
        <translation>Registeret på serveren er oppdatert.</translation>
    </message>
    <message>
        <source>The register on the server is up to date already.</source>
        <translation>Registeret på serveren er allerede oppdatert.</translation>
    </message>
    <message>
        <source>%1 bills (%2) and %3 customers are copied to the server.</source>
        <translation>%1 fakturaer (%2) og %3 kunder er kopiert til serveren.</translation>
    </message>
    <message>
        <source>no amounts</source>
        <translation>ingen beløp</translation>
    </message>
    <message>
        <source> But this desk&apos;s order.mdb could not be marked as moved (%1): rename it before this desk runs without the server.</source>
        <translation> Men denne kassens order.mdb kunne ikke merkes som flyttet (%1): gi den nytt navn før denne kassen kjører uten serveren.</translation>
    </message>
    <message>
        <source> This desk&apos;s order.mdb is marked as moved and gives out no bill numbers any more.</source>
        <translation> Denne kassens order.mdb er merket som flyttet og deler ikke ut fakturanumre lenger.</translation>
    </message>
</context>
<context>
    <name>SalesManagerControl</name>
    <message>
        <source>You may have installed SF SalesManager on your system to use it.</source>
        <translation>Sales Manager (ShopFactory) må være installert for at du skal kunne bruke det.</translation>
    </message>
    <message>
        <source>ShopFactory SalesManager could not be started:</source>
        <translation>Sales Manager (ShopFactory) kunne ikke startes:</translation>
    </message>
    <message>
        <source>Please close Sales Manager if it is still open.</source>
        <translation>Lukk Sales Manager hvis det fortsatt er åpent.</translation>
    </message>
</context>
<context>
    <name>SaveUserdef</name>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Innstillingene kunne ikke lagres i %1 (%2).</translation>
    </message>
    <message>
        <source>The previous settings are kept; your last change is not stored.</source>
        <translation>De forrige innstillingene beholdes; den siste endringen din er ikke lagret.</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Lagring mislyktes</translation>
    </message>
</context>
<context>
    <name>SendPaymentLink</name>
    <message>
        <source>Payment Link for %1</source>
        <translation>Betalingslenke for %1</translation>
    </message>
    <message>
        <source>QR code of the payment link</source>
        <translation>QR-kode for betalingslenken</translation>
    </message>
    <message>
        <source>Send by &amp;E-mail</source>
        <translation>Send med &amp;e-post</translation>
    </message>
    <message>
        <source>&amp;Copy Link</source>
        <translation>&amp;Kopier lenke</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>&amp;Link:</source>
        <translation>&amp;Lenke:</translation>
    </message>
    <message>
        <source>Customer&apos;s e-&amp;mail:</source>
        <translation>Kundens e-&amp;post:</translation>
    </message>
    <message>
        <source>. The order could not be read.</source>
        <translation>. Ordren kunne ikke leses.</translation>
    </message>
    <message>
        <source>The payment journal could not keep the payment link (%1), so none was made.</source>
        <translation>Betalingsjournalen kunne ikke ta vare på betalingslenken (%1), så ingen ble laget.</translation>
    </message>
    <message>
        <source>Please free some disk space, then try again.</source>
        <translation>Frigjør litt diskplass, og prøv igjen.</translation>
    </message>
    <message>
        <source>No payment link was made.</source>
        <translation>Ingen betalingslenke ble laget.</translation>
    </message>
    <message>
        <source>Asking the gateway for a payment link of %1 %2…</source>
        <translation>Ber betalingsløsningen om en betalingslenke på %1 %2 …</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the language code of the customer&apos;s payment page</comment>
        <translation>nb</translation>
    </message>
    <message>
        <source>The gateway made no payment link: %1</source>
        <translation>Betalingsløsningen laget ingen betalingslenke: %1</translation>
    </message>
    <message>
        <source>Nothing was sent to the customer. Please try again later.</source>
        <translation>Ingenting ble sendt til kunden. Prøv igjen senere.</translation>
    </message>
    <message>
        <source>The payment journal could not keep the payment link (%1), so it is not given out.</source>
        <translation>Betalingsjournalen kunne ikke ta vare på betalingslenken (%1), så den gis ikke ut.</translation>
    </message>
    <message>
        <source>The payment link is made. The customer can pay it until %1.</source>
        <translation>Betalingslenken er laget. Kunden kan betale den til %1.</translation>
    </message>
    <message>
        <source>The order could not be marked as sent to payment yet (%1); it is marked when the customer pays.</source>
        <translation>Ordren kunne ikke merkes som sendt til betaling ennå (%1); den merkes når kunden betaler.</translation>
    </message>
    <message>
        <source>The order was changed a moment ago, so it was not marked as sent to payment. Please check it, and cancel the link in the Payments window if it is wrong.</source>
        <translation>Ordren ble endret for et øyeblikk siden, så den ble ikke merket som sendt til betaling. Kontroller den, og kanseller lenken i Betalinger-vinduet hvis den er feil.</translation>
    </message>
    <message>
        <source>The link is copied. Paste it where the customer will find it.</source>
        <translation>Lenken er kopiert. Lim den inn der kunden finner den.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an e-mail address. Please mend it, then send again.</source>
        <translation>«%1» er ikke en e-postadresse. Rett den, og send igjen.</translation>
    </message>
    <message>
        <source>No mail server is set up yet: Settings, E-mail... The link can still be copied.</source>
        <translation>Ingen e-postserver er satt opp ennå: Innstillinger, E-post ... Lenken kan likevel kopieres.</translation>
    </message>
    <message>
        <source>Sending the link to %1…</source>
        <translation>Sender lenken til %1 …</translation>
    </message>
    <message>
        <source>The mail server&apos;s password could not be read from the desktop&apos;s keyring (%1). The link can still be copied.</source>
        <translation>Passordet til e-postserveren kunne ikke leses fra skrivebordets nøkkelring (%1). Lenken kan likevel kopieres.</translation>
    </message>
    <message>
        <source>The e-mail template %1 could not be read: %2</source>
        <translation>E-postmalen %1 kunne ikke leses: %2</translation>
    </message>
    <message>
        <source>The link is kept: send it again, or copy it.</source>
        <translation>Lenken er tatt vare på: send den igjen, eller kopier den.</translation>
    </message>
    <message>
        <source>The payment link was sent to %1.</source>
        <translation>Betalingslenken ble sendt til %1.</translation>
    </message>
    <message>
        <source>The payment link of order %1 is open until %2. Send it to the customer again:</source>
        <translation>Betalingslenken til ordre %1 er åpen til %2. Send den til kunden igjen:</translation>
    </message>
</context>
<context>
    <name>ServerAddress</name>
    <message>
        <source>The register&apos;s server is named with a password. VAZ Pay never keeps one: put it in PostgreSQL&apos;s password file (~/.pgpass) instead</source>
        <translation>Registerets server er oppgitt med et passord. VAZ Pay tar aldri vare på passord: legg det i PostgreSQLs passordfil (~/.pgpass) i stedet</translation>
    </message>
    <message>
        <source>The register&apos;s server in vazpay.ini cannot be read: write it as host=… port=… dbname=… user=…, separated by blanks, or as a postgresql:// address without a password</source>
        <translation>Registerets server i vazpay.ini kan ikke leses: skriv den som host=… port=… dbname=… user=…, skilt med mellomrom, eller som en postgresql://-adresse uten passord</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>denne datamaskinen</translation>
    </message>
    <message>
        <source>%1, database %2</source>
        <translation>%1, database %2</translation>
    </message>
</context>
<context>
    <name>ServerConnection</name>
    <message>
        <source>The register&apos;s server (%1) cannot be reached. Check that it runs and that this computer reaches it, then try again.</source>
        <translation>Registerets server (%1) kan ikke nås. Sjekk at den kjører og at denne datamaskinen når den, og prøv igjen.</translation>
    </message>
    <message>
        <source>The register&apos;s server (%1) did not answer in time. Try again in a moment.</source>
        <translation>Registerets server (%1) svarte ikke i tide. Prøv igjen om et øyeblikk.</translation>
    </message>
    <message>
        <source>The connection to the register&apos;s server (%1) was lost. Try again.</source>
        <translation>Forbindelsen til registerets server (%1) ble brutt. Prøv igjen.</translation>
    </message>
    <message>
        <source>The connection to the register&apos;s server (%1) was lost; nothing of the change was kept.</source>
        <translation>Forbindelsen til registerets server (%1) ble brutt; ingenting av endringen ble tatt vare på.</translation>
    </message>
    <message>
        <source>The register&apos;s server (%1) did not confirm the change: it may be kept or not.</source>
        <translation>Registerets server (%1) bekreftet ikke endringen: den kan være lagret eller ikke.</translation>
    </message>
    <message>
        <source>The register&apos;s server (%1) is busy: another desk holds what this step needs. Try again in a moment.</source>
        <translation>Registerets server (%1) er opptatt: en annen kasse holder det dette steget trenger. Prøv igjen om et øyeblikk.</translation>
    </message>
    <message>
        <source>The register&apos;s server (%1) refused this step by its rules; its reason is in vazpay.log.</source>
        <translation>Registerets server (%1) avviste dette steget etter sine regler; grunnen står i vazpay.log.</translation>
    </message>
</context>
<context>
    <name>SetupWizard</name>
    <message>
        <source>Step %1 of %2: %3</source>
        <translation>Trinn %1 av %2: %3</translation>
    </message>
    <message>
        <source>VAZ Pay Setup Wizard</source>
        <translation>VAZ Pay oppsettsveiviser</translation>
    </message>
</context>
<context>
    <name>ShopPayments</name>
    <message>
        <source>Order %1 is not sent to payment: the shop&apos;s payment record on the register&apos;s server could not be read (%2).</source>
        <translation>Ordre %1 sendes ikke til betaling: butikkens betalingsoversikt på registerets server kunne ikke leses (%2).</translation>
    </message>
    <message>
        <source>Order %1 is not sent to payment: the gateway accepted its payment sent from %2 at %3, and it waits to be marked in the order.</source>
        <translation>Ordre %1 sendes ikke til betaling: betalingsformidleren godtok betalingen sendt fra %2 kl. %3, og den venter på å bli merket i ordren.</translation>
    </message>
    <message>
        <source>Order %1 is not sent to payment: it was sent from %2 at %3, waiting for its answer.</source>
        <translation>Ordre %1 sendes ikke til betaling: den ble sendt fra %2 kl. %3 og venter på svar.</translation>
    </message>
    <message>
        <source>If that desk&apos;s payment window is gone for good, check the payment in the gateway&apos;s own record, then settle it by hand in the Payments window.</source>
        <translation>Hvis betalingsvinduet på den kassen er borte for godt, sjekk betalingen i betalingsformidlerens egen oversikt, og avslutt den deretter for hånd i vinduet Betalinger.</translation>
    </message>
    <message>
        <source>Order %1 was not sent to payment: the shop&apos;s payment record on the register&apos;s server could not be written (%2).</source>
        <translation>Ordre %1 ble ikke sendt til betaling: butikkens betalingsoversikt på registerets server kunne ikke skrives (%2).</translation>
    </message>
    <message>
        <source>It has ended already: the list is read again.</source>
        <translation>Den er allerede avsluttet: listen leses på nytt.</translation>
    </message>
    <message>
        <source>Order %1 is not sent to payment: a payment link for it was made at %2 at %3, and it is still open.</source>
        <translation>Ordre %1 sendes ikke til betaling: en betalingslenke for den ble laget på %2 kl. %3, og den er fortsatt åpen.</translation>
    </message>
    <message>
        <source>Wait until the customer pays it or it expires, or cancel it in the Payments window.</source>
        <translation>Vent til kunden betaler den eller den utløper, eller kanseller den i Betalinger-vinduet.</translation>
    </message>
</context>
<context>
    <name>SourceProgram</name>
    <message>
        <source>Please close SalesManager.</source>
        <translation>Lukk Sales Manager.</translation>
    </message>
    <message>
        <source>Please close your iMagic Software before enter this step.</source>
        <translation>Lukk iMagic Software før du går videre.</translation>
    </message>
</context>
<context>
    <name>SourceSetup</name>
    <message>
        <source>We&apos;re sorry,</source>
        <translation>Beklager,</translation>
    </message>
    <message>
        <source>VAZPay is Not ready for directly processing from this iMagic Software at the moment.</source>
        <translation>VAZ Pay kan foreløpig ikke ta betalt direkte fra dette programmet fra iMagic Software.</translation>
    </message>
    <message>
        <source>You cannot disconnect an active Data Base</source>
        <translation>Du kan ikke koble fra en database som er i bruk</translation>
    </message>
    <message>
        <source>Would you like to connect this Data Base</source>
        <translation>Vil du koble denne databasen</translation>
    </message>
    <message>
        <source>to Payment Processor? </source>
        <translation>til VAZ Pay? </translation>
    </message>
    <message>
        <source>The settings could not be saved to %1 (%2).</source>
        <translation>Innstillingene kunne ikke lagres i %1 (%2).</translation>
    </message>
    <message>
        <source>Nothing was changed: %1 stays at %2.</source>
        <translation>Ingenting ble endret: %1 blir værende i %2.</translation>
    </message>
    <message>
        <source>(no folder)</source>
        <translation>(ingen mappe)</translation>
    </message>
    <message>
        <source>The settings database could not be put back either (%1); check %2 in Settings before you go on.</source>
        <translation>Innstillingsdatabasen kunne heller ikke settes tilbake (%1); kontroller %2 i Innstillinger før du fortsetter.</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Lagring mislyktes</translation>
    </message>
    <message>
        <source>Would you like to save changes? </source>
        <translation>Vil du lagre endringene? </translation>
    </message>
    <message>
        <source>You cannot disconnect an active Data Base! </source>
        <translation>Du kan ikke koble fra en database som er i bruk! </translation>
    </message>
    <message>
        <source>Would you like to disconnect this Data Base</source>
        <translation>Vil du koble denne databasen</translation>
    </message>
    <message>
        <source>from Payment Processor? </source>
        <translation>fra VAZ Pay? </translation>
    </message>
    <message>
        <source>Please browse first to source location.</source>
        <translation>Bla først til kildens plassering.</translation>
    </message>
    <message>
        <source>Would you like to connect it again to:</source>
        <translation>Vil du koble den til på nytt:</translation>
    </message>
    <message>
        <source>Please browse to new source location.</source>
        <translation>Bla til kildens nye plassering.</translation>
    </message>
    <message>
        <source>The database of %1 could not be prepared for VAZ Pay:</source>
        <translation>Databasen til %1 kunne ikke gjøres klar for VAZ Pay:</translation>
    </message>
    <message>
        <source>Nothing was stored. If %1 is running, close it and try again.</source>
        <translation>Ingenting ble lagret. Hvis %1 kjører, lukk det og prøv igjen.</translation>
    </message>
</context>
<context>
    <name>SourceSwitch</name>
    <message>
        <source>Select Database</source>
        <translation>Velg database</translation>
    </message>
    <message>
        <source>Select Database </source>
        <translation>Velg database </translation>
    </message>
    <message>
        <source>. Please select Database.</source>
        <translation>. Velg en database.</translation>
    </message>
    <message>
        <source>Change &amp;Source</source>
        <translation>&amp;Bytt kilde</translation>
    </message>
</context>
<context>
    <name>StatusVocabulary</name>
    <message>
        <source>Not Paid</source>
        <translation>Ikke betalt</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Betalt</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Avvist</translation>
    </message>
    <message>
        <source>Waiting for Auth</source>
        <translation>Venter på autorisasjon</translation>
    </message>
    <message>
        <source>Refunded</source>
        <translation>Refundert</translation>
    </message>
    <message>
        <source>Unknown status (%1)</source>
        <translation>Ukjent status (%1)</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Vis alle</translation>
    </message>
    <message>
        <source>Waiting for Authorization</source>
        <translation>Venter på autorisasjon</translation>
    </message>
    <message>
        <source>Show with Status</source>
        <translation>Vis med status</translation>
    </message>
    <message>
        <source>Select new Status</source>
        <translation>Velg ny status</translation>
    </message>
    <message>
        <source>Partly Paid</source>
        <translation>Delvis betalt</translation>
    </message>
    <message>
        <source>Nkr</source>
        <translation>kr</translation>
    </message>
</context>
<context>
    <name>Tutorial</name>
    <message>
        <source>VAZ Pay Tutorial</source>
        <translation>Innføring i VAZ Pay</translation>
    </message>
    <message>
        <source>index.htm</source>
        <comment>the tutorial&apos;s page in this language</comment>
        <translation>index.nb.htm</translation>
    </message>
</context>
<context>
    <name>VazHelp</name>
    <message>
        <source> VAZ Help</source>
        <translation> VAZ Pay – hjelp</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-post:</translation>
    </message>
    <message>
        <source>Your company&apos;s e-mail address, as set in Company Details</source>
        <translation>Firmaets e-postadresse, slik den står i Firmaopplysninger</translation>
    </message>
    <message>
        <source>Error log:</source>
        <translation>Feillogg:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Lukk</translation>
    </message>
    <message>
        <source>&amp;Tutorial</source>
        <translation>&amp;Innføring</translation>
    </message>
</context>
</TS>
