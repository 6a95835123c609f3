#include "isolated_env.h"

#include <random>
#include <stdexcept>
#include <string>
#include <windows.h>

// For the run, HKEY_CURRENT_USER stands for a fresh key of its own below the user's
// key, so the tests neither see nor change the user's settings.

namespace {

const std::wstring testsKey = L"Software\\Trayloft tests";
std::wstring runKey;

} // namespace

void IsolateRegistry() {
    runKey = testsKey + L"\\run " + std::to_wstring(std::random_device()());
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, runKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("The tests' registry key could not be created");
    LSTATUS overridden = RegOverridePredefKey(HKEY_CURRENT_USER, key);
    RegCloseKey(key);
    if (overridden != ERROR_SUCCESS)
        throw std::runtime_error("HKEY_CURRENT_USER could not be pointed at the tests' key");
}

void RemoveIsolatedRegistry() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, runKey.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, testsKey.c_str()); // only when no other run uses it
}
