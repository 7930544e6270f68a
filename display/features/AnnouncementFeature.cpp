#include "AnnouncementFeature.h"

#include "Announcement.h"
#include "KeyboardCursor.h"
#include "Main.h"
#include "StateDescription.h"

TAnnouncementFeature::TAnnouncementFeature(TMainForm& form) : form_(form) { form_.Session.AddListener(*this); }

TAnnouncementFeature::~TAnnouncementFeature() { form_.Session.RemoveListener(*this); }

namespace {

QString Place(const TInitialState& initial) {
    return QString::fromStdString(PacketPlaceText(initial.Center, initial.Amplitude));
}

}  // namespace

void TAnnouncementFeature::PacketReleased() {
    const TInitialState& initial = form_.Session.Initial;
    QString news;
    switch (initial.Kind) {
    case TInitialKind::DrawnGaussian:
        news = QStringLiteral("Released at ") + Place(initial);
        break;
    case TInitialKind::Coherent:
        news = QStringLiteral("Coherent packet released at ") + Place(initial);
        break;
    case TInitialKind::Kicked:
        news = QStringLiteral("Kicked packet released at %1, v₀ = %2 m/s")
                   .arg(Place(initial), QString::number(initial.Velocity, 'f', 2));
        break;
    case TInitialKind::MeasuredEnergy:
    case TInitialKind::MeasuredPosition:
        return;  // the measurement's outcome is told next
    case TInitialKind::Eigenstate:
    case TInitialKind::Superposition:
    case TInitialKind::Levels:
    case TInitialKind::Quenched:
        news = QStringLiteral("Playing: ") + DescribeInitialState(form_.Session);
        break;
    }
    Announce(form_, news);
}

void TAnnouncementFeature::MeasurementChanged() {
    const std::string& line = form_.Session.MeasurementLine();
    if (line.empty())
        return;
    // An outcome begins with what was found; a refusal says why in words of its own.
    const QString text = QString::fromStdString(line);
    const bool outcome = text.startsWith(QStringLiteral("E = ")) || text.startsWith(QStringLiteral("x = "));
    Announce(form_, outcome ? QStringLiteral("Measured ") + text : text);
}

void TAnnouncementFeature::TimeChanged() {
    Announce(form_,
               QStringLiteral("t = %1 s").arg(QString::number(form_.Session.State.SimTime.load(), 'f', 3)));
}
