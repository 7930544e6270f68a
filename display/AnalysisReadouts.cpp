#include "AnalysisReadouts.h"


#include <cmath>

QString PowerText(long exponent) {
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = exponent < 0 ? QStringLiteral("⁻") : QString();
    for (QChar c : QString::number(std::abs(exponent)))
        text += QChar(digits[c.digitValue()]);
    return text;
}

QString QuantityText(double value, const QString& unit) {
    QString number;
    const double magnitude = std::abs(value);
    if (!std::isfinite(value) || value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e4)) {
        number = QString::number(value, 'g', 6);
    } else {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        double mantissa = value / std::pow(10.0, exponent);
        // Rounding to six digits can carry into the next power: 9.999999 → 10.
        if (std::abs(QString::number(mantissa, 'f', 5).toDouble()) >= 10.0) {
            ++exponent;
            mantissa /= 10.0;
        }
        number = QString::number(mantissa, 'f', 5) + QStringLiteral(" × 10") + PowerText(exponent);
    }
    return unit.isEmpty() || unit == QStringLiteral("1") ? number : number + u' ' + unit;
}
