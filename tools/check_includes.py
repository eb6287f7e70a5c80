#!/usr/bin/env python3
"""Fails on an #include that crosses the layers the wrong way (ARCHITECTURE.md draws them).

Every include of a project file ("qelvra10/model/item_table.h", "testhost/desktop/desktop.h": paths
from the top of the tree, which is the include path) is checked against what the including file's layer may see. Prints each
forbidden edge as "file:line: layer includes target (layer)" and exits 1 if there is one.

  tools/check_includes.py [repository root]
"""

import pathlib
import re
import subprocess
import sys

# Layers by path prefix; the longest prefix wins.
LAYERS = {
    "qelvra10/platform/": "platform",
    "qelvra10/resources/": "resources",
    "qelvra10/model/": "model",
    "qelvra10/render/": "render",
    "qelvra10/subclass/": "subclass",
    "qelvra10/forms/": "forms",
    "qelvra10/query/": "query",
    "qelvra10/control/": "control",
    "qelvra10/typelib/": "typelib",
    "qelvra10/host/": "host",
    # The stand-in, from the bottom up: its test-facing state (backend_state.h, declarations
    # only), the core (handles, windows, messages, settings, registry) beside the automation
    # conversions (ole), GDI, the menus' visual style (theme), then the menus and their loop.
    "backends/sim/": "sim-state",
    "backends/sim/core/": "sim-core",
    "backends/sim/ole/": "sim-ole",
    "backends/sim/gdi/": "sim-gdi",
    "backends/sim/theme/": "sim-theme",
    "backends/sim/menu/": "sim-menu",
    "backends/win/": "win-backend",
    # The test host's portable part, from the bottom up: the desktop's test controls, the user
    # (input scripts, screenshots), the host application (forms, sites, menu controls).
    "testhost/desktop/": "testhost-desktop",
    "testhost/user/": "testhost-user",
    "testhost/app/": "testhost-app",
    "testhost/assets/": "assets",
    "testhost/apps/": "apps",
    "testhost/sim/": "testhost-sim",
    "testhost/win/": "testhost-win",
    "qelvra10/com/": "com",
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
    "subclass": {"platform", "resources", "model", "subclass"},
    "forms": {"platform", "resources", "model", "subclass", "forms"},
    "query": {"platform", "resources", "model", "render", "forms", "query"},
    "control": {"platform", "resources", "model", "render", "subclass", "forms", "query", "control"},
    "typelib": {"platform", "resources", "model", "render", "subclass", "forms", "query", "control",
                "typelib"},
    "host": {"platform", "resources", "model", "render", "subclass", "forms", "query", "control",
             "host"},
}
ALL_PRODUCT = PRODUCT["typelib"] | {"host"}
# What a program may use of the product: all of it, the COM server around it too.
USERS = ALL_PRODUCT | {"com"}
PORTABLE_HOST = {"testhost-desktop", "testhost-user", "testhost-app"}
HOST = PORTABLE_HOST | {"assets", "apps"}
# A backend implements the boundary and serves the module's resources as the loader does.
BOUNDARY = {"platform", "resources"}
SIM = {"sim-state", "sim-core", "sim-ole", "sim-gdi", "sim-theme", "sim-menu"}

ALLOWED = dict(PRODUCT)
ALLOWED.update({
    # Each backend sees the boundary and itself, never the other backend nor the test host:
    # what the test host needs of it, it exposes through a header of its own
    # (backends/sim/backend_state.h, backends/win/backend_state.h).
    "sim-state": {"platform", "sim-state"},
    "sim-core": BOUNDARY | {"sim-state", "sim-core"},
    "sim-ole": BOUNDARY | {"sim-state", "sim-ole"},
    "sim-gdi": BOUNDARY | {"sim-state", "sim-core", "sim-ole", "sim-gdi"},
    "sim-theme": BOUNDARY | {"sim-state", "sim-core", "sim-ole", "sim-gdi", "sim-theme"},
    "sim-menu": BOUNDARY | SIM,
    "win-backend": BOUNDARY | {"win-backend"},
    "testhost-desktop": {"platform", "resources", "testhost-desktop"},
    "testhost-user": {"platform", "resources", "testhost-desktop", "testhost-user"},
    "testhost-app": {"platform", "resources", "testhost-desktop", "testhost-user", "testhost-app"},
    "assets": {"platform", "resources"} | PORTABLE_HOST | {"assets"},
    "apps": ALL_PRODUCT | HOST,
    # A backend's implementation of the test host, on that backend.
    "testhost-sim": BOUNDARY | SIM | HOST | {"testhost-sim"},
    "testhost-win": BOUNDARY | {"win-backend"} | HOST | {"testhost-win"},
    # The COM server around the library.
    "com": ALL_PRODUCT | {"com"},
    "standin-tests": USERS | HOST | SIM | {"standin-tests", "tests"},
    "tests": USERS | HOST | {"tests"},
    "bench": USERS | HOST | {"bench"},
    "tools": USERS | HOST | {"tools"},
    "examples": USERS | HOST,
})

# The Windows SDK's headers. The boundary reuses the platform's names, which these headers make
# macros, so a file that sees them (directly or through a header of the project) lives in a
# folder of the Windows build, and everything it includes of the project, however deep, does
# too: the seam headers between the two halves include neither side.
WINDOWS_SDK = re.compile(r'^\s*#\s*include\s*[<"](windows|winuser|wingdi|winbase|windef|winreg|'
                         r'winver|commctrl|ole2|oleauto|olectl|ocidl|objbase|unknwn)\.h[>"]',
                         re.IGNORECASE)
WINDOWS_FOLDERS = ("backends/win/", "testhost/win/", "qelvra10/com/", "bench/win/", "tests/com/wine/",
                   "examples/win32_", "tests/package/windows_consumer/win32_")
# Headers written to be included beside the Windows SDK by a program of the platform's own: they
# include the standard library only and declare none of the boundary's names.
SDK_NEUTRAL = {"qelvra10/host/menu_host.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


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


def project_includes(root, path, lines):
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if match and layer_of(match.group(1)) and (root / match.group(1)).is_file():
            yield number, match.group(1)


def check_windows_sdk(root, files, bad):
    """The files that see the Windows SDK, and what else they include."""
    lines = {path: (root / path).read_text(encoding="utf-8").splitlines() for path in files}
    sees = {path for path, text in lines.items() if any(WINDOWS_SDK.match(l) for l in text)}
    grew = True
    while grew:  # headers of the project that bring the SDK in
        grew = False
        for path, text in lines.items():
            if path not in sees and any(t in sees for _, t in project_includes(root, path, text)):
                sees.add(path)
                grew = True
    for path in sorted(sees):
        if not path.startswith(WINDOWS_FOLDERS):
            bad.append(f"{path}: sees the Windows SDK outside a folder of the Windows build")
            continue
        for number, target in project_includes(root, path, lines[path]):
            seen, todo = set(), [target]
            while todo:
                header = todo.pop()
                if header in seen or header not in lines or header in SDK_NEUTRAL:
                    continue
                seen.add(header)
                if not header.startswith(WINDOWS_FOLDERS):
                    bad.append(f"{path}:{number}: sees the Windows SDK and, through {target}, "
                               f"{header}")
                    break
                todo.extend(t for _, t in project_includes(root, header, lines[header]))


def check_neutral(root, bad):
    """An SDK-neutral header includes no header of the project."""
    for path in sorted(SDK_NEUTRAL):
        text = (root / path).read_text(encoding="utf-8").splitlines()
        for number, target in project_includes(root, path, text):
            bad.append(f"{path}:{number}: included beside the Windows SDK, but includes {target}")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    bad = []
    files = sources(root)
    check_neutral(root, bad)
    check_windows_sdk(root, files, bad)
    for path in files:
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
