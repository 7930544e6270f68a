#include "ControlValueText.h"

#include "ControlWords.h"
#include "Session.h"
#include "WindowArrangement.h"
#include "WindowNews.h"

#include <QFrame>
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

namespace {

// What the bar does, as its description said before its value was put in
// front: kept on the bar, so showing the values again does not take the
// value for part of the sentence.
constexpr const char* SentenceProperty = "zerthaneBarSentence";

}  // namespace

void ShowControlValues(const TSession& session, TWindowNews& news, const TPanelParts& panel) {
    struct Bar {
        QScrollBar* bar;
        QString sentence;  // what the bar does, said after its value
    };
    const bool shownBefore = panel.Resolution.Bar->property(SentenceProperty).isValid();
    const auto bars = std::make_shared<std::vector<Bar>>();
    for (QScrollBar* bar : {panel.Resolution.Bar, panel.Speed.Bar, panel.Mass.Bar, panel.Spring.Bar}) {
        if (!shownBefore)
            bar->setProperty(SentenceProperty, bar->accessibleDescription());
        bars->push_back({bar, bar->property(SentenceProperty).toString()});
    }

    auto update = [&session, bars] {
        const SimulationState& s = session.State;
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
    // Once the bars follow their values, showing them again (a bar moved
    // without its handler) only says the values anew.
    if (shownBefore) {
        update();
        return;
    }
    // Connected after the bars' handlers, so the state already holds the new value.
    for (const Bar& b : *bars)
        QObject::connect(b.bar, &QScrollBar::valueChanged, panel.Panel, update);
    // The first show sets the defaults and the resolution with the bar's
    // signals blocked; the first resize follows it.
    QObject::connect(&news, &TWindowNews::AreaResized, panel.Panel, update);
    update();
}
