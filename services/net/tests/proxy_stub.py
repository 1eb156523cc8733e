# A local stand-in for a proxy that wants a login: plain HTTP, every request
# without "Proxy-Authorization" is answered 407 with the schemes the path
# names ("/basic", "/digest", "/ntlm", "/negotiate"), any request with one
# gets the page. Writes its port into the given file once it listens.
import http.server, os, sys

SCHEMES = {
    "basic": ['Basic realm="firma"'],
    "digest": ['Digest realm="firma", nonce="f1a2b3", qop="auth"'],
    "ntlm": ["NTLM", 'Basic realm="firma"'],
    "negotiate": ["Negotiate"],
}

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a):
        pass
    def do_GET(self):
        if self.headers.get("Proxy-Authorization"):
            body = b"pres proxy"
            self.send_response(200)
        else:
            body = b""
            self.send_response(407)
            for value in SCHEMES.get(self.path.rsplit("/", 1)[-1], []):
                self.send_header("Proxy-Authenticate", value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

port_file = sys.argv[2]
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
