/*
 * Creates value labels and a real-time button in the panel and keeps the labels in step with the
 * session's state. Bar movements and AreaResized both lead to Update, which reads the state rather
 * than the bars. The session is held by reference and must outlive this object.
 */
#include "ControlValues.h"

#include "ControlValueText.h"
#include "ControlWords.h"
#include "PlaySpeed.h"
#include "Session.h"
#include "WindowArrangement.h"
#include "WindowNews.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

QLabel* MakeValueLabel(QWidget* panel, const char* name, QScrollBar* bar) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // A bar named "Mass" would give its label the name "Mass value".
    label->setAccessibleName(bar->accessibleName() + QStringLiteral(" value"));
    return label;
}

}  // namespace

TControlValues::TControlValues(const TSession& session, TWindowNews& news, const TPanelParts& parts)
    : session_(session) {
    QWidget* panel = parts.Panel;
    QScrollBar* const speed = parts.Speed.Bar;
    ResolutionValue = MakeValueLabel(panel, "ResolutionValue", parts.Resolution.Bar);
    SpeedValue = MakeValueLabel(panel, "SpeedValue", speed);
    MassValue = MakeValueLabel(panel, "MassValue", parts.Mass.Bar);
    SpringValue = MakeValueLabel(panel, "SpringValue", parts.Spring.Bar);
    RealTimeButton = new QPushButton(QString::fromUtf8(RealTimeText), panel);
    RealTimeButton->setObjectName(QStringLiteral("RealTimeButton"));
    // Lets Enter press the focused button as Space does; outside a QDialog this is off by default.
    RealTimeButton->setAutoDefault(true);
    RealTimeButton->setAccessibleDescription(QString::fromUtf8(RealTimeDescription));
    // After the speed bar in the tab order, where it belongs.
    QWidget::setTabOrder(speed, RealTimeButton);
    QWidget::setTabOrder(RealTimeButton, parts.Mass.Bar);
    // Goes through the bar, so its handlers run as if the user had moved it. If the bar already
    // stands there, no signal follows.
    connect(RealTimeButton, &QPushButton::clicked, this, [speed] { speed->setValue(RealTimeSpeedPosition); });

    // Connected after the bars' own handlers, so the state holds the new value.
    for (QScrollBar* bar : {parts.Resolution.Bar, speed, parts.Mass.Bar, parts.Spring.Bar})
        connect(bar, &QScrollBar::valueChanged, this, &TControlValues::Update);
    // The first show sets the defaults with the bars' signals blocked.
    connect(&news, &TWindowNews::AreaResized, this, &TControlValues::Update);
    Update();
}

// The panel is the Qt parent of these widgets, so they would otherwise stay in it after this
// object. It must therefore be destroyed while the panel still exists.
TControlValues::~TControlValues() {
    for (QWidget* w : std::initializer_list<QWidget*>{ResolutionValue, SpeedValue, MassValue, SpringValue, RealTimeButton})
        delete w;
}

// All four texts are made anew whichever bar moved, because they overlap: the spring's text
// depends on the mass as well.
void TControlValues::Update() {
    const SimulationState& s = session_.State;
    const std::pair<QLabel*, QString> values[] = {
        {ResolutionValue, ColumnStepText(s.ColumnStep)},
        {SpeedValue, PlaySpeedText(s.PlaySpeed)},
        {MassValue, MassText(s.Mass)},
        {SpringValue, SpringText(s.SpringConstant, s.Mass)},
    };
    for (const auto& [label, text] : values)
        if (label->text() != text)
            label->setText(text);
}
