"""What a screen reader finds in VAZ Pay, found as a screen reader finds it:
through AT-SPI. Prints each window's named buttons and the order list's column
headers, and fails when one the merchant needs has no name.
Usage: walk.py LANGUAGE (en or nb, the language of the windows)."""

import sys
import time

import pyatspi

TIMEOUT = 60

# What the merchant hears, by the windows' language.
WORDS = {
    "en": {
        "main title": "VAZ Pay",
        "main": ["User", "Customer", "Settings", "Payments", "Help", "Prepare Bill", "Operate", "Exit",
                 "Start ShopFactory SalesManager", "Change the data source", "Change the payment provider",
                 "Change the primary currency"],
        "operate": "Operate",
        "operate title": "Operate",
        "order column": "Order",
        "orders": ["Process Payment", "Change Status", "Show Comments", "Export…", "Close"],
        "close": "Close",
        "prepare": "Prepare Bill",
        "bill title": "Payment Processing",
        "bill": ["Process Payment", "Save", "Cancel", "Search for a customer"],
    },
    "nb": {
        "main title": "VAZ Pay",
        "main": ["Firma", "Kunder", "Innstillinger", "Betalinger", "Hjelp", "Lag faktura", "Ordrer", "Avslutt",
                 "Start Sales Manager (ShopFactory)", "Bytt datakilde", "Bytt betalingsleverandør", "Bytt hovedvaluta"],
        "operate": "Ordrer",
        "operate title": "Ordrer",
        "order column": "Ordre",
        "orders": ["Ta betalt", "Endre status", "Vis kommentarer", "Eksporter …", "Lukk"],
        "close": "Lukk",
        "prepare": "Lag faktura",
        "bill title": "Betaling",
        "bill": ["Ta betalt", "Lagre", "Avbryt", "Søk etter en kunde"],
    },
}


def wait_for(find, what):
    end = time.time() + TIMEOUT
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    sys.exit("not found: " + what)


def descendants(node):
    try:
        for child in node:
            if child is None:
                continue
            yield child
            yield from descendants(child)
    except Exception:
        return


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "vazpay":
            return app
    return None


def window(app, title):
    for child in app:
        if child is not None and child.name.strip().startswith(title) and showing(child):
            return child
    return None


def buttons(node):
    return [n.name for n in descendants(node)
            if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)]


def press(node, name):
    for n in descendants(node):
        if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name and showing(n):
            n.queryAction().doAction(0)
            return
    sys.exit("no button: " + name)


def speak(title, node, needed):
    named = buttons(node)
    print(title + ": " + ", ".join(named))
    nameless = ["%s in %s \"%s\"" % (n.getRoleName(), n.parent.getRoleName(), n.parent.name)
                for n in descendants(node) if showing(n) and not n.name.strip()
                and n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
                                    pyatspi.ROLE_TABLE, pyatspi.ROLE_CHECK_BOX)]
    missing = [name for name in needed if name not in named]
    if missing or nameless:
        sys.exit("%s: missing %s, without a name: %s" % (title, missing, nameless))


words = WORDS[sys.argv[1]]
app = wait_for(application, "the program")
main = wait_for(lambda: window(app, words["main title"]), "the main window")
speak("main window", main, words["main"])

press(main, words["operate"])
orders = wait_for(lambda: window(app, words["operate title"]), "the operate window")
speak("operate window", orders, words["orders"])
table = wait_for(lambda: next((n for n in descendants(orders)
                               if n.getRole() == pyatspi.ROLE_TABLE and showing(n)), None),
                 "the order list")
grid = table.queryTable()
headers = [grid.getColumnDescription(column) or grid.getColumnHeader(column).name
           for column in range(grid.nColumns)]
print("order list \"%s\", %d rows, columns: %s" % (table.name, grid.nRows, ", ".join(headers)))
if not table.name or words["order column"] not in headers or grid.nRows == 0:
    sys.exit("the order list is not read as a table with its headers")
press(orders, words["close"])

press(main, words["prepare"])
bill = wait_for(lambda: window(app, words["bill title"]), "bill preparation")
speak("bill preparation", bill, words["bill"])
print("ok")
