#!/usr/bin/env python3
"""Fails on an #include that crosses the layers the wrong way (ARCHITECTURE.md draws them).

Every include of a project file ("model/item_table.h", with or without the qelvra10/ prefix
a host writes) is checked against what the including file's layer may see. Prints each
forbidden edge as "file:line: layer includes target (layer)" and exits 1 if there is one.

  tools/check_includes.py [repository root]
"""

import pathlib
import re
import subprocess
import sys

# Layers by path prefix; the longest prefix wins.
LAYERS = {
    "platform/": "platform",
    "resources/": "resources",
    "model/": "model",
    "render/": "render",
    "hook/": "hook",
    "query/": "query",
    "control/": "control",
    "typelib/": "typelib",
    "backends/sim/": "backend",
    "testhost/host/": "testhost",
    "testhost/assets/": "assets",
    "testhost/apps/": "apps",
    "testhost/sim/": "testhost-sim",
    "tests/sim/": "standin-tests",
    "tests/": "tests",
    "bench/": "bench",
    "tools/": "tools",
    "examples/": "examples",
}

# The product, each layer above the ones it may include.
PRODUCT = {
    "platform": {"platform"},
    "resources": {"platform", "resources"},
    "model": {"platform", "resources", "model"},
    "render": {"platform", "resources", "model", "render"},
    "hook": {"platform", "resources", "model", "hook"},
    "query": {"platform", "resources", "model", "render", "hook", "query"},
    "control": {"platform", "resources", "model", "render", "hook", "query", "control"},
    "typelib": {"platform", "resources", "model", "render", "hook", "query", "control", "typelib"},
}
ALL_PRODUCT = PRODUCT["typelib"]
HOST = {"testhost", "assets", "apps"}

ALLOWED = dict(PRODUCT)
ALLOWED.update({
    # The stand-in implements the boundary, serves the module's resources as the loader does,
    # and implements the test host's seams (below).
    "backend": {"platform", "resources", "backend"},
    "testhost": {"platform", "resources", "testhost"},
    "assets": {"platform", "resources", "testhost", "assets"},
    "apps": ALL_PRODUCT | HOST,
    "testhost-sim": {"platform", "resources", "backend"} | HOST | {"testhost-sim"},
    "standin-tests": ALL_PRODUCT | HOST | {"backend", "standin-tests", "tests"},
    "tests": ALL_PRODUCT | HOST | {"tests"},
    "bench": ALL_PRODUCT | HOST | {"bench"},
    "tools": ALL_PRODUCT | HOST | {"tools"},
    "examples": ALL_PRODUCT | HOST,
})

# The test host's seams that a backend implements itself, because they reach the desktop's own
# state: declarations only, with no code of the test host behind them.
BACKEND_SEAMS = {
    "testhost/host/desktop.h",
    "testhost/host/settings.h",
    "testhost/host/setting_change.h",
    "testhost/host/registry.h",
    "testhost/host/popup_driver.h",
    "testhost/host/input_script.h",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:qelvra10/)?([^>"]+)[>"]')


def layer_of(path):
    best = None
    for prefix, layer in LAYERS.items():
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, layer)
    return best[1] if best else None


def sources(root):
    try:
        out = subprocess.run(["git", "ls-files", "*.h", "*.cpp"], cwd=root, check=True,
                             capture_output=True, text=True).stdout
        return [line for line in out.splitlines() if line]
    except (OSError, subprocess.CalledProcessError):
        return [str(p.relative_to(root)) for p in root.rglob("*")
                if p.suffix in (".h", ".cpp") and not str(p.relative_to(root)).startswith("build")]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    bad = []
    for path in sources(root):
        layer = layer_of(path)
        if layer is None:
            continue
        lines = (root / path).read_text(encoding="utf-8").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            target_layer = layer_of(target)
            if target_layer is None or not (root / target).is_file():
                continue  # a system or third-party header
            if target_layer in ALLOWED[layer]:
                continue
            if layer == "backend" and target in BACKEND_SEAMS:
                continue
            bad.append(f"{path}:{number}: {layer} includes {target} ({target_layer})")
    for line in bad:
        print(line)
    if bad:
        print(f"{len(bad)} forbidden include edge(s); the layers are in ARCHITECTURE.md",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
