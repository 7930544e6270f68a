/*
 * Puts a recipe's kind and its list of levels into plain text. The functions share no state; the
 * level text is the form that the levels option in Request.cpp reads back.
 */
#include "Recipe.h"

#include "NumberText.h"

bool IsGaussianKind(TInitialKind kind) {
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
    case TInitialKind::Levels: return "superposition of levels";
    case TInitialKind::Quenched: return "kept through a sudden change";
    }
    return {};
}

std::string LevelsText(const std::vector<LevelWeight>& levels) {
    std::string text;
    for (const LevelWeight& level : levels) {
        text += (text.empty() ? "" : ",") + std::to_string(level.N) + ":" + GeneralText(level.Amplitude, 15);
        // The @ part is dropped at a phase of 0, so 90 degrees gives "1:1@90" and 0 gives "1:1".
        // Fifteen digits may round an amplitude that needs 16 or 17.
        if (level.PhaseDegrees != 0.0)
            text += "@" + GeneralText(level.PhaseDegrees, 15);
    }
    return text;
}
