#include "tal_reg.h"

#include "tal_except.h"
#include "tal_regstore.h"
#include "tal_regtext.h"
#include "tal_sys.h"

#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

using tal_regstore::OpenKey;
using tal_regstore::RegValue;
using tal_regstore::ValueType;

namespace {

std::string SectionKeyPath(const std::string& section) {
    return "Software\\Tallowmere\\" + AppName() + "\\" + section;
}

// The values that could not be written this run, and the one report of that.
class UnsavedSettings {
public:
    using Value = std::variant<bool, std::string>;

    std::optional<Value> Find(const std::string& section, const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex_);
        auto found = values_.find(KeyOf(section, name));
        return found == values_.end() ? std::nullopt : std::optional<Value>(found->second);
    }

    // A write succeeded: a later failure is news again.
    void Saved(const std::string& section, const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex_);
        values_.erase(KeyOf(section, name));
        reported_ = false;
    }

    // Keeps the value; true for the first failure since the last write that succeeded,
    // which is to be reported.
    bool Failed(const std::string& section, const std::string& name, Value value) {
        std::lock_guard<std::mutex> guard(mutex_);
        values_[KeyOf(section, name)] = std::move(value);
        return !std::exchange(reported_, true);
    }

    void SetHandler(SettingsFailureHandler handler) {
        std::lock_guard<std::mutex> guard(mutex_);
        handler_ = std::move(handler);
    }

    SettingsFailureHandler Handler() {
        std::lock_guard<std::mutex> guard(mutex_);
        return handler_;
    }

    void Forget() {
        std::lock_guard<std::mutex> guard(mutex_);
        values_.clear();
        reported_ = false;
    }

private:
    // Names are compared without regard to the case of ASCII letters, as the store does.
    static std::string KeyOf(const std::string& section, const std::string& name) {
        return tal_regstore::Lowered(AppName() + '\n' + section + '\n' + name);
    }

    std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool reported_ = false;
    SettingsFailureHandler handler_;
};

UnsavedSettings& Unsaved() {
    static UnsavedSettings unsaved;
    return unsaved;
}

void Report(const std::exception& error) {
    if (SettingsFailureHandler handler = Unsaved().Handler())
        handler(error);
    else
        std::cerr << AppName() << ": " << error.what() << '\n';
}

// Writes the value with `write`, adding its section when missing; a failure, of the
// section or of the value, keeps it in memory and is reported once.
template <typename Write>
void WriteOrKeep(const std::string& section, const std::string& name,
                 const UnsavedSettings::Value& value, Write write) {
    try {
        auto key = OpenKey(SectionKeyPath(section), true);
        if (!key)
            throw InOutError("Unable to save the setting \"" + name + "\": \"" +
                             SectionKeyPath(section) + "\" is no place for settings");
        write(*key);
        Unsaved().Saved(section, name);
    } catch (const InOutError& error) {
        if (Unsaved().Failed(section, name, value))
            Report(error);
    }
}

} // namespace

bool GetRegB(const std::string& section, const std::string& name, bool defaultValue) {
    if (auto unsaved = Unsaved().Find(section, name);
        unsaved && std::holds_alternative<bool>(*unsaved))
        return std::get<bool>(*unsaved);
    // A read never fails: without a key, even one that cannot be created, the default is
    // returned and nothing is written.
    std::unique_ptr<tal_regstore::RegKey> key;
    try {
        key = OpenKey(SectionKeyPath(section), true);
    } catch (const InOutError&) {
    }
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
    if (auto unsaved = Unsaved().Find(section, name);
        unsaved && std::holds_alternative<std::string>(*unsaved) &&
        !std::get<std::string>(*unsaved).empty())
        return std::get<std::string>(*unsaved);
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

std::string PeekRegS(const std::string& section, const std::string& name) {
    if (auto unsaved = Unsaved().Find(section, name);
        unsaved && std::holds_alternative<std::string>(*unsaved))
        return std::get<std::string>(*unsaved);
    auto key = OpenKey(SectionKeyPath(section), false);
    return key ? key->Read(name).text : std::string();
}

std::optional<bool> PeekRegB(const std::string& section, const std::string& name) {
    if (auto unsaved = Unsaved().Find(section, name);
        unsaved && std::holds_alternative<bool>(*unsaved))
        return std::get<bool>(*unsaved);
    auto key = OpenKey(SectionKeyPath(section), false);
    if (!key)
        return std::nullopt;
    RegValue stored = key->Read(name);
    return stored.type == ValueType::Dword ? std::optional<bool>(stored.dword != 0) : std::nullopt;
}

void SetRegB(const std::string& section, const std::string& name, bool value) {
    WriteOrKeep(section, name, value,
                [&](tal_regstore::RegKey& key) { key.WriteDword(name, value ? 1 : 0); });
}

void SetRegS(const std::string& section, const std::string& name, const std::string& value) {
    WriteOrKeep(section, name, value,
                [&](tal_regstore::RegKey& key) { key.WriteString(name, value); });
}

void SetSettingsFailureHandler(SettingsFailureHandler handler) {
    Unsaved().SetHandler(std::move(handler));
}

void ForgetUnsavedSettings() {
    Unsaved().Forget();
}
