#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

// The program's settings of the current user, one boolean or text value at a time,
// below the key "Software\Tallowmere\" + AppName() + "\" + section. Every call opens
// the key, does its work and releases it.
//
// A value that cannot be written is kept in memory for the rest of the run, so that
// reading it gives what was set, and the failure goes to the handler of settings
// failures (SetSettingsFailureHandler); the failures that follow it go unreported until
// a write succeeds again. The program goes on.

// The stored boolean. When it is missing or is not stored as a 32-bit number, the
// default is written back and returned; when its key cannot be created, the default is
// returned and nothing is written.
bool GetRegB(const std::string& section, const std::string& name, bool defaultValue);

// The stored text. When it is empty, missing or not stored as a text, the default is
// written back and returned; but a missing key with a non-empty default returns the
// default without writing anything.
std::string GetRegS(const std::string& section, const std::string& name,
                    const std::string& defaultValue);

// The stored text, or "" when it is missing or not a text. Unlike GetRegS it writes
// nothing, for values that are optional.
std::string PeekRegS(const std::string& section, const std::string& name);

// The stored boolean, or nullopt when it is missing or not stored as a 32-bit number.
// Writes nothing.
std::optional<bool> PeekRegB(const std::string& section, const std::string& name);

// Store the value, creating the key when missing. A value that cannot be stored, for
// its key or for itself, is kept and reported as said above.
void SetRegB(const std::string& section, const std::string& name, bool value);
void SetRegS(const std::string& section, const std::string& name, const std::string& value);

// Receives the first settings write that failed. Without a handler the
// message goes to the standard error stream.
using SettingsFailureHandler = std::function<void(const std::exception& error)>;
void SetSettingsFailureHandler(SettingsFailureHandler handler);

// Forgets the values kept in memory and whether a failure was reported, as at start.
// For tests, which start the program many times in one process.
void ForgetUnsavedSettings();
