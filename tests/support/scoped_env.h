#pragma once

#include "tal_os.h"

#include <string>

// Sets an environment variable for the lifetime of the object, then puts the old value
// back. An empty value stands for "not set": the program treats both alike, and an
// empty value can be put back on every platform.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value)
        : name(std::move(name)), previous(tal_os::GetEnv(this->name).value_or("")) {
        tal_os::SetEnv(this->name, value);
    }
    ~ScopedEnv() { tal_os::SetEnv(name, previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::string previous;
};
