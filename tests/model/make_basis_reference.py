#!/usr/bin/env python3
"""Writes BasisReference.h: a 400-state release and eigenfunctions beyond n = 171
computed with 50 significant digits (Debian's python3-mpmath), so the tests can
check the engine's double arithmetic without mpmath.

Run from anywhere: python3 tests/model/make_basis_reference.py
"""
import os
import mpmath as mp

mp.mp.dps = 50
HBAR = mp.mpf("1.0545717e-34")  # J s: the engine's ħ
# The oscillator and packet, as the doubles the test gives the engine.
MASS = 1e-34          # kg
SPRING = 4e-34        # N/m
CENTER = 1.5          # m
ALPHA = 400.0         # m^-2: Δx = 1/(2√α) = 0.025 m, a narrow packet
STATES = 400

m, k = mp.mpf(MASS), mp.mpf(SPRING)
a2 = mp.sqrt(k * m) / HBAR      # 1/ℓ², m^-2
a = mp.sqrt(a2)


def psi(n, x):
    """Normalised ψ_n(x), m^-1/2, from the Hermite polynomial itself."""
    xi = a * mp.mpf(x)
    return (a2 / mp.pi) ** mp.mpf("0.25") * mp.hermite(n, xi) * mp.exp(-xi * xi / 2) / mp.sqrt(
        mp.mpf(2) ** n * mp.factorial(n))


def overlaps_per_amplitude():
    """∫ψ_n(x) exp(−α(x − x0)²) dx in closed form (the generating function):
    u_{n+1} = γ/√(2(n+1)) u_n + β √(n/(n+1)) u_{n−1}, I_n = K u_n."""
    alpha, x0 = mp.mpf(ALPHA), mp.mpf(CENTER)
    p = a2 / 2 + alpha
    beta = a2 / p - 1
    gamma = 2 * a * alpha * x0 / p
    K = mp.sqrt(mp.pi / p) * mp.exp(-alpha * x0 * x0 * a2 / (2 * p))
    out, previous, current = [], mp.mpf(0), (a2 / mp.pi) ** mp.mpf("0.25")
    for n in range(STATES):
        out.append(K * current)
        current, previous = (gamma / mp.sqrt(2 * (n + 1)) * current +
                             beta * mp.sqrt(mp.mpf(n) / (n + 1)) * previous), current
    return out


def main():
    overlaps = overlaps_per_amplitude()
    # A cross-check of the closed form by quadrature, for a few states.
    for n in (0, 171, 399):
        direct = mp.quad(lambda x: psi(n, x) * mp.exp(-ALPHA * (x - CENTER) ** 2),
                         [CENTER - 1, CENTER, CENTER + 1])
        assert abs(direct - overlaps[n]) < mp.mpf("1e-30"), (n, direct, overlaps[n])
    points = [(n, x) for n in (0, 99, 170, 171, 172, 250, 399) for x in (0.0, 0.37, -4.1, 12.6, 20.3, 24.0)]
    lines = [
        "#pragma once",
        "",
        "// Written by make_basis_reference.py (50 digits, mpmath); do not edit.",
        "// A 400-state release on the default oscillator and eigenfunctions beyond n = 171.",
        "",
        "namespace basis_reference {",
        "",
        f"inline constexpr double Mass = {MASS!r};          // kg",
        f"inline constexpr double SpringConstant = {SPRING!r}; // N/m",
        f"inline constexpr double Center = {CENTER!r};        // m",
        f"inline constexpr double Alpha = {ALPHA!r};        // m^-2",
        f"inline constexpr int States = {STATES};",
        "",
        "// ∫ψ_n(x) exp(−α(x − x0)²) dx, m^1/2: the coefficients of a packet of peak 1 m^-1/2.",
        "inline constexpr double OverlapsPerAmplitude[States] = {",
    ]
    lines += [f"    {mp.nstr(v, 20, min_fixed=1, max_fixed=0)}," for v in overlaps]
    lines += ["};", "", "struct PsiValue {", "    int N;", "    double X;    // m", "    double Psi;  // m^-1/2",
              "};", "inline constexpr PsiValue EigenValues[] = {"]
    lines += [f"    {{{n}, {x!r}, {mp.nstr(psi(n, x), 20, min_fixed=1, max_fixed=0)}}}," for n, x in points]
    lines += ["};", "", "}  // namespace basis_reference", ""]
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "BasisReference.h")
    with open(target, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
