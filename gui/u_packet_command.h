#pragma once

// The shop packet written from the command line, without a display:
//   Trayloft --export pdf|csv [--units in|mm] PROJECT OUTPUT
// PROJECT is a project of the data folder or the path of a .dat file. The sizes are written
// in the units asked for, else in the stored units; the settings are never written.

// Whether the command line asks for an export.
bool IsExportCommand(int argc, char** argv);

// Writes the packet; returns the exit code: 0 when written, 1 when the project could
// not be read or the output not written, 2 for a malformed command line. Each failure
// writes one line to stderr; units that are neither "in" nor "mm" are a malformed command
// line.
int RunExportCommand(int argc, char** argv);
