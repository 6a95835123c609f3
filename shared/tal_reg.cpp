#include "tal_reg.h"

#include "tal_regstore.h"
#include "tal_sys.h"

using tal_regstore::OpenKey;
using tal_regstore::RegValue;
using tal_regstore::ValueType;

namespace {

std::string SectionKeyPath(const std::string& section) {
    return "Software\\Tallowmere\\" + AppName() + "\\" + section;
}

} // namespace

bool GetRegB(const std::string& section, const std::string& name, bool defaultValue) {
    auto key = OpenKey(SectionKeyPath(section), true);
    if (!key)
        return defaultValue;
    RegValue stored = key->Read(name);
    if (stored.type == ValueType::Dword)
        return stored.dword != 0;
    SetRegB(section, name, defaultValue);
    return defaultValue;
}

std::string GetRegS(const std::string& section, const std::string& name,
                    const std::string& defaultValue) {
    std::string result = defaultValue;
    if (auto key = OpenKey(SectionKeyPath(section), false)) {
        // A value that is absent or not a text reads as empty, and so is replaced below.
        result = key->Read(name).text;
    }
    if (result.empty()) {
        SetRegS(section, name, defaultValue);
        result = defaultValue;
    }
    return result;
}

void SetRegB(const std::string& section, const std::string& name, bool value) {
    if (auto key = OpenKey(SectionKeyPath(section), true))
        key->WriteDword(name, value ? 1 : 0);
}

void SetRegS(const std::string& section, const std::string& name, const std::string& value) {
    if (auto key = OpenKey(SectionKeyPath(section), true))
        key->WriteString(name, value);
}
