#!/usr/bin/env python3
"""The include checker (cmake/check_includes.py) on scratch trees: the include lines it must
accept and refuse, the layers inside layers, the public headers and the include cycles."""

import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import check_includes  # noqa: E402

# gif/model/drawing is a layer of its own inside gif/model; cli, desktop and app are clients.
LAYERS = ["gif/base=", "gif/model=gif/base", "gif/model/drawing=gif/model,gif/base"]
CLIENTS = ["cli=", "desktop=", "app=desktop"]
PUBLIC = {"gif/base/base.h", "gif/model/image.h"}
HEADERS = ["gif/base/base.h", "gif/model/image.h", "gif/model/internal.h",
           "gif/model/drawing/painter.h", "cli/command.h", "desktop/clipboard.h"]


def write(root, path, text=""):
    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as file:
        file.write(text)


def layer_problems(root, known=frozenset()):
    units = check_includes.parse_units(LAYERS, False) + check_includes.parse_units(CLIENTS, True)
    return check_includes.check_layers(root, units, PUBLIC, set(known))


class IncludeLines(unittest.TestCase):
    # (the including file, its include line, whether the checker lets it pass)
    CASES = [
        ("gif/model/a.cpp", '#include "gif/base/base.h"', True),
        ("gif/model/a.cpp", "#include <vector>", True),
        ("gif/model/a.cpp", "#include <QtGui/QImage>", True),
        ("gif/model/a.cpp", '#include "gif/model/internal.h" // why', True),
        ("gif/model/drawing/a.cpp", '#include "gif/model/image.h"', True),
        ("gif/base/a.cpp", '#include "gif/model/image.h"', False),
        ("gif/base/a.cpp", "#include <gif/model/image.h>", False),
        ("gif/base/a.cpp", '#  include "gif/model/image.h"', False),
        ("gif/base/a.cpp", '# include"gif/model/image.h"', False),
        ("gif/base/a.cpp", '\t#\tinclude\t<gif/model/image.h>', False),
        ("gif/base/a.cpp", '  #include "./../model/image.h"', False),
        ("gif/base/a.cpp", '#include "gif/base/../model/image.h"', False),
        ("gif/base/a.cpp", "#include GIF_MODEL_HEADER", False),
        ("gif/base/a.cpp", '#include "cli/command.h"', False),
        ("gif/base/a.cpp", '#include "gif/missing/thing.h"', False),
        # the longest folder wins: allowing gif/model does not allow the layer inside it
        ("gif/model/a.cpp", '#include "gif/model/drawing/painter.h"', False),
        ("gif/model/a.h", "#include <gif/model/drawing/painter.h>", False),
        ("cli/a.cpp", '#include "gif/model/image.h"', True),
        ("cli/a.cpp", '#include "cli/command.h"', True),
        ("cli/a.cpp", '#include "gif/model/internal.h"', False),
        ("cli/a.cpp", "#include <gif/model/drawing/painter.h>", False),
        ("cli/a.cpp", '#include "desktop/clipboard.h"', False),
        ("app/a.cpp", '#include "desktop/clipboard.h"', True),
        ("app/a.cpp", '#include "app/generated.h"', True),
        ("desktop/a.cpp", '#include "gif/base/base.h"', True),
    ]

    def test_each_line(self):
        for path, line, passes in self.CASES:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                for header in HEADERS:
                    write(root, header)
                write(root, path, f"// one include\n{line}\n")
                problems, _ = layer_problems(root)
                self.assertEqual(problems == [], passes, problems)
                if not passes:
                    self.assertTrue(problems[0].startswith(f"{path}:2: "), problems)


class PublicHeaders(unittest.TestCase):
    def tree(self, root, image_includes):
        for header in HEADERS:
            write(root, header)
        write(root, "gif/model/image.h", image_includes)

    def test_a_public_header_includes_public_headers_only(self):
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, '#include "gif/base/base.h"\n')
            self.assertEqual(layer_problems(root)[0], [])
            self.tree(root, '#include "gif/model/internal.h"\n')
            problems, _ = layer_problems(root)
            self.assertEqual(len(problems), 1)
            self.assertIn("gif/model/image.h:1: the public header includes gif/model/internal.h",
                          problems[0])

    def test_a_missing_public_header_fails(self):
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, "")
            os.remove(os.path.join(root, "gif/base/base.h"))
            self.assertIn("public header gif/base/base.h does not exist", layer_problems(root)[0])

    def test_known_internal_includes_are_reported_until_they_are_gone(self):
        known = {("cli/a.cpp", "gif/model/internal.h")}
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, "")
            write(root, "cli/a.cpp", '#include "gif/model/internal.h"\n')
            problems, reported = layer_problems(root, known)
            self.assertEqual(problems, [])
            self.assertEqual(len(reported), 1)
            write(root, "cli/a.cpp", '#include "gif/model/image.h"\n')
            problems, _ = layer_problems(root, known)
            self.assertEqual(len(problems), 1)
            self.assertIn("no longer includes gif/model/internal.h", problems[0])

    def test_the_command_line_reads_the_tables(self):
        with tempfile.TemporaryDirectory() as root:
            self.tree(root, "")
            write(root, "gif/base/a.cpp", '#include "gif/model/image.h"\n')
            arguments = ["layers", root] + [f"--layer={layer}" for layer in LAYERS] + \
                [f"--client={client}" for client in CLIENTS] + ["--public"] + sorted(PUBLIC)
            with mock.patch.object(check_includes, "KNOWN_INTERNAL_INCLUDES", set()):
                self.assertEqual(check_includes.main(arguments), 1)
                os.remove(os.path.join(root, "gif/base/a.cpp"))
                self.assertEqual(check_includes.main(arguments), 0)


class IncludeCycles(unittest.TestCase):
    def check(self, files, known=None):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                write(root, path, text)
            return check_includes.check_cycles(root, ["gif"], known or {})

    def test_a_loop_through_a_source_file_fails_naming_it(self):
        problems, _ = self.check({
            "gif/a/first.h": '#include "gif/a/second.h"\n',
            "gif/a/second.h": "",
            "gif/a/second.cpp": '#include "gif/a/second.h"\n#include "gif/a/third.h"\n',
            "gif/a/third.h": '#include <gif/a/first.h>\n',
        })
        self.assertEqual(problems, ["gif/a: first -> second -> third -> first "
                                    "(3 files: first, second, third)"])

    def test_includes_without_a_loop_or_across_folders_pass(self):
        problems, reported = self.check({
            "gif/a/first.h": '#include "gif/a/second.h"\n#include "gif/b/first.h"\n',
            "gif/a/first.cpp": '#include "gif/a/first.h"\n',
            "gif/a/second.h": '#include "gif/b/first.h"\n',
            "gif/b/first.h": '#include "gif/a/first.h"\n',
        })
        self.assertEqual((problems, reported), ([], []))

    def test_a_known_cycle_is_reported_and_must_not_grow_or_outlive_its_entry(self):
        loop = {"gif/a/first.h": '#include "gif/a/second.h"\n',
                "gif/a/second.h": '#include "gif/a/first.h"\n'}
        known = {"gif/a": {"first", "second"}}
        problems, reported = self.check(loop, known)
        self.assertEqual(problems, [])
        self.assertEqual(reported, ["gif/a: first -> second -> first (2 files, known)"])

        grown = dict(loop, **{"gif/a/second.h": '#include "gif/a/third.h"\n',
                              "gif/a/third.h": '#include "gif/a/first.h"\n'})
        self.assertEqual(len(self.check(grown, known)[0]), 1)

        broken = dict(loop, **{"gif/a/second.h": ""})
        self.assertEqual(self.check(broken, known)[0],
                         ["gif/a has no include cycle any more: drop it from KNOWN_CYCLES"])


if __name__ == "__main__":
    unittest.main()
