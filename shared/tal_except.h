#pragma once

#include <stdexcept>
#include <string>

// The error kinds that the program's handlers let travel to the application-wide
// error trap. Each carries a message that the user can read as it stands.

// A file could not be opened, read, written or closed.
class InOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text is not a number.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A calculation has no result, such as a division by zero.
class MathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
