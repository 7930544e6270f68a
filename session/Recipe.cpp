/*
 * Sorts the kinds of starting state into Gaussian and other, and names them in words.
 */
#include "Recipe.h"

bool IsGaussianKind(TInitialKind kind) {
    // MeasuredPosition counts as well, since its recipe carries an amplitude, centre and α;
    // MeasuredEnergy does not, as it leaves an eigenstate.
    return kind == TInitialKind::DrawnGaussian || kind == TInitialKind::Coherent || kind == TInitialKind::Kicked ||
           kind == TInitialKind::MeasuredPosition;
}

std::string KindName(TInitialKind kind) {
    switch (kind) {
    case TInitialKind::DrawnGaussian: return "drawn Gaussian";
    case TInitialKind::Coherent: return "coherent packet";
    case TInitialKind::Kicked: return "kicked packet";
    case TInitialKind::Eigenstate: return "eigenstate";
    case TInitialKind::Superposition: return "superposition";
    case TInitialKind::MeasuredEnergy: return "after an energy measurement";
    case TInitialKind::MeasuredPosition: return "after a position measurement";
    }
    return {};
}
