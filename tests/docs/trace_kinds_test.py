#!/usr/bin/env python3
"""Every kind of trace line the code emits is listed in docs/trace.md, and every kind listed
there is still emitted: later checks read the trace by these names."""
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCES = ("app", "engine", "src")
# A literal kind handed to the trace, directly or through the touch dispatcher's helper.
EMITTED = re.compile(r'(?:Trace::Emit|TraceTouch)\(\s*"([a-z_]+)"')
# A kind is documented as the first cell of a table row: | `kind` | ...
DOCUMENTED = re.compile(r"^\|\s*`([a-z_]+)`\s*\|", re.MULTILINE)


def emitted_kinds():
    kinds = {}
    for top in SOURCES:
        for folder, _, files in os.walk(os.path.join(REPO, top)):
            for name in files:
                if not name.endswith((".cpp", ".hpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for kind in EMITTED.findall(f.read()):
                        kinds.setdefault(kind, os.path.relpath(path, REPO))
    return kinds


def main():
    with open(os.path.join(REPO, "docs", "trace.md"), encoding="utf-8") as f:
        documented = set(DOCUMENTED.findall(f.read()))
    emitted = emitted_kinds()
    failures = [f"{kind} (emitted in {where}) is not in docs/trace.md" for kind, where in sorted(emitted.items())
                if kind not in documented]
    failures += [f"{kind} is in docs/trace.md but nothing emits it" for kind in sorted(documented - emitted.keys())]
    for failure in failures:
        print(failure)
    if not emitted:
        print("no trace kinds found in the sources")
        return 1
    print(f"{len(emitted)} trace kinds, all documented" if not failures else f"{len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
