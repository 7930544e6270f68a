#pragma once

// The state's expansion on the eigenstates ψ_0 .. ψ_{N−1}: one complex,
// dimensionless coefficient per state of the basis, N = States(). A drawn
// Gaussian at rest has real coefficients; a moving packet or a chosen
// superposition may not.

#include "Basis.h"

#include <complex>
#include <cstddef>
#include <vector>

class Expansion {
public:
    using value_type = std::complex<double>;

    Expansion() : Expansion(DefaultStateCount) {}
    explicit Expansion(int states) : values_(static_cast<std::size_t>(states)) {}

    int States() const { return static_cast<int>(values_.size()); }
    std::size_t size() const { return values_.size(); }
    // Onto a basis of `states`: the states it gains start at 0, those it loses are dropped.
    void Resize(int states) { values_.resize(static_cast<std::size_t>(states)); }

    value_type& operator[](std::size_t n) { return values_[n]; }
    const value_type& operator[](std::size_t n) const { return values_[n]; }
    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }
    const value_type* data() const { return values_.data(); }

    bool operator==(const Expansion&) const = default;

private:
    std::vector<value_type> values_;
};
