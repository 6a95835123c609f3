#pragma once

#include <string>

// The program's settings of the current user, one boolean or text value at a time,
// below the key "Software\Tallowmere\" + AppName() + "\" + section. Every call opens
// the key, does its work and releases it; nothing is cached.

// The stored boolean. When it is missing or is not stored as a 32-bit number, the
// default is written back and returned. Only an error of that write reaches the caller.
bool GetRegB(const std::string& section, const std::string& name, bool defaultValue);

// The stored text. When it is empty, missing or not stored as a text, the default is
// written back and returned; but a missing key with a non-empty default returns the
// default without writing anything. Only an error of the write reaches the caller.
std::string GetRegS(const std::string& section, const std::string& name,
                    const std::string& defaultValue);

// Store the value, creating the key when missing. When the key cannot be opened
// nothing happens; an error while writing raises InOutError.
void SetRegB(const std::string& section, const std::string& name, bool value);
void SetRegS(const std::string& section, const std::string& name, const std::string& value);
