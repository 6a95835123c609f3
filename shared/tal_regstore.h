#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The typed settings store of the current user: keys that hold named values of a
// known type. On Windows it is the registry below HKEY_CURRENT_USER; elsewhere each
// application's keys live in one text file. One source file per platform implements it.
//
// A key path is separated by "\" and has no leading or trailing "\", as in
// "Software\Tallowmere\Trayloft\Data". Key paths and value names are compared without
// regard to the case of ASCII letters, as the registry compares them.
namespace tal_regstore {

enum class ValueType {
    Absent, // the key holds no value of that name
    Dword,  // a 32-bit number
    String, // a text
    Other,  // a value of another type (only the Windows registry holds those)
};

// A value read from a key, with its type.
struct RegValue {
    ValueType type = ValueType::Absent;
    uint32_t dword = 0; // when type is Dword
    std::string text;   // when type is String; empty for every other type
};

// An open key. Destroying it releases the key.
class RegKey {
public:
    virtual ~RegKey() = default;

    // The value `name` with its type; Absent also when it cannot be read.
    virtual RegValue Read(const std::string& name) = 0;

    // Store `value` under `name`, replacing any value of that name whatever its type.
    // A failure raises InOutError.
    virtual void WriteDword(const std::string& name, uint32_t value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

// Opens the key at `path`. With `create`, a missing key is created together with any
// missing key above it, and a key that cannot be created raises InOutError saying why.
// Nothing when the key is missing and `create` is false, when it cannot be opened
// without `create`, or when `path` names no key of an application's settings.
std::unique_ptr<RegKey> OpenKey(const std::string& path, bool create);

} // namespace tal_regstore
