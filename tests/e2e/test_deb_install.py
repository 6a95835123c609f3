#!/usr/bin/python3
"""Installs the Debian package into a temporary root, checks its dependencies, its
desktop files (with the type of its project files) and its HTTPS client, starts the
installed Trayloft in an X server of its own and finds its window through the
accessibility interface.

Usage: test_deb_install.py PACKAGE_FOLDER ARTEFACT_FOLDER"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, JourneyFailure, Program, can_run_offline  # noqa: E402
from test_journey import MAIN, UPDATE_FAILURE, missing_tools  # noqa: E402

APP_ID = "com.tallowmere.Trayloft"
PROJECT_TYPE = "application/x-trayloft-project"


def check(condition, message):
    if not condition:
        raise JourneyFailure(message)


def package_path(folder):
    """The package that cpack made last (an older version may lie beside it)."""
    packages = glob.glob(os.path.join(folder, "trayloft_*.deb"))
    check(packages, f"no trayloft package in {folder}")
    return max(packages, key=os.path.getmtime)


def check_control(package):
    depends = subprocess.run(["dpkg-deb", "-f", package, "Depends"], capture_output=True,
                             text=True, check=True).stdout
    for library in ("libqt6widgets6", "libcurl4", "libsodium23", "libc6"):
        check(library in depends, f"the package does not depend on {library}: {depends}")


def installed_prefix(root):
    """The folder below `root` that holds bin/Trayloft (/usr or /usr/local)."""
    found = glob.glob(os.path.join(root, "usr", "**", "bin", "Trayloft"), recursive=True)
    check(len(found) == 1, f"the package holds {found} as its program")
    return os.path.dirname(os.path.dirname(found[0]))


def check_files(prefix):
    share = os.path.join(prefix, "share")
    for path in (f"applications/{APP_ID}.desktop",
                 f"icons/hicolor/scalable/apps/{APP_ID}.svg",
                 f"metainfo/{APP_ID}.metainfo.xml",
                 f"mime/packages/{APP_ID}.xml",
                 "trayloft/UserGuide.pdf"):
        check(os.path.isfile(os.path.join(share, path)), f"the package lacks share/{path}")
    metainfo = os.path.join(share, "metainfo", f"{APP_ID}.metainfo.xml")
    if shutil.which("appstreamcli"):
        result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                capture_output=True, text=True)
        check(result.returncode == 0, f"appstreamcli refuses the metainfo:\n{result.stdout}")
    with open(os.path.join(share, "applications", f"{APP_ID}.desktop")) as file:
        entry = file.read()
    check("\nExec=Trayloft %f\n" in entry and f"\nIcon={APP_ID}\n" in entry,
          f"the desktop entry does not start Trayloft with its icon:\n{entry}")
    check(f"\nMimeType={PROJECT_TYPE};\n" in entry,
          f"the desktop entry does not open project files:\n{entry}")
    check_project_type(share)


def check_project_type(share):
    """The type of project files, as the desktop's database of types reads it."""
    if not shutil.which("update-mime-database"):
        print("not checked: the type of project files (no update-mime-database)")
        return
    database = tempfile.mkdtemp(prefix="trayloft-mime-")
    try:
        shutil.copytree(os.path.join(share, "mime", "packages"),
                        os.path.join(database, "packages"))
        subprocess.run(["update-mime-database", database], capture_output=True, check=True)
        with open(os.path.join(database, "globs2")) as file:
            globs = file.read()
    finally:
        shutil.rmtree(database, ignore_errors=True)
    check(f"10:{PROJECT_TYPE}:*.dat\n" in globs,
          f"the type of project files is not matched by *.dat:\n{globs}")


def check_https_client(prefix):
    """The package holds the HTTPS client module, with every library it needs."""
    found = glob.glob(os.path.join(prefix, "lib", "**", "trayloft", "libtrayloft_https.so"),
                      recursive=True)
    check(len(found) == 1, f"the package holds {found} as its HTTPS client")
    ldd = subprocess.run(["ldd", found[0]], capture_output=True, text=True)
    check(ldd.returncode == 0 and "not found" not in ldd.stdout,
          f"the HTTPS client lacks libraries:\n{ldd.stdout}{ldd.stderr}")


def with_data_folder(desktop):
    """Settings that name a data folder, so the program checks for updates at start."""
    data_folder = os.path.join(desktop.root, "projects")
    os.makedirs(data_folder)
    settings = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tallowmere")
    os.makedirs(settings)
    with open(os.path.join(settings, "Trayloft.reg"), "w", encoding="utf-8") as file:
        file.write("[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Data]\n"
                   f'"Path"="{data_folder}"\n; end\n')


def loaded_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if ".so" in line}


def check_update_check_loads_client(program, pid):
    """Offline, the update check fails once it has loaded the HTTPS client and libcurl."""
    program.answer("Create your first Projet")  # the data folder is empty
    program.answer(UPDATE_FAILURE)
    libraries = loaded_libraries(pid)
    for name in ("libtrayloft_https.so", "libcurl"):
        check(any(name in path for path in libraries),
              f"the update check did not load {name}: {sorted(libraries)}")


def main():
    folder, artefacts = sys.argv[1], sys.argv[2]
    missing = missing_tools() + [tool for tool in ("dpkg-deb",) if not shutil.which(tool)]
    if missing:
        print("skipped: this machine lacks " + ", ".join(missing))
        sys.exit(77)

    package = package_path(folder)
    check_control(package)
    root = tempfile.mkdtemp(prefix="trayloft-deb-")
    desktop = Desktop(artefacts)
    try:
        subprocess.run(["dpkg-deb", "-x", package, root], check=True)
        prefix = installed_prefix(root)
        check_files(prefix)
        check_https_client(prefix)
        offline = can_run_offline()
        if offline:
            with_data_folder(desktop)
        desktop.start()
        process = desktop.launch(os.path.join(prefix, "bin", "Trayloft"), "installed")
        program = Program(desktop, process, "Trayloft")
        main_window = program.window(MAIN)
        if offline:
            check_update_check_loads_client(program, process.pid)
        else:
            print("not checked: the update check's HTTPS client (no unshare -n to keep the"
                  " program offline)")
        program.screenshot("main-window")
        program.menu(main_window, "File", "Exit")
        program.wait_until_ended()
    except Exception:
        desktop.screenshot("installed-failure")
        raise
    finally:
        desktop.stop()
        shutil.rmtree(root, ignore_errors=True)
    print(f"installed {os.path.basename(package)} and found its window")


if __name__ == "__main__":
    main()
