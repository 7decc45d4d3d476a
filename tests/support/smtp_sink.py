#!/usr/bin/env python3
"""A real mail server for the tests, on a free loopback port.

    smtp_sink.py FOLDER USER PASSWORD REFUSED_RECIPIENT

It asks for a login (USER, PASSWORD), refuses REFUSED_RECIPIENT with 550,
and writes every message it takes to FOLDER twice: as it arrived (N.eml)
and as Python's own mail parser reads it back (N.json: the decoded headers,
the text, its character set and the envelope). It prints "port=N" once it
listens, and runs until it is terminated.
"""

import email
import email.policy
import json
import os
import signal
import socket
import sys
import threading
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    folder, user, password, refused = sys.argv[1:5]
    # "open": a relay on this computer that takes mail without a login.
    login_required = sys.argv[5:6] != ["open"]
    # A login without TLS is what the tests want: on loopback, nobody listens in.
    warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address == refused:
                return "550 5.1.1 No such mailbox here"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            number = len([name for name in os.listdir(folder) if name.endswith(".json")])
            raw = envelope.original_content
            with open(os.path.join(folder, f"{number}.eml"), "wb") as out:
                out.write(raw)
            message = email.message_from_bytes(raw, policy=email.policy.default)
            parsed = {
                "from": str(message["From"]),
                "to": str(message["To"]),
                "subject": str(message["Subject"]),
                "date": str(message["Date"]),
                "messageId": str(message["Message-ID"]),
                "contentType": message.get_content_type(),
                "charset": message.get_content_charset(),
                "body": message.get_content(),
                "envelopeFrom": envelope.mail_from,
                "envelopeTo": envelope.rcpt_tos,
            }
            partial = os.path.join(folder, f"{number}.json.part")
            with open(partial, "w", encoding="utf-8") as out:
                json.dump(parsed, out, ensure_ascii=False)
            os.replace(partial, os.path.join(folder, f"{number}.json"))
            return "250 Message accepted"

    def authenticator(server, session, envelope, mechanism, auth_data):
        accepted = (isinstance(auth_data, LoginPassword)
                    and auth_data.login.decode() == user
                    and auth_data.password.decode() == password)
        return AuthResult(success=accepted, handled=False)

    port = free_port()
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticator,
                            auth_required=login_required, auth_require_tls=False)
    controller.start()
    print(f"port={port}", flush=True)
    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    stopped.wait()
    controller.stop()


if __name__ == "__main__":
    main()
