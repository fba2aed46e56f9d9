#!/usr/bin/python3
"""Keeps the library's documentation in step with the code.

  check_docs.py ROOT HEADER...

- docs/library.md names every public header (HEADER..., relative to ROOT);
- README.md links to docs/library.md;
- every C++ snippet (a ```cpp block) of README.md and docs/library.md stands, line for line,
  in one of the programs under examples/, which the build compiles and the tests run.
Prints each fault and exits with 1 when there is one.
"""

import pathlib
import re
import sys

SNIPPET = re.compile(r"^```cpp\n(.*?)^```$", re.MULTILINE | re.DOTALL)


def snippets(text):
    return [match.group(1) for match in SNIPPET.finditer(text)]


def faults(root, headers):
    library = (root / "docs/library.md").read_text(encoding="utf-8")
    readme = (root / "README.md").read_text(encoding="utf-8")
    examples = [path.read_text(encoding="utf-8") for path in sorted((root / "examples").glob("*.cpp"))]
    found = []
    for header in headers:
        if f"`{header}`" not in library:
            found.append(f"docs/library.md does not name the public header {header}")
    if "docs/library.md" not in readme:
        found.append("README.md does not link to docs/library.md")
    for name, text in (("README.md", readme), ("docs/library.md", library)):
        for snippet in snippets(text):
            if not any(snippet in example for example in examples):
                first = snippet.splitlines()[0] if snippet.strip() else "(empty)"
                found.append(f"{name}: a snippet is not the code of an example: {first}")
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = faults(pathlib.Path(argv[1]), argv[2:])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
