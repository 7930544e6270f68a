#pragma once

#include <stdexcept>

// The three arithmetic faults the program reports to the user. They are raised
// as an exception so that the handler that hit one is abandoned and the window
// layer can show the text; nothing traps a signal.
enum class FloatingPointFaultKind { Overflow, DivisionByZero, InvalidOperation };

class FloatingPointFault : public std::runtime_error {
public:
    explicit FloatingPointFault(FloatingPointFaultKind kind);

    FloatingPointFaultKind Kind() const noexcept { return kind_; }

    static const char* TextOf(FloatingPointFaultKind kind) noexcept;

private:
    FloatingPointFaultKind kind_;
};
