/*
 * Carries an arithmetic fault as an exception whose message is chosen once, at construction, with
 * the kind kept beside it.
 */
#include "FloatingPointFault.h"

FloatingPointFault::FloatingPointFault(FloatingPointFaultKind kind)
    : std::runtime_error(TextOf(kind)), kind_(kind) {}

const char* FloatingPointFault::TextOf(FloatingPointFaultKind kind) noexcept {
    switch (kind) {
    case FloatingPointFaultKind::Overflow:
        return "Floating point overflow";
    case FloatingPointFaultKind::DivisionByZero:
        return "Floating point division by zero";
    // Shares the final return, which also covers values outside the enumeration.
    case FloatingPointFaultKind::InvalidOperation:
        break;
    }
    return "Invalid floating point operation";
}
