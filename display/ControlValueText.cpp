#include "ControlValueText.h"

#include "Main.h"

#include <QScrollBar>

#include <cmath>
#include <memory>
#include <vector>

namespace {

QString Ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

}  // namespace

QString ColumnStepText(int columnStep) {
    if (columnStep <= 1)
        return QStringLiteral("every column");
    return QStringLiteral("every %1 column").arg(Ordinal(columnStep));
}

QString PlaySpeedText(double playSpeed) {
    // Position 50 gives exactly 1: the middle of the bar is named, not a factor.
    if (playSpeed == 1.0)
        return QStringLiteral("real time");
    return QStringLiteral("%1 times real time").arg(QString::number(playSpeed, 'g', 3));
}

QString MassText(double mass) { return QStringLiteral("%1 kg").arg(QString::number(mass, 'e', 1)); }

QString SpringText(double springConstant, double mass) {
    const double omega = std::sqrt(springConstant / mass);  // rad/s
    return QStringLiteral("%1 N/m, ω = %2 rad/s")
        .arg(QString::number(springConstant, 'e', 1), QString::number(omega, 'f', 2));
}

void ShowControlValues(TMainForm& form) {
    struct Bar {
        QScrollBar* bar;
        QString sentence;  // what the bar does, said after its value
    };
    const auto bars = std::make_shared<std::vector<Bar>>();
    for (QScrollBar* bar : {form.ResolutionScroll, form.PlaySpeedScroll, form.MassScroll, form.SpringScroll})
        bars->push_back({bar, bar->accessibleDescription()});

    auto update = [&form, bars] {
        const SimulationState& s = form.Session.State;
        const QString values[] = {ColumnStepText(s.ColumnStep), PlaySpeedText(s.PlaySpeed), MassText(s.Mass),
                                  SpringText(s.SpringConstant, s.Mass)};
        for (size_t i = 0; i < bars->size(); ++i) {
            const Bar& b = (*bars)[i];
            b.bar->setToolTip(values[i]);
            const QString description = values[i] + QStringLiteral(". ") + b.sentence;
            if (b.bar->accessibleDescription() != description)
                b.bar->setAccessibleDescription(description);
        }
    };
    // Connected after the bars' handlers, so the state already holds the new value.
    for (const Bar& b : *bars)
        QObject::connect(b.bar, &QScrollBar::valueChanged, &form, update);
    // The first show sets the defaults and the resolution with the bar's
    // signals blocked; the first resize follows it.
    QObject::connect(&form, &TMainForm::AreaResized, &form, update);
    update();
}
