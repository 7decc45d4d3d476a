<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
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
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>In order to change Payment Provider you may select a Currency   </source>
        <translation>For å bytte betalingsleverandør kan du velge en valuta   </translation>
    </message>
    <message>
        <source>available with its service.  </source>
        <translation>som leverandøren tilbyr.  </translation>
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
        <source>Add / Edit</source>
        <translation>Legg til / endre</translation>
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
        <source>The comments of order %1 could not be saved: %2</source>
        <translation>Kommentarene til ordre %1 kunne ikke lagres: %2</translation>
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
    <name>MessageBoxPrompt</name>
    <message>
        <source>CSV with commas, decimal point (*.csv)</source>
        <translation>CSV med komma, desimalpunktum (*.csv)</translation>
    </message>
    <message>
        <source>CSV with semicolons, decimal comma (*.csv)</source>
        <translation>CSV med semikolon, desimalkomma (*.csv)</translation>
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
        <source>Show Comments</source>
        <translation>Vis kommentarer</translation>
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
        <translation>Beklager, VAZ Pay kan foreløpig ikke ta betalt direkte fra dette iMagic-programmet.</translation>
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
        <source>Setup Wizard</source>
        <translation>Oppsettsveiviser</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avslutt</translation>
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
        <source>Setup is complete. Prepare Bill sends a bill to a customer; Operate takes the payment of an order from your data source.</source>
        <translation>Oppsettet er ferdig. Lag faktura sender en faktura til en kunde; Ordrer tar betalt for en ordre fra datakilden din.</translation>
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
</context>
<context>
    <name>PeriodFrame</name>
    <message>
        <source>From</source>
        <translation>Fra</translation>
    </message>
    <message>
        <source>Show from date ( Start )</source>
        <translation>Vis fra dato ( start )</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Til</translation>
    </message>
    <message>
        <source>Show to date ( End )</source>
        <translation>Vis til dato ( slutt )</translation>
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
</context>
<context>
    <name>SourceSwitch</name>
    <message>
        <source>Change Source</source>
        <translation>Bytt kilde</translation>
    </message>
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
</context>
</TS>
