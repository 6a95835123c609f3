#!/usr/bin/env python3
"""An HTTPS file server on 127.0.0.1 for the download tests and benchmarks.

Usage: https_server.py FOLDER CERTIFICATE KEY PORT_FILE

Serves the files below FOLDER on a free port, writes that port into PORT_FILE once it
listens, and stops when its standard input closes. A file NAME.status beside a requested
NAME holds a status to answer with instead, without a body.
"""

import functools
import http.server
import os
import ssl
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        status_file = self.translate_path(self.path) + ".status"
        if os.path.isfile(status_file):
            with open(status_file, encoding="ascii") as status:
                self.send_response(int(status.read()))
            self.end_headers()
            return
        super().do_GET()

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
