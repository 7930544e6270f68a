#pragma once

// Compares what the batch program wrote with what it wrote before, word for
// word and number by number within a tolerance.
//
// Why not byte for byte: the C library picks its double sine, cosine and
// exponential by the processor it runs on (one variant with fused
// multiply-adds, others without), and those differ in the last bit for some
// arguments; the long double functions run on the x87 unit, whose
// transcendental instructions are not bit-identical across vendors either. A
// density summed from 100 such terms then differs by an ulp or two from one
// machine to the next, with nothing wrong on either.

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace golden {

// A number agrees when it is within this share of the larger of its own
// magnitude and its column's largest: about 45 ulp of the value, far below
// any change a reader could see, and far above what the processors differ by.
inline constexpr double RelativeTolerance = 1e-14;

struct SplitLine {
    std::vector<QByteArray> Words;  // the text between the numbers, which must match exactly
    std::vector<double> Numbers;
};

inline SplitLine SplitNumbers(const QByteArray& line) {
    static const QRegularExpression number(
        QStringLiteral(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"));
    SplitLine split;
    const QString text = QString::fromUtf8(line);
    qsizetype last = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        split.Words.push_back(text.mid(last, match.capturedStart() - last).toUtf8());
        split.Numbers.push_back(match.captured().toDouble());
        last = match.capturedEnd();
    }
    split.Words.push_back(text.mid(last).toUtf8());
    return split;
}

// A data row holds numbers separated by commas; a line of names opens a new
// table, whose columns each have their own scale.
inline bool IsDataRow(const QByteArray& line) {
    return !line.startsWith('#') && line.contains(',') && std::any_of(line.begin(), line.end(), [](char c) {
               return c >= '0' && c <= '9';
           });
}

// The largest magnitude of each number's column in the expected text, per
// line (0 for numbers outside a table, which are compared on their own).
inline std::vector<std::vector<double>> ColumnScales(const QList<QByteArray>& lines) {
    std::vector<std::vector<double>> scales(lines.size());
    qsizetype tableStart = 0;
    auto closeTable = [&](qsizetype end) {
        std::vector<double> largest;
        for (qsizetype i = tableStart; i < end; ++i) {
            const SplitLine split = SplitNumbers(lines[i]);
            largest.resize(std::max(largest.size(), split.Numbers.size()), 0.0);
            for (std::size_t k = 0; k < split.Numbers.size(); ++k)
                largest[k] = std::max(largest[k], std::fabs(split.Numbers[k]));
        }
        for (qsizetype i = tableStart; i < end; ++i)
            scales[i] = largest;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsDataRow(lines[i])) {
            closeTable(i);
            tableStart = i + 1;
        }
    }
    closeTable(lines.size());
    return scales;
}

// The first line where the texts disagree, as a message; empty when they agree.
inline std::string FirstDisagreement(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    const std::vector<std::vector<double>> scales = ColumnScales(e);
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray got = i < a.size() ? a[i] : QByteArray("<no line>");
        const QByteArray want = i < e.size() ? e[i] : QByteArray("<no line>");
        const std::string message = "line " + std::to_string(i + 1) + ": got \"" + got.toStdString() +
                                    "\", expected \"" + want.toStdString() + "\"";
        const SplitLine g = SplitNumbers(got);
        const SplitLine w = SplitNumbers(want);
        if (g.Words != w.Words)
            return message;
        for (std::size_t k = 0; k < w.Numbers.size(); ++k) {
            const double column = i < e.size() && k < scales[i].size() ? scales[i][k] : 0.0;
            const double allowed = RelativeTolerance * std::max(std::fabs(w.Numbers[k]), column);
            if (!(std::fabs(g.Numbers[k] - w.Numbers[k]) <= allowed))
                return message + " (number " + std::to_string(k + 1) + " off by more than 1e-14 of its scale)";
        }
    }
    return {};
}

}  // namespace golden
