/*
 * Turns SI quantities into the text of the readouts, in SI or natural units. Converted picks the
 * unit for both ways of showing a value. QuantityText gives a single value a power of ten of its
 * own, while ReadoutRows converts all its values first, so that those in the same unit can share
 * one power and be compared by eye.
 */
#include "AnalysisReadouts.h"

#include "NumberText.h"
#include "SharedPower.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

QString PowerText(long exponent) { return QString::fromStdString(SuperscriptText(static_cast<int>(exponent))); }

QString QuantityText(double value, const QString& unit) {
    QString number;
    const double magnitude = std::abs(value);
    // Zero and non-finite values must take this branch, as they have no decimal exponent. Outside
    // the plain range 12345.678 becomes 1.23457 × 10⁴.
    if (!std::isfinite(value) || value == 0.0 || (magnitude >= 1e-3 && magnitude < 1e4)) {
        number = QString::number(value, 'g', 6);
    } else {
        // Six digits: 9.9999996 reads 1.00000 × 10¹.
        const int exponent = DecimalExponent(magnitude, 5);
        number = QString::number(value / std::pow(10.0, exponent), 'f', 5) + QStringLiteral(" × 10") + PowerText(exponent);
    }
    return unit.isEmpty() || unit == QStringLiteral("1") ? number : number + u' ' + unit;
}

// Labels are matched by their text, and one without a caption is shown as it stands. The label
// must not be null.
QString ReadableCaption(const char* label) {
    static const std::map<std::string_view, const char*> captions = {
        {"t", "Time t"},
        {"T", "Period T"},
        {"omega", "Angular frequency ω"},
        {"hbar_omega", "Energy quantum ħω"},
        {"natural_length", "Natural length ℓ"},
        {"m", "Mass m"},
        {"k", "Spring constant k"},
        {"basis_share", "Basis share Σ|cₙ|²"},
        {"E", "Mean energy ⟨E⟩"},
        {"E_over_hbar_omega", "⟨E⟩ / ħω"},
        {"x_mean", "Mean position ⟨x⟩"},
        {"x_sd", "Position spread Δx"},
        {"p_mean", "Mean momentum ⟨p⟩"},
        {"p_sd", "Momentum spread Δp"},
        {"uncertainty_ratio", "Δx·Δp / (ħ/2)"},
        {"classical_x", "Classical particle x"},
        {"classical_p", "Classical particle p"},
    };
    const auto found = captions.find(label);
    return QString::fromUtf8(found != captions.end() ? found->second : label);
}

namespace {

// A quantity in the unit it is shown in.
struct InShownUnit {
    double Value;
    QString Unit;  // empty for a pure number
};

// A quantity of kind Other keeps its SI unit even when natural units are asked for. The SI unit
// "1" marks a pure number and becomes an empty unit.
InShownUnit Converted(double si, const char* siUnit, const OscillatorScales& scales, bool natural) {
    const QuantityKind kind = KindOfSiUnit(siUnit);
    if (natural && kind != QuantityKind::Other)
        return {InNaturalUnits(si, kind, scales), QString::fromUtf8(NaturalUnitOf(kind, scales).Name)};
    return {si, std::string_view(siUnit) == "1" ? QString() : QString::fromUtf8(siUnit)};
}

}  // namespace

QString QuantityText(double si, const char* siUnit, const OscillatorScales& scales, bool natural) {
    const InShownUnit shown = Converted(si, siUnit, scales, natural);
    return QuantityText(shown.Value, shown.Unit);
}

std::vector<ReadoutRow> ReadoutRows(const std::vector<ShownQuantity>& quantities, const OscillatorScales& scales,
                                    bool natural) {
    std::vector<InShownUnit> shown;
    shown.reserve(quantities.size());
    // The values of each unit; each pure number is a group of its own.
    std::map<QString, std::vector<double>> groups;
    // Reads shown[i], so the value must be converted and appended before its group is asked for.
    // The index keeps pure numbers apart: the one at index 8 gets the key "#8".
    const auto groupOf = [&](std::size_t i) { return shown[i].Unit.isEmpty() ? u'#' + QString::number(i) : shown[i].Unit; };
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        shown.push_back(Converted(quantities[i].Si, quantities[i].SiUnit, scales, natural));
        groups[groupOf(i)].push_back(shown[i].Value);
    }
    // Needs the groups complete, which is why the rows are built in a second pass.
    std::map<QString, SharedPower> powers;
    for (const auto& [group, values] : groups)
        powers[group] = SharedPowerOf(values);

    std::vector<ReadoutRow> rows;
    rows.reserve(quantities.size());
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const SharedPower power = powers[groupOf(i)];
        const double value = shown[i].Value;
        QString unit = shown[i].Unit;
        // Trimming removes the space left behind a pure number's power, which has no unit to
        // follow it.
        if (power.Exponent != 0)
            // A thin space after the sign: the column is narrow.
            unit = (QStringLiteral("×\u2009" "10") + PowerText(power.Exponent) + u' ' + unit).trimmed();
        QString number = QStringLiteral("—");
        if (std::isfinite(value)) {
            // With exponent −3 and two decimals, 0.00123 reads 1.23, and the power moves to the
            // unit column.
            number = QString::number(value / std::pow(10.0, power.Exponent), 'f', power.Decimals);
            // A value that rounds to zero is zero, whichever side of it it lies.
            if (number.startsWith(u'-') &&
                std::none_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
                number.remove(0, 1);
        } else {
            // The dash stands alone: a unit or power beside it would suggest a value.
            unit.clear();
        }
        // One row for each quantity, in the order given, whatever group it was scaled with.
        rows.push_back({quantities[i].Caption, number, unit});
    }
    return rows;
}
