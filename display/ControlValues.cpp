#include "ControlValues.h"

#include "ControlValueText.h"
#include "ControlWords.h"
#include "Main.h"
#include "PlaySpeed.h"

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
    label->setAccessibleName(bar->accessibleName() + QStringLiteral(" value"));
    return label;
}

}  // namespace

TControlValues::TControlValues(TMainForm& form) : form_(form) {
    QWidget* panel = form.Panel1;
    ResolutionValue = MakeValueLabel(panel, "ResolutionValue", form.ResolutionScroll);
    SpeedValue = MakeValueLabel(panel, "SpeedValue", form.PlaySpeedScroll);
    MassValue = MakeValueLabel(panel, "MassValue", form.MassScroll);
    SpringValue = MakeValueLabel(panel, "SpringValue", form.SpringScroll);
    RealTimeButton = new QPushButton(QString::fromUtf8(RealTimeText), panel);
    RealTimeButton->setObjectName(QStringLiteral("RealTimeButton"));
    RealTimeButton->setAutoDefault(true);
    RealTimeButton->setAccessibleDescription(QString::fromUtf8(RealTimeDescription));
    // After the speed bar in the tab order, where it belongs.
    QWidget::setTabOrder(form.PlaySpeedScroll, RealTimeButton);
    QWidget::setTabOrder(RealTimeButton, form.MassScroll);
    connect(RealTimeButton, &QPushButton::clicked, this,
            [&form] { form.PlaySpeedScroll->setValue(RealTimeSpeedPosition); });

    // Connected after the bars' own handlers, so the state holds the new value.
    for (QScrollBar* bar : {form.ResolutionScroll, form.PlaySpeedScroll, form.MassScroll, form.SpringScroll})
        connect(bar, &QScrollBar::valueChanged, this, &TControlValues::Update);
    // The first show sets the defaults with the bars' signals blocked.
    connect(&form, &TMainForm::AreaResized, this, &TControlValues::Update);
    Update();
}

TControlValues::~TControlValues() {
    for (QWidget* w : std::initializer_list<QWidget*>{ResolutionValue, SpeedValue, MassValue, SpringValue, RealTimeButton})
        delete w;
}

void TControlValues::Update() {
    const SimulationState& s = form_.Session.State;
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
