"""A local OAuth 2 token endpoint for the mail tests (HTTPS, stdlib only).

Arguments: <cert folder> <port file> <out folder>
Refresh token "rt-good" with client "cid" / secret "csecret" gives
"at-refreshed"; code "code-1" gives "at-" + the PKCE verifier and the new
refresh token "rt-new". Each request's form is appended to <out>/requests.
"""
import json
import os
import ssl
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

cert_dir, port_file, out_dir = sys.argv[1:4]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, code, obj):
        body = json.dumps(obj).encode()
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        form = dict(urllib.parse.parse_qsl(self.rfile.read(n).decode()))
        with open(os.path.join(out_dir, "requests"), "a") as f:
            f.write(" ".join("%s=%s" % kv for kv in sorted(form.items())) + "\n")
        ok_client = form.get("client_id") == "cid" and form.get("client_secret") == "csecret"
        if form.get("grant_type") == "refresh_token":
            if ok_client and form.get("refresh_token") == "rt-good":
                return self.answer(200, {"access_token": "at-refreshed", "token_type": "Bearer", "expires_in": 3600})
            return self.answer(400, {"error": "invalid_grant"})
        if form.get("grant_type") == "authorization_code":
            if ok_client and form.get("code") == "code-1" and form.get("code_verifier"):
                return self.answer(200, {"access_token": "at-" + form["code_verifier"], "refresh_token": "rt-new",
                                         "token_type": "Bearer"})
            return self.answer(400, {"error": "invalid_grant"})
        return self.answer(400, {"error": "unsupported_grant_type"})


server = HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(os.path.join(cert_dir, "srv.pem"), os.path.join(cert_dir, "srv.key"))
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
