# A local stand-in for the maker's portal as the updater sees it: HTTPS with
# a test certificate; every GET answers the file of that path below the
# served folder (404 when missing), the account answer is account.xml of
# that folder. Files are read at each request, so a test changes them while
# the stand-in runs. Writes its port into the given file once it listens.
import http.server, os, ssl, sys

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a):
        pass
    def answer(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def serve(self, rel):
        path = os.path.realpath(os.path.join(ROOT, rel.lstrip("/")))
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            self.answer(404)
            return
        with open(path, "rb") as f:
            self.answer(200, f.read())
    def do_GET(self):
        self.serve(self.path.split("?")[0] if "get.php" not in self.path else self.path.split("f=")[1])
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if "action=307" in self.path:
            self.serve("account.xml")
        else:
            self.answer(404)

cert_dir, port_file, ROOT = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert_dir + "/srv.pem", cert_dir + "/srv.key")
server.socket = ctx.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
