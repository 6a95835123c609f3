#!/usr/bin/env python3
"""An HTTPS file server on 127.0.0.1 for the download tests and benchmarks.

Usage: https_server.py FOLDER CERTIFICATE KEY PORT_FILE

Serves the files below FOLDER on a free port, writes that port into PORT_FILE once it
listens, and stops when its standard input closes. Beside a requested NAME:
- NAME.status holds a status to answer with instead, without a body;
- NAME.delay holds the seconds to wait before answering;
- NAME.pace holds the bytes a second at which to send the body, a tenth each 0.1 s.
"""

import functools
import http.server
import os
import ssl
import sys
import threading
import time


def read_number(path):
    if not os.path.isfile(path):
        return 0
    with open(path, encoding="ascii") as number:
        return float(number.read())


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        path = self.translate_path(self.path)
        time.sleep(read_number(path + ".delay"))
        status = read_number(path + ".status")
        if status:
            self.send_response(int(status))
            self.end_headers()
            return
        pace = read_number(path + ".pace")
        if pace and os.path.isfile(path):
            self.send_paced(path, int(pace))
            return
        super().do_GET()

    def send_paced(self, path, pace):
        with open(path, "rb") as served:
            body = served.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        piece = max(1, pace // 10)
        for start in range(0, len(body), piece):
            try:
                self.wfile.write(body[start:start + piece])
                self.wfile.flush()
            except OSError:
                return  # the client stopped
            time.sleep(0.1)

    def log_message(self, *args):
        pass


def main():
    folder, certificate, key, port_file = sys.argv[1:5]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    with open(port_file + ".part", "w", encoding="ascii") as port:
        port.write(str(server.server_address[1]))
    os.replace(port_file + ".part", port_file)

    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
