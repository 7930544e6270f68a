#include "ControlValueText.h"

#include "ControlWords.h"
#include "Main.h"

#include <QScrollBar>

#include <cmath>
#include <memory>
#include <vector>

QString ColumnStepText(int columnStep) { return QString::fromStdString(ColumnStepWords(columnStep)); }

QString PlaySpeedText(double playSpeed) { return QString::fromStdString(PlaySpeedWords(playSpeed)); }

QString MassText(double mass) { return QString::fromStdString(MassValueText(mass)); }

QString SpringText(double springConstant, double mass) {
    return QString::fromStdString(SpringValueText(springConstant, mass));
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
        // Heard in the engine's words, which the page says too; seen with symbols.
        const QString spoken[] = {values[0], values[1], QString::fromStdString(MassWords(s.Mass)),
                                  QString::fromStdString(SpringWords(s.SpringConstant, s.Mass))};
        for (size_t i = 0; i < bars->size(); ++i) {
            const Bar& b = (*bars)[i];
            b.bar->setToolTip(values[i]);
            const QString description = spoken[i] + QStringLiteral(". ") + b.sentence;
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
