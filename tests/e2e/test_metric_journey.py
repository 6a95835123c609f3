#!/usr/bin/python3
"""A woodworker in Germany plans in millimetres: the real Trayloft, started for the first
time under the locale de_DE.UTF-8 in a real X server and driven through the accessibility
interface, measures in millimetres. It plans bins of 300, 300 and 450 mm of 12 mm plywood,
calculates the cut list, reads the Buying List, switches the Cut List to inches and back, and
closes. Then it reads the project file and the settings file, and exports the shop packet
from the command line as CSV and PDF.

Usage: test_metric_journey.py TRAYLOFT ARTEFACT_FOLDER"""

import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Program, wait_for  # noqa: E402
from test_journey import (CUT_LIST, LAYOUT, MAIN, answer_update_failure,  # noqa: E402
                          begin_journey, check, choose_data_folder, create_project,
                          read_buying_list)

MM_PER_INCH = 25.4

ROW = ("300, 300, 450", [300, 300, 450], "300, 300, 450  (1050)")
# (accessible name, typed, kept): a new project's inch texts are replaced by millimetres.
DETAILS = [("Bins: Height", "150", "150 mm"),
           ("Bins: Depth", "200", "200 mm"),
           ("Bins: Material", "Plywood", "Plywood"),
           ("Bins: Thickness", "12", "12 mm"),
           ("Battens: Material", "Pine", "Pine"),
           ("Battens: Thickness", "18", "18 mm")]
# The cut list worked out by hand: H 150, D 200, t 12, bins 2 x 300 and 1 x 450; the
# allowances 3 mm (saw), 25 mm (battens) and a 2440 mm board.
LISTS = {"Side": ["6 @ 150 x 188"],                      # 2 per bin; D - t
         "Front": ["2 @ 75 x 300", "1 @ 75 x 450"],      # H / 2 by W
         "Back": ["2 @ 150 x 276", "1 @ 150 x 426"],     # H by W - 2t
         "Base": ["2 @ 176 x 276", "1 @ 176 x 426"],     # D - 2t by W - 2t
         "Batten Material": ["1 @ 153 x 2440"],          # 303 + 303 + 453 on one board, H + 3
         "Batten (Wall)": ["1 @ 125 x 1050"],            # H - 25 by the row's 1050
         "Batten (Bin)": ["2 @ 43 x 300", "1 @ 43 x 450"]}  # b + 25 by W
# The same plan shown in inches: 150 mm is 5 29/32, 200 mm 7 7/8 and 12 mm 15/32.
SIDES_IN_INCHES = "6 @ 5 29/32 x 7 13/32"
TO_BUY = [r"12 mm Plywood: 1 sheet of 1220 x 2440 to buy, the fewest possible, "
          r"yield \d+%",
          r"18 mm Pine: 1 board of 153 x 2440 to buy, the fewest possible"]


def text_lines(program, control):
    return program.text(control).strip().split("\n")


def read_lists(program, cut_list):
    found = {}
    for name, lines in LISTS.items():
        control = program.control(cut_list, "text", name)
        wait_for(f"the list {name}", lambda: text_lines(program, control) == lines)
        found[name] = lines
    return found


def plan_and_cut(program, data_folder):
    main = program.window(MAIN)
    choose_data_folder(program, main, data_folder)
    create_project(program, main, "wall")
    program.press(program.control(main, "push button", "Open Project (wall)"))

    layout = program.window(LAYOUT)
    entry = program.control(layout, "text", "Widths of one row of bins, separated by commas")
    program.set_text(layout, entry, ROW[0])
    program.press(program.control(layout, "push button", "Apply to row 1"))
    program.control(layout, "push button", f"Row 1: {ROW[2]}")
    program.screenshot("layout-in-millimetres")

    program.press(program.control(layout, "push button", "Click here to view the Cut List"))
    cut_list = program.window(CUT_LIST)
    widths = program.control(cut_list, "text", "Width:")
    check(text_lines(program, widths) == ["300", "450"],
          f"unexpected tally widths {program.text(widths)!r}")
    for name, typed, _ in DETAILS:
        program.set_text(cut_list, program.control(cut_list, "text", name), typed)
    calculate = program.control(cut_list, "push button",
                                "Click here to Display or Refresh the Cutting Lists")
    calculate.queryComponent().grabFocus()  # leaving the last edit stores it
    for name, _, kept in DETAILS:
        edit = program.control(cut_list, "text", name)
        wait_for(f'"{kept}" in "{name}"', lambda: program.text(edit) == kept)
    program.press(calculate)
    lists = read_lists(program, cut_list)
    program.screenshot("cut-list-in-millimetres")
    sheet_lines = read_buying_list(program, cut_list, TO_BUY, "buying-list-in-millimetres")

    # Inches and back: every window follows at once, and nothing typed is lost.
    program.menu(cut_list, "Units", "Inches")
    side = program.control(cut_list, "text", "Side")
    wait_for("the sides in inches", lambda: program.text(side).strip() == SIDES_IN_INCHES)
    check(program.text(program.control(cut_list, "text", "Bins: Thickness")) == "15/32",
          "the thickness is not shown in inches")
    program.screenshot("cut-list-in-inches")
    program.menu(cut_list, "Units", "Millimetres")
    read_lists(program, cut_list)
    for name, _, kept in DETAILS:
        edit = program.control(cut_list, "text", name)
        wait_for(f'"{kept}" back in "{name}"', lambda: program.text(edit) == kept)

    program.menu(cut_list, "File", "Exit")
    layout = program.window(LAYOUT)
    program.control(layout, "push button", f"Row 1: {ROW[2]}")
    program.menu(layout, "File", "Exit")
    answer_update_failure(program)
    program.menu(program.window(MAIN), "File", "Exit")
    program.wait_until_ended()
    return lists, sheet_lines


def check_files(desktop, data_folder):
    with open(os.path.join(data_folder, "wall.dat"), "rb") as file:
        record = file.read()
    check(len(record) == 520, f"the project file holds {len(record)} bytes")
    widths = struct.unpack_from("<3f", record, 0)
    wanted = [struct.unpack("<f", struct.pack("<f", mm / MM_PER_INCH))[0] for mm in ROW[1]]
    check(list(widths) == wanted, f"the widths are stored as {widths}, not {wanted}")
    texts = {"Bins: Thickness": 421, "Bins: Height": 432, "Bins: Depth": 443,
             "Battens: Thickness": 507}
    kept = {name: value for name, _, value in DETAILS}
    for name, offset in texts.items():
        stored = record[offset + 1:offset + 1 + record[offset]].decode()
        check(stored == kept[name], f"the record holds {stored!r} for {name}")

    settings_path = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tallowmere", "Trayloft.reg")
    with open(settings_path, encoding="utf-8") as file:
        settings = file.read()
    check('"Units"="mm"' in settings, f"the units are not millimetres:\n{settings}")


def check_exports(desktop, trayloft, lists, sheet_lines):
    def export(file_format):
        output = os.path.join(desktop.root, "wall." + file_format)
        result = subprocess.run([trayloft, "--export", file_format, "wall", output],
                                env=desktop.env, capture_output=True, text=True, timeout=60)
        check(result.returncode == 0, f"--export {file_format} failed: {result.stderr}")
        return output

    text = subprocess.run(["pdftotext", "-layout", export("pdf"), "-"],
                          capture_output=True, text=True, check=True).stdout
    for name in ("Side", "Front", "Back", "Base", "Batten (Bin)"):
        for line in lists[name]:
            count, first, second = re.fullmatch(r"(.+) @ (.+) x (.+)", line).groups()
            row = rf"\s{re.escape(count)}\s+{re.escape(first)}\s+{re.escape(second)}\s"
            check(re.search(row, text), f"the PDF lacks the {name} line {line!r}")
    for line in sheet_lines:
        check(line in text, f"the PDF lacks the Buying List's line {line!r}")

    with open(export("csv"), encoding="utf-8", newline="") as file:
        rows = file.read().split("\r\n")
    check(any(row.startswith("Sides,6,150,188,") for row in rows),
          "the CSV lacks the sides in millimetres:\n" + "\n".join(rows[:5]))


def main():
    trayloft, artefacts = begin_journey()
    desktop = Desktop(artefacts)
    desktop.run_name = "metric"
    desktop.env["LANG"] = desktop.env["LC_ALL"] = "de_DE.UTF-8"
    try:
        desktop.start()
        data_folder = os.path.join(desktop.root, "projects")
        os.makedirs(data_folder)
        program = Program(desktop, desktop.launch(trayloft, "metric"), "Trayloft")
        lists, sheet_lines = plan_and_cut(program, data_folder)
        check_files(desktop, data_folder)
        check_exports(desktop, trayloft, lists, sheet_lines)
    except Exception:
        desktop.screenshot("metric-failure")
        raise
    finally:
        desktop.stop()
    print(f"metric journey passed; pictures in {artefacts}")


if __name__ == "__main__":
    main()
