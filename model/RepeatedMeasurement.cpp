/*
 * Simulates repeated energy measurements as a histogram over levels, and scores such a histogram
 * against a state's probabilities. Both functions build an EnergyDistribution from the amplitudes,
 * so drawing and judging use the same probabilities. Scoring scales these by the total count,
 * merges sparse levels and turns the summed deviations into a p-value.
 */
#include "RepeatedMeasurement.h"
#include "Extended.h"

#include "ChiSquareDistribution.h"
#include "Measurement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

EnergyHistogram DrawEnergyLevels(const Expansion& coefficients, MeasurementGenerator& generator, int64_t count) {
    const EnergyDistribution distribution(coefficients);
    EnergyHistogram counts(coefficients.size(), 0);
    for (int64_t i = 0; i < count; ++i)
        ++counts[distribution.Draw(generator)];
    return counts;
}

ChiSquareMatch MatchEnergyHistogram(const EnergyHistogram& counts, const Expansion& coefficients) {
    const EnergyDistribution distribution(coefficients);
    Extended total = 0.0_x;
    for (int64_t c : counts)
        total += static_cast<Extended>(c);

    struct Bin {
        Extended Observed = 0.0_x;
        Extended Expected = 0.0_x;
    };
    std::vector<Bin> bins;
    Bin pooled;
    bool impossibleSeen = false; // a level of probability 0 was found
    for (int n = 0; n < coefficients.States(); ++n) {
        const int64_t observed = n < static_cast<int>(counts.size()) ? counts[n] : 0;
        // Pooling could hide such a count among likelier levels, so it is flagged here and later
        // forces an infinite statistic.
        if (observed > 0 && distribution.Probability(n) == 0.0)
            impossibleSeen = true;
        const Bin bin{static_cast<Extended>(observed), total * distribution.Probability(n)};
        if (bin.Expected >= SmallestExpectedCount) {
            bins.push_back(bin);
        } else {
            pooled.Observed += bin.Observed;
            pooled.Expected += bin.Expected;
        }
    }
    // Expected counts 50, 30, 4 and 3 pool 7, giving three bins; with 4 and 0.5 the pool of 4.5
    // joins the 30, leaving two. An empty list takes the pool whatever its size, so the search
    // below has an element to find.
    if (pooled.Expected >= SmallestExpectedCount || bins.empty()) {
        bins.push_back(pooled);
    } else {
        Bin& smallest = *std::min_element(bins.begin(), bins.end(),
                                          [](const Bin& a, const Bin& b) { return a.Expected < b.Expected; });
        smallest.Observed += pooled.Observed;
        smallest.Expected += pooled.Expected;
    }

    Extended statistic = 0.0_x;
    for (const Bin& bin : bins) {
        const Extended difference = bin.Observed - bin.Expected;
        // With no counts every expectation is 0, and this test avoids 0/0.
        if (bin.Expected > 0.0_x)
            statistic += difference * difference / bin.Expected;
    }
    ChiSquareMatch match;
    match.DegreesOfFreedom = static_cast<int>(bins.size()) - 1;
    if (impossibleSeen) {
        match.Statistic = std::numeric_limits<double>::infinity();
        match.PValue = 0.0;
    } else {
        match.Statistic = static_cast<double>(statistic);
        match.PValue = ChiSquareUpperTail(match.Statistic, match.DegreesOfFreedom);
    }
    return match;
}
