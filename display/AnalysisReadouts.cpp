/*
 * Hands each call's arguments to a text builder and converts the std::string it returns, read as
 * UTF-8, into a QString; no rounding or choice of unit is made here.
 */
#include "AnalysisReadouts.h"

#include "AnalysisPlan.h"
#include "NumberText.h"

QString PowerText(long exponent) { return QString::fromStdString(SuperscriptText(static_cast<int>(exponent))); }

QString QuantityText(double value, const QString& unit) {
    return QString::fromStdString(ShownQuantityText(value, unit.toStdString()));
}

QString ReadableCaption(const char* label) { return QString::fromStdString(ReadoutCaption(label)); }

QString QuantityText(double si, const char* siUnit, const OscillatorScales& scales, bool natural) {
    return QString::fromStdString(ShownQuantityText(si, siUnit, scales, natural));
}
