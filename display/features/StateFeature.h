#pragma once

// The states a lesson starts from, chosen from the menu: an eigenstate, or
// the superposition of two; how the drags make a coherent or kicked packet;
// and whether a change of the mass or spring keeps the state (a quench).

#include "Feature.h"

class TFeatureHost;

class TStateFeature : public TFeature {
public:
    explicit TStateFeature(TFeatureHost& host) : host_(host) {}
    void AddEntries(QMenu& menu) override;

    void ChooseEigenstate();      // asks for n, then plays ψ_n
    void ChooseSuperposition();   // asks for n and m, then plays (ψ_n + ψ_m)/√2
    void ChooseLevels();          // asks for levels with amplitudes and phases, then plays them

private:
    TFeatureHost& host_;
};
