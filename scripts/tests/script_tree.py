"""A small tree of files laid out in a temporary folder, one of the house's
check scripts run over it, and the list the script wrote back, if any: the
checks' own tests share it."""
import os
import subprocess
import sys
import tempfile


def run_script_on(script, files, args, written_list):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, script, "--root", root, *args], capture_output=True, text=True)
        listed = os.path.join(root, "scripts", written_list)
        written = None
        if os.path.exists(listed):
            with open(listed, encoding="utf-8") as f:
                written = f.read()
        return done.returncode, done.stdout + done.stderr, written
