"""Starts the game as a player's scripts would and talks to its console."""

import os
import socket
import subprocess
import tempfile

END = b"&&&\n"
PATIENCE = 20


def binary():
    return os.environ.get("QB_GAME", os.path.join(os.path.dirname(__file__), "../../build/release/bin/quillenbry"))


class Connection:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=PATIENCE)
        self.pending = b""

    def send(self, line):
        self.sock.sendall(line.encode() + b"\n")

    def reply(self):
        while END not in self.pending:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError("the game closed the console")
            self.pending += chunk
        text, _, self.pending = self.pending.partition(END)
        return text.decode()

    def ask(self, line):
        self.send(line)
        return self.reply()

    def close(self):
        self.sock.close()


class Game:
    """One run of `quillenbry` with its own writable folder and a console on a port of its choosing."""

    def __init__(self, *args, user_dir=None, env=None):
        """`user_dir` None makes a fresh folder; False leaves the game to its default folder."""
        cmd = [binary(), "--console", "0", *args]
        if user_dir is False:
            self.user_dir = None
        else:
            self.user_dir = user_dir or tempfile.mkdtemp(prefix="quillenbry-")
            cmd += ["--user-dir", self.user_dir]
        # Standard error goes to a file, which can be read while the game runs and never fills a pipe.
        self.errors = tempfile.NamedTemporaryFile(prefix="quillenbry-stderr-", mode="w+")
        self.proc = subprocess.Popen(
            cmd, stdout=subprocess.PIPE, stderr=self.errors, text=True, env={**os.environ, **(env or {})}
        )
        first = self.proc.stdout.readline().strip()
        assert first.startswith("console: 127.0.0.1:"), f"first line was {first!r}; stderr: {self.stderr()}"
        self.port = int(first.rsplit(":", 1)[1])
        self.console = Connection(self.port)

    def connect(self):
        return Connection(self.port)

    def ask(self, line):
        return self.console.ask(line)

    def wait(self):
        return self.proc.wait(PATIENCE)

    def stderr(self):
        """What the game has written to standard error so far: its log, as it happens."""
        with open(self.errors.name) as f:
            return f.read()

    def log(self, folder=None):
        with open(os.path.join(folder or self.user_dir, "quillenbry.log")) as f:
            return f.read()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def run(*args, **kwargs):
    """Runs the game to its end; returns (status, stdout, stderr)."""
    done = subprocess.run([binary(), *args], capture_output=True, text=True, timeout=PATIENCE, **kwargs)
    return done.returncode, done.stdout, done.stderr
