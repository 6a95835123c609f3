/*
 * Carries out the settings store on the registry of the current user. OpenKey opens or creates a
 * key below HKEY_CURRENT_USER with full access and hands the handle to a RegistryKey, which owns
 * it until it is destroyed. Read asks first for a value's size and then for its bytes, and sorts
 * them into Dword, String or Other. The writes store REG_DWORD and REG_SZ data and turn a failed
 * status into an InOutError that carries the system's message. Names and texts are converted with
 * Wide and Narrow on their way in and out.
 */
#include "tal_regstore.h"

#include "tal_except.h"
#include "tal_utf16.h"

#include <cstring>
#include <vector>
#include <windows.h>

// The registry of the current user. Each RegKey holds one open key with full access and
// closes it when it is destroyed.
namespace tal_regstore {

namespace {

using tal_utf16::Narrow;
using tal_utf16::Wide;

// A REG_SZ value's text: its bytes up to the first zero character, if any.
std::string TextOf(const std::vector<BYTE>& data) {
    // The byte count is divided down to whole wide characters, so an odd last byte is dropped.
    // When no zero is present, find gives npos and substr keeps the whole text.
    std::wstring_view text(reinterpret_cast<const wchar_t*>(data.data()),
                           data.size() / sizeof(wchar_t));
    return Narrow(text.substr(0, text.find(L'\0')));
}

// The system's text of an error status, without its line end.
std::string SystemMessage(LSTATUS status) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the pointer passed in, hence the cast of &text; LocalFree releases it below.
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessageW fails, length is 0 and text stays null, which leaves an empty message.
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    // A status without a system text still gives a message, such as "error 5".
    return message.empty() ? "error " + std::to_string(status) : Narrow(message);
}

class RegistryKey : public RegKey {
public:
    explicit RegistryKey(HKEY key) : key_(key) {}
    ~RegistryKey() override { RegCloseKey(key_); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    RegValue Read(const std::string& name) override {
        const std::wstring wideName = Wide(name);
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        LSTATUS status = ERROR_MORE_DATA;
        while (status == ERROR_MORE_DATA) { // the value may grow between the two calls
            DWORD size = 0;
            // Without a buffer, this call only reports the size the value needs.
            status = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &size);
            if (status != ERROR_SUCCESS)
                return {};
            data.resize(size);
            status = RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, data.data(), &size);
            // Trims to the bytes actually written. ERROR_MORE_DATA means the value grew after its
            // size was taken, so the loop asks again.
            data.resize(size);
        }
        if (status != ERROR_SUCCESS)
            return {};
        // A REG_DWORD value of any other length falls through and is reported as Other.
        if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
            DWORD number = 0;
            std::memcpy(&number, data.data(), sizeof number);
            return {ValueType::Dword, number, {}};
        }
        if (type == REG_SZ)
            return {ValueType::String, 0, TextOf(data)};
        return {ValueType::Other, 0, {}};
    }

    void WriteDword(const std::string& name, uint32_t value) override {
        DWORD number = value;
        Write(name, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }

    void WriteString(const std::string& name, const std::string& value) override {
        std::wstring text = Wide(value);
        Write(name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
              (text.size() + 1) * sizeof(wchar_t)); // with the terminating zero
    }

private:
    void Write(const std::string& name, DWORD type, const BYTE* data, size_t size) {
        LSTATUS status =
            RegSetValueExW(key_, Wide(name).c_str(), 0, type, data, static_cast<DWORD>(size));
        if (status != ERROR_SUCCESS)
            throw InOutError("Failed to set data for '" + name + "': " + SystemMessage(status));
    }

    HKEY key_;
};

} // namespace

std::unique_ptr<RegKey> OpenKey(const std::string& path, bool create) {
    const std::wstring widePath = Wide(path);
    HKEY key = nullptr;
    LSTATUS status =
        create ? RegCreateKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
               : RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, KEY_ALL_ACCESS, &key);
    // Only a failed create raises; a key that cannot be opened without `create` just yields
    // nothing.
    if (status != ERROR_SUCCESS && create)
        throw InOutError("Unable to create the settings key \"" + path +
                         "\": " + SystemMessage(status));
    if (status != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<RegistryKey>(key);
}

} // namespace tal_regstore
