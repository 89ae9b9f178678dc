#!/usr/bin/python3
"""Runs the random-input program once per seed and watches each run from outside.

A run fails when the program ends by a crash or a non-zero status, when a sanitizer
reports on its error output, when no event follows the last one for --hang seconds,
when its memory passes --memory-mb, or when it reports a project file changed on disk
that no save command wrote, a saved project that does not open again, or a box whose
text tells of a fault of the program itself (a selection set found deleted). A failed
run prints its seed, its event count and its last 50 events, and keeps the file of
every event it sent: the same seed and count send the same random choices again, but
what they meet may differ with the timing of the run; the event file sends exactly the
events that were sent, each to the same widget.

  run_monkey.py --exe build/tests/monkey/monkey --seconds 60        fresh seeds for a minute
  run_monkey.py --exe ... --seeds tests/monkey/seeds.txt             the kept seeds
  run_monkey.py --exe ... --seed 17 --events 420                     one run again by its seed
  run_monkey.py --exe ... --replay build/tests/monkey/falhas/17.eventos   one run again by its events
"""
import argparse
import collections
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|AddressSanitizer")
ESCAPED = re.compile(r"Erro não tratado num comando: (.*)")
FOLDER = re.compile(r"pasta (\S+)")
EVENT_FILE = re.compile(r"arquivo de eventos (\S+)")
# Lines of the offscreen platform that say nothing about the run.
NOISE = re.compile(r"This plugin does not support|QStandardPaths:|QColor::fromHsv")


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0


def run_one(exe, seed, events, args):
    """One run; returns (failure text or None, last events, escaped errors, event file kept)."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    err = tempfile.TemporaryFile(mode="w+b")
    command = [exe, "--replay", args.replay] if args.replay else [exe, "--seed", str(seed), "--events", str(events)]
    child = subprocess.Popen(command, stdout=subprocess.PIPE,
                             stderr=err, env=env, start_new_session=True)
    last = collections.deque(maxlen=50)
    folder = None
    event_file = None
    failure = None
    buffer = b""
    last_event = time.monotonic()
    started = False  # the first event comes after the example is opened
    peak = 0
    while True:
        ready, _, _ = select.select([child.stdout], [], [], 0.2)
        if ready:
            chunk = os.read(child.stdout.fileno(), 65536)
            if not chunk:
                break
            buffer += chunk
            *lines, buffer = buffer.split(b"\n")
            for raw in lines:
                line = raw.decode("utf-8", "replace")
                if folder is None and FOLDER.search(line):
                    folder = FOLDER.search(line).group(1)
                if event_file is None and EVENT_FILE.search(line):
                    event_file = EVENT_FILE.search(line).group(1)
                last.append(line)
                last_event = time.monotonic()
                started = started or line[:1].isdigit()
        peak = max(peak, rss_mb(child.pid))
        if peak > args.memory_mb:
            failure = f"memória acima de {args.memory_mb} MB ({peak:.0f} MB)"
        elif time.monotonic() - last_event > (args.hang if started else args.startup):
            failure = (f"nenhum evento por {args.hang} s: o programa travou" if started else
                       f"o programa não abriu o exemplo em {args.startup} s")
        if failure:
            os.killpg(child.pid, signal.SIGKILL)
            break
    status = child.wait()
    err.seek(0)
    errors = err.read().decode("utf-8", "replace")
    if not failure:
        if SANITIZER.search(errors):
            failure = "relatório de sanitizer"
        elif status != 0:
            failure = f"o programa terminou com o estado {status}"
        elif not any(line.startswith("fim:") for line in last):
            failure = "o programa terminou antes do último evento"
    escaped = [m.group(1) for m in ESCAPED.finditer(errors)]
    kept = None
    if failure:
        tail = "\n".join([line for line in errors.splitlines() if not NOISE.search(line)][-60:])
        failure += "\n--- saída de erro (fim) ---\n" + tail
        if event_file and os.path.isfile(event_file):
            os.makedirs(args.kept, exist_ok=True)
            kept = os.path.abspath(os.path.join(args.kept, f"{seed}.eventos"))
            shutil.copyfile(event_file, kept)
    if folder and os.path.isdir(folder) and folder.startswith(tempfile.gettempdir()) and not failure:
        shutil.rmtree(folder, ignore_errors=True)
    return failure, list(last), escaped, kept


def report(seed, events, failure, last, exe, kept):
    print(f"FALHA na semente {seed} com {events} eventos: {failure}")
    print("--- últimos eventos ---")
    for line in last:
        print("  " + line)
    print(f"repetir pela semente: {sys.argv[0]} --exe {exe} --seed {seed} --events {events}")
    if kept:
        print(f"repetir pelos eventos: {sys.argv[0]} --exe {exe} --replay {kept}")
    sys.stdout.flush()


def read_seeds(path):
    seeds = []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                seeds.append((int(line[0]), int(line[1])))
    return seeds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--seconds", type=float, help="fresh seeds until this time has passed")
    parser.add_argument("--seeds", help="a file of 'seed events' lines")
    parser.add_argument("--seed", type=int)
    parser.add_argument("--replay", help="the event file of a failed run: its events sent again")
    parser.add_argument("--kept", help="where the event files of failed runs are kept (beside --exe: falhas/)")
    parser.add_argument("--events", type=int, default=3000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--hang", type=float, default=10.0)
    parser.add_argument("--memory-mb", type=float, default=2048.0)
    parser.add_argument("--startup", type=float, default=120.0, help="seconds to open the example")
    args = parser.parse_args()
    exe = os.path.abspath(args.exe)
    args.kept = args.kept or os.path.join(os.path.dirname(exe), "falhas")

    if args.replay:
        args.replay = os.path.abspath(args.replay)
        with open(args.replay) as f:
            count = sum(1 for line in f if line.strip())
        plan = iter([("replay", count)])
    elif args.seed is not None:
        plan = iter([(args.seed, args.events)])
    elif args.seeds:
        plan = iter(read_seeds(args.seeds))
    elif args.seconds:
        deadline = time.monotonic() + args.seconds
        fresh = random.SystemRandom()

        def fresh_seeds():
            while time.monotonic() < deadline:
                yield fresh.randrange(1, 2**63), args.events
        plan = fresh_seeds()
    else:
        parser.error("--seconds, --seeds, --seed or --replay")

    import concurrent.futures
    failed = 0
    runs = 0
    escaped = collections.Counter()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        pending = {}
        while True:
            while len(pending) < args.jobs:
                nxt = next(plan, None)
                if nxt is None:
                    break
                print(f"semente {nxt[0]}, {nxt[1]} eventos")
                sys.stdout.flush()
                pending[pool.submit(run_one, exe, nxt[0], nxt[1], args)] = nxt
            if not pending:
                break
            done, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                seed, events = pending.pop(future)
                failure, last, errors, kept = future.result()
                runs += 1
                escaped.update(errors)
                if failure:
                    failed += 1
                    report(seed, events, failure, last, exe, kept)
    for text, count in escaped.most_common():
        print(f"erro tratado pela aplicação ({count}x): {text}")
    print(f"{runs} execuções, {failed} com falha")
    return 1 if failed or runs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
