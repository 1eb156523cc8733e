# A local stand-in for the portal: HTTPS with a test certificate, a few
# fixed answers. Writes its port into the given file once it listens.
import http.server, ssl, sys

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a):
        pass
    def answer(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
    def dav(self):
        import base64
        if self.headers.get("Authorization") != "Basic " + base64.b64encode(b"cloud:heslo").decode():
            self.answer(401)
            return False
        return True
    def do_MKCOL(self):
        if not self.dav():
            return
        if not self.path.startswith(("/dav/", "/remote.php/webdav/")):
            self.answer(403)
        elif self.path in FOLDERS:
            self.answer(405)
        else:
            FOLDERS.add(self.path)
            self.answer(201)
    def do_PUT(self):
        if not self.dav():
            return
        size = int(self.headers.get("Content-Length", "0"))
        if "slow" in self.path:
            # A long upload taken in pieces, for stopping it half-way; a
            # body that does not arrive whole is never stored.
            import time
            body = b""
            try:
                while len(body) < size:
                    piece = self.rfile.read(min(64 << 10, size - len(body)))
                    if not piece:
                        break
                    body += piece
                    time.sleep(0.02)
            except OSError:
                pass
            if len(body) < size:
                self.close_connection = True
                return
        else:
            body = self.rfile.read(size)
        if "close" in self.path:
            self.close_connection = True
            self.connection.close()
            return
        FILES[self.path] = body[: len(body) // 2] if "short" in self.path else body
        self.answer(201)
    def do_GET(self):
        if self.path.startswith(("/dav/", "/remote.php/webdav/")):
            if not self.dav():
                return
            if self.path in FOLDERS:
                self.answer(200)
            elif self.path in FILES:
                self.answer(200, FILES[self.path])
            else:
                self.answer(404)
        elif self.path == "/file":
            self.answer(200, b"obsah souboru")
        elif self.path == "/moved":
            self.send_response(302)
            self.send_header("Location", "/file")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path.startswith("/new1/aktuality/Update/"):
            # The update lists a test put beside the certificates.
            import os
            name = os.path.join(ca_dir, os.path.basename(self.path))
            if os.path.isfile(name):
                with open(name, "rb") as f:
                    self.answer(200, f.read())
            else:
                self.answer(404)
        elif self.path == "/slow":
            # A long download in pieces, for stopping it half-way.
            import time
            size, piece = 4 << 20, 64 << 10
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            try:
                for _ in range(size // piece):
                    self.wfile.write(b"x" * piece)
                    self.wfile.flush()
                    time.sleep(0.02)
            except OSError:
                self.close_connection = True
        elif self.path == "/close":
            self.close_connection = True
            self.connection.close()
        else:
            self.answer(404)
    do_HEAD = do_GET
    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(n)
        import os
        own_list = os.path.join(ca_dir, "portal.xml")
        if "action=307" in self.path and body.startswith(b"Login=firma&") and os.path.isfile(own_list):
            with open(own_list, "rb") as f:
                self.answer(200, f.read())
        elif "action=307" in self.path and body.startswith(b"Login=firma&"):
            self.answer(200, b'<?xml version="1.0"?><seznam><soubor nazev="NewRc.Zip">'
                             b'<odkaz href="get.php?f=12"/></soubor></seznam>')
        elif "action=307" in self.path:
            self.answer(200, b"<html><body>Proxy error</body>")
        else:
            self.answer(200, b"POST " + self.path.encode() + b" " + body)

FOLDERS = {"/dav/", "/remote.php/webdav/KovraZalohy/"}
FILES = {}
ca_dir, port_file = sys.argv[1], sys.argv[2]
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(ca_dir + "/srv.pem", ca_dir + "/srv.key")
server.socket = ctx.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
