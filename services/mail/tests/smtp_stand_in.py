"""A local SMTP server for the mail tests (aiosmtpd), on a free loopback port.

Arguments: <cert folder> <port file> <out folder> [options]
  --tls none|starttls|implicit   (srv.pem / srv.key of the cert folder)
  --wrong-name                   serve a certificate for another host name
  --user U --password P          require AUTH LOGIN/PLAIN with these
  --token T                      also accept XOAUTH2 for user U with bearer T
  --refuse ADDRESS               refuse this recipient (550)
  --sink                         keep nothing, only count (benchmarks)
Every message received is written to the out folder, parsed by Python's
own e-mail package so that the tests see what a mail program would:
NNNN.env (key=value lines: the envelope, the peer's port - one per
connection - the log-in used and the decoded headers), NNNN.body (the text,
UTF-8), NNNN.att<k> (the attachments' bytes) and NNNN.eml (as received).
"""
import base64
import email
import email.errors
import email.header
import email.policy
import email.utils
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

args = sys.argv[1:]
cert_dir, port_file, out_dir = args[0], args[1], args[2]
opts = {}
i = 3
while i < len(args):
    if args[i] in ("--wrong-name", "--sink"):
        opts[args[i][2:]] = True
        i += 1
    else:
        opts[args[i][2:]] = args[i + 1]
        i += 2

tls = opts.get("tls", "none")
user = opts.get("user")
password = opts.get("password")
token = opts.get("token")
refuse = opts.get("refuse")
counter = [0]
lock = threading.Lock()


def cert_files():
    if not opts.get("wrong-name"):
        return os.path.join(cert_dir, "srv.pem"), os.path.join(cert_dir, "srv.key")
    d = cert_dir
    with open(os.path.join(d, "wrong.cnf"), "w") as f:
        f.write("subjectAltName=DNS:wrong.example\n")
    subprocess.run(["openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", os.path.join(d, "wrong.key"), "-out", os.path.join(d, "wrong.csr"),
                    "-subj", "/CN=wrong.example"], check=True, capture_output=True)
    subprocess.run(["openssl", "x509", "-req", "-in", os.path.join(d, "wrong.csr"), "-CA",
                    os.path.join(d, "ca.pem"), "-CAkey", os.path.join(d, "ca.key"), "-CAcreateserial",
                    "-out", os.path.join(d, "wrong.pem"), "-days", "2", "-extfile", os.path.join(d, "wrong.cnf")],
                   check=True, capture_output=True)
    return os.path.join(d, "wrong.pem"), os.path.join(d, "wrong.key")


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if refuse and address.lower() == refuse.lower():
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with lock:
            counter[0] += 1
            n = counter[0]
        if opts.get("sink"):
            return "250 Message accepted for delivery"
        login = session.auth_data.login if isinstance(session.auth_data, LoginPassword) else None
        raw = envelope.original_content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        env = ["peer_port=%d" % session.peer[1], "mail_from=" + envelope.mail_from,
               "login=" + (login.decode() if isinstance(login, bytes) else (login or ""))]
        env += ["rcpt=" + r for r in envelope.rcpt_tos]
        for h in ("From", "To", "Cc", "Bcc", "Subject", "Disposition-Notification-To", "X-Priority",
                  "Content-Type"):
            env.append(h.lower() + "=" + str(msg.get(h, "")).replace("\n", " "))
        # Display names decoded word by word as RFC 2047 has it: the space
        # between two adjacent encoded words goes (the newer parser of
        # email.policy.default keeps it inside a display name).
        classic = email.message_from_bytes(raw)
        for h in ("From", "To"):
            for name, address in email.utils.getaddresses(classic.get_all(h, [])):
                env.append(h.lower() + "_name=" + str(email.header.make_header(email.header.decode_header(name))))
                env.append(h.lower() + "_address=" + address)
        # What the parser had to repair, in the parts and in their headers.
        # An RFC 2231 name continued over several lines may split a UTF-8
        # character between two of them; the parser joins the bytes first
        # and gets the name right, but counts each piece as undecodable.
        defects = []
        for p in msg.walk():
            defects += [type(d).__name__ for d in p.defects]
            for k, v in p.items():
                defects += [k + ":" + type(d).__name__ for d in getattr(v, "defects", ())
                            if not (k.lower() in ("content-type", "content-disposition")
                                    and isinstance(d, email.errors.UndecodableBytesDefect))]
        env.append("defects=" + " ".join(defects))
        base = os.path.join(out_dir, "%04d" % n)
        body = msg.get_body(preferencelist=("plain",))
        env.append("body_charset=" + (body.get_content_charset() or "") if body else "body_charset=")
        with open(base + ".body", "w", encoding="utf-8", newline="") as f:
            f.write(body.get_content() if body else "")
        for k, part in enumerate(msg.iter_attachments()):
            env.append("attachment=" + (part.get_filename() or ""))
            with open(base + ".att%d" % k, "wb") as f:
                f.write(part.get_payload(decode=True))
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            f.write("\n".join(env) + "\n")
        os.rename(base + ".tmp", base + ".env")
        return "250 Message accepted for delivery"

    async def auth_XOAUTH2(self, server, args):
        if len(args) < 2:
            return AuthResult(success=False)
        raw = base64.b64decode(args[1]).decode()
        parts = dict(p.split("=", 1) if "=" in p else (p, "") for p in raw.split("\x01") if p)
        if token and parts.get("user") == user and parts.get("auth") == "Bearer " + token:
            return AuthResult(success=True, auth_data=LoginPassword(user.encode(), b""))
        return AuthResult(success=False, handled=False)


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and user is not None
          and auth_data.login.decode() == user and auth_data.password.decode() == password)
    return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


context = None
if tls != "none":
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(*cert_files())

kwargs = {}
if user:
    kwargs["authenticator"] = authenticator
    kwargs["auth_required"] = True
    # Implicit TLS is encrypted from the start; aiosmtpd only knows STARTTLS.
    kwargs["auth_require_tls"] = tls == "starttls"
if tls == "starttls":
    kwargs["tls_context"] = context
    kwargs["require_starttls"] = True

port = free_port()
if tls == "implicit":
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, ssl_context=context,
                            server_hostname="localhost", **kwargs)
else:
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
with open(port_file + ".tmp", "w") as f:
    f.write(str(port))
os.rename(port_file + ".tmp", port_file)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    pass
finally:
    controller.stop()
