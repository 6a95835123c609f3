#!/usr/bin/python3
"""Drives the real Trayloft in a real X server through the accessibility interface, as a
user with a screen reader would: chooses the data folder, creates a project (refusing a
reserved name), plans three rows (refusing a bad width), fills the Detailed Specifications and
calculates the cut list, reads the Buying List, closes every window, starts again and
reopens the project. Then it reads the project file, the settings file and the error log,
and exports the shop packet from the command line as PDF and CSV.

Usage: test_journey.py TRAYLOFT ARTEFACT_FOLDER
Pictures of each step go into ARTEFACT_FOLDER."""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, JourneyFailure, Program, wait_for  # noqa: E402

WHOLE_JOURNEY_SECONDS = 240

MAIN = "Trayloft - Project Identification"
LAYOUT = "Trayloft - Part 1: Plan up to 10 rows of bins..."
CUT_LIST = "Trayloft - Part 2: Detailed Specifications and CutList"
BUYING = "Trayloft - Buying List"
UPDATE_FAILURE = "Unable to Fetch Version Control Info"

ROWS = [("12, 10 1/2, 8", [12, 10.5, 8], "12, 10 1/2, 8  (30 1/2)"),
        ("6,6,6,6", [6, 6, 6, 6], "6, 6, 6, 6  (24)"),
        ("9 3/4, 9 3/4", [9.75, 9.75], "9 3/4, 9 3/4  (19 1/2)")]

# The Detailed Specifications as typed, and as the record keeps it: (accessible name, typed, kept).
DETAILS = [("Bins: Height", "5", "5"),
                 ("Bins: Depth", "7.5", "7 1/2"),
                 ("Bins: Material", "Birch ply", "Birch ply"),
                 ("Bins: Thickness", "1/2", "1/2"),
                 ("Dividers: Material", "Hardboard", "Hardboard"),
                 ("Dividers: Thickness", "2/16", "1/8"),
                 ("Battens: Material", "Pine", "Pine"),
                 ("Battens: Thickness", "3/4", "3/4")]
# What the Buying List says of each material: 1,562 1/2 square inches of birch ply and
# 304 of hardboard, each on one sheet of 4,608; 9 batten pieces 5 1/8 wide.
TO_BUY = [r"1/2 Birch ply: 1 sheet of 48 x 96 to buy, the fewest possible, "
          r"yield \d+%",
          r"1/8 Hardboard: 1 sheet of 48 x 96 to buy, the fewest possible, "
          r"yield \d+%",
          r"3/4 Pine: \d+ boards? of 5 1/8 x 96 to buy, the fewest possible"]
CSV_HEADER = ("List,Count,First size,Second size,First size (in),Second size (in),Material,"
              "Thickness,Thickness (in),Note,Price,Cost,First size (mm),Second size (mm),"
              "Thickness (mm),Sheet,Board,Operation")
TEXT_CAPACITIES = [20, 10, 10, 10, 20, 10, 20, 10]  # in the order of the record
RECORD_ORDER = ["Bins: Material", "Bins: Thickness", "Bins: Height", "Bins: Depth",
                "Dividers: Material", "Dividers: Thickness", "Battens: Material",
                "Battens: Thickness"]


def check(condition, message):
    if not condition:
        raise JourneyFailure(message)


def answer_update_failure(program):
    """Offline, every update check ends in the "Possible Bug?" box."""
    program.answer(UPDATE_FAILURE)


def choose_data_folder(program, main, data_folder):
    """Picks the data folder through the folder dialog, as at the first start."""
    program.menu(main, "File", "Data Folder Location")
    folder_edit = program.control(program.app, "text", "Directory:")
    dialog = wait_for("the folder dialog", lambda: next(
        w for w in program._top_levels() if w.name != MAIN))
    program.set_text(dialog, folder_edit, data_folder)
    program.screenshot("folder-dialog")
    program.press(program.control(dialog, "push button", "Choose"))
    program.answer("Create your first Projet")
    path = program.control(main, "text", "Data Folder Location")
    wait_for("the data folder in the main window", lambda: program.text(path) == data_folder)


def create_project(program, main, name):
    name_edit = program.control(main, "text", "Create a New Project (name)")
    program.set_text(main, name_edit, name)
    program.press(program.control(main, "push button", "Create"))
    program.answer("Created the new project:")


def first_run(desktop, trayloft, data_folder):
    program = Program(desktop, desktop.launch(trayloft, "first-run"), "Trayloft")
    main = program.window(MAIN)
    program.screenshot("main-without-folder")

    # 1. The data folder, through the folder dialog.
    choose_data_folder(program, main, data_folder)

    # 2. A reserved name is refused; a good one is created.
    name_edit = program.control(main, "text", "Create a New Project (name)")
    program.set_text(main, name_edit, "Lpt3")
    program.press(program.control(main, "push button", "Create"))
    program.answer("Reserved Name!")
    check(not os.listdir(data_folder), "a project file was made for a reserved name")
    create_project(program, main, "shelf")
    program.screenshot("main-with-project")

    # 3. Open it and plan three rows.
    program.press(program.control(main, "push button", "Open Project (shelf)"))
    layout = program.window(LAYOUT)
    entry = program.control(layout, "text", "Widths of one row of bins, separated by commas")
    for row, (typed, _, caption) in enumerate(ROWS, start=1):
        program.set_text(layout, entry, typed)
        program.press(program.control(layout, "push button", f"Apply to row {row}"))
        program.control(layout, "push button", f"Row {row}: {caption}")
    program.screenshot("layout-three-rows")

    # 4. A width finer than 1/64 is refused and leaves its row empty.
    program.set_text(layout, entry, "12.1")
    program.press(program.control(layout, "push button", "Apply to row 4"))
    program.answer("Invalid Tape Measurement!")
    wait_for("the refused row to stay empty", lambda: program.text(entry) == "")
    check(not [b for b in program.controls(layout, "push button") if b.name.startswith("Row 4")],
          "the row of the refused width shows a bar")

    # 5. The Cut List: the Detailed Specifications, then the lists.
    program.press(program.control(layout, "push button", "Click here to view the Cut List"))
    cut_list = program.window(CUT_LIST)
    quantities = program.control(cut_list, "text", "Qty:")
    widths = program.control(cut_list, "text", "Width:")
    check(program.text(quantities).split("\n") == ["4", "1", "2", "1", "1"] and
          program.text(widths).split("\n") == ["6", "8", "9 3/4", "10 1/2", "12"],
          f"unexpected bins tally: {program.text(quantities)!r} {program.text(widths)!r}")
    for name, typed, _ in DETAILS:
        program.set_text(cut_list, program.control(cut_list, "text", name), typed)
    calculate = program.control(cut_list, "push button",
                                "Click here to Display or Refresh the Cutting Lists")
    calculate.queryComponent().grabFocus()  # leaving the last edit stores it
    for name, _, kept in DETAILS:
        edit = program.control(cut_list, "text", name)
        wait_for(f'"{kept}" in "{name}"', lambda: program.text(edit) == kept)
    program.press(calculate)
    side = program.control(cut_list, "text", "Side")
    wait_for("the side panels", lambda: program.text(side).strip())
    divider = program.control(cut_list, "text", "Divider")
    wait_for("the dividers", lambda: program.text(divider).strip())
    program.screenshot("cut-list-calculated")
    lists = {"Sides": program.text(side).split("\n"),
             "Dividers": program.text(divider).split("\n")}
    sheet_lines = read_buying_list(program, cut_list)

    # 6. Close every window as a user does.
    program.menu(cut_list, "File", "Exit")
    layout = program.window(LAYOUT)
    program.menu(layout, "File", "Exit")
    answer_update_failure(program)
    main = program.window(MAIN)
    program.screenshot("main-after-layout")
    program.menu(main, "File", "Exit")
    program.wait_until_ended()
    return lists, sheet_lines


def read_buying_list(program, cut_list, to_buy_lines=TO_BUY, picture="buying-list"):
    """Opens the Buying List from the Cut List, checks that its summary says of each material
    what a pattern of `to_buy_lines` says, and closes it; returns its lines of sheets to buy."""
    program.menu(cut_list, "File", "Buying List...")
    buying = program.window(BUYING)
    to_buy = program.control(buying, "text", "What to buy")
    lines = wait_for("the materials to buy", lambda: program.text(to_buy).split("\n")
                     if "Pine" in program.text(to_buy) else None)
    for pattern in to_buy_lines:
        check(any(re.fullmatch(pattern, line) for line in lines),
              f"the Buying List has no line like {pattern!r}:\n" + "\n".join(lines))
    program.screenshot(picture)
    program.press(program.control(buying, "push button", "Close"))
    wait_for("the Buying List to close", lambda: all(w.name != BUYING
                                                     for w in program._top_levels()))
    return [line for line in lines if re.match(r"\S.*: \d+ sheets? of ", line)]


def second_run(desktop, trayloft):
    program = Program(desktop, desktop.launch(trayloft, "second-run"), "Trayloft")
    program.answer("What should I do?", "Ignore for now")
    answer_update_failure(program)
    main = program.window(MAIN)
    program.screenshot("main-restarted")

    # 7. Reopen: the rows are as planned.
    program.press(program.control(main, "push button", "Open Project (shelf)"))
    layout = program.window(LAYOUT)
    for row, (_, _, caption) in enumerate(ROWS, start=1):
        program.control(layout, "push button", f"Row {row}: {caption}")
    program.screenshot("layout-reopened")
    program.menu(layout, "File", "Exit")
    program.answer("What should I do?", "Ignore for now")
    answer_update_failure(program)
    program.menu(program.window(MAIN), "File", "Exit")
    program.wait_until_ended()


def expected_record():
    record = bytearray(520)
    for row, (_, widths, _) in enumerate(ROWS):
        for place, width in enumerate(widths):
            struct.pack_into("<f", record, 40 * row + 4 * place, width)
    kept = {name: value for name, _, value in DETAILS}
    offset = 400
    for name, capacity in zip(RECORD_ORDER, TEXT_CAPACITIES):
        text = kept[name].encode()
        record[offset] = len(text)
        record[offset + 1:offset + 1 + len(text)] = text
        offset += 1 + capacity
    return bytes(record)


def check_files(desktop, data_folder):
    check(sorted(os.listdir(data_folder)) == ["shelf.dat"],
          f"the data folder holds {sorted(os.listdir(data_folder))}")
    with open(os.path.join(data_folder, "shelf.dat"), "rb") as file:
        record = file.read()
    expected = expected_record()
    if record != expected:
        differing = [i for i in range(max(len(record), len(expected)))
                     if record[i:i + 1] != expected[i:i + 1]]
        raise JourneyFailure(f"the project file ({len(record)} bytes) differs from the "
                             f"expected record at bytes {differing[:20]}")

    settings_path = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tallowmere", "Trayloft.reg")
    with open(settings_path, encoding="utf-8") as file:
        settings = file.read()
    for wanted in ("[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Data]\n"
                   f'"Path"="{data_folder}"\n',
                   # The units follow the journey's untranslated locale at the first start.
                   "[HKEY_CURRENT_USER\\Software\\Tallowmere\\Trayloft\\Application]\n"
                   '"Units"="in"\n"Hints"=dword:00000001\n'):
        check(wanted in settings, f"the settings file lacks {wanted!r}:\n{settings}")
    check(settings.endswith("; end\n"), f"the settings file is cut short:\n{settings}")

    log_path = os.path.join(desktop.env["XDG_DATA_HOME"], "Tallowmere", "Trayloft.txt")
    with open(log_path, "rb") as file:
        log = file.read().decode("utf-8")
    lines = log.split("\r\n")
    check(lines[-1] == "", f"the log does not end with CR LF: {log!r}")
    # Each failed check logs its two fixed lines and why: the download's address (without
    # a query) and what the HTTPS client said.
    stamp = r"\d{4}-\d\d-\d\d \d\d:\d\d tal_privs FindUpdate "
    check_lines = [re.compile(stamp + UPDATE_FAILURE),
                   re.compile(stamp + rf"SimpleGet\.URL failure: {UPDATE_FAILURE}"),
                   re.compile(stamp + r"Unable to download https://[^?]*/Trayloft\.txt: .+")]
    check(len(lines[:-1]) == 9 and
          all(check_lines[i % 3].fullmatch(line) for i, line in enumerate(lines[:-1])),
          f"the log should hold the three lines of each of three failed update checks:\n{log}")


def export_packet(desktop, trayloft, file_format):
    """Runs `Trayloft --export` on the project in the journey's home; returns the file."""
    output = os.path.join(desktop.root, "shelf." + file_format)
    result = subprocess.run([trayloft, "--export", file_format, "shelf", output],
                            env=desktop.env, capture_output=True, text=True, timeout=60)
    check(result.returncode == 0 and result.stderr == "",
          f"--export {file_format} ended with code {result.returncode}: {result.stderr}")
    return output


def cut_list_cells(line):
    """A line of a cutting list, "18 @ 5 x 7", as its count and sizes."""
    match = re.fullmatch(r"(.+) @ (.+) x (.+)", line)
    check(match, f"{line!r} is not a cutting-list line")
    return match.groups()


def check_exports(desktop, trayloft, lists, sheet_lines):
    """The shop packet of the project, written from the command line, holds what the
    windows showed."""
    text = subprocess.run(["pdftotext", "-layout", export_packet(desktop, trayloft, "pdf"), "-"],
                          capture_output=True, text=True, check=True).stdout
    check(re.search(r"^\s*shelf\s*$", text, re.M), "the PDF does not name the project shelf")
    for name, lines in lists.items():
        for line in lines:
            count, first, second = cut_list_cells(line)
            row = rf"^\s*{re.escape(name)}\s+{re.escape(count)}\s+{re.escape(first)}\s+" \
                  rf"{re.escape(second)}\s"
            check(re.search(row, text, re.M), f"the PDF lacks the {name} line {line!r}")
    for line in sheet_lines:
        check(line in text, f"the PDF lacks the Buying List's line {line!r}")
    check(re.search(r"1/2 Birch ply, sheet 1 of 1", text), "the PDF lacks the sheet drawing")

    with open(export_packet(desktop, trayloft, "csv"), encoding="utf-8", newline="") as file:
        rows = file.read().split("\r\n")
    check(rows[0] == CSV_HEADER, f"the CSV header row is {rows[0]!r}")
    for name, lines in lists.items():
        for line in lines:
            check(any(row.startswith(name + "," + ",".join(cut_list_cells(line)) + ",")
                      for row in rows), f"the CSV lacks the {name} line {line!r}")


def missing_tools():
    """What this machine lacks to run the journey (scripts/install-deps.sh installs it)."""
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "xdotool", "import", "pdftotext")
               if not shutil.which(tool)]
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        missing.append("at-spi2-core")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append("python3-pyatspi")
    return missing


def begin_journey():
    """The program and the picture folder of the command line, once this machine is known to
    have what a journey needs (else the journey is skipped) and the whole journey is given
    WHOLE_JOURNEY_SECONDS."""
    missing = missing_tools()
    if missing:
        print("skipped: this machine lacks " + ", ".join(missing))
        sys.exit(77)

    def out_of_time(*_):
        raise JourneyFailure(f"the journey took more than {WHOLE_JOURNEY_SECONDS} s")
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_JOURNEY_SECONDS)
    return sys.argv[1], sys.argv[2]


def main():
    trayloft, artefacts = begin_journey()
    desktop = Desktop(artefacts)
    try:
        desktop.start()
        data_folder = os.path.join(desktop.root, "projects")
        os.makedirs(data_folder)
        lists, sheet_lines = first_run(desktop, trayloft, data_folder)
        second_run(desktop, trayloft)
        check_files(desktop, data_folder)
        check_exports(desktop, trayloft, lists, sheet_lines)
    except Exception:
        desktop.screenshot("failure")
        raise
    finally:
        desktop.stop()
    print(f"journey passed; pictures in {artefacts}")


if __name__ == "__main__":
    main()
