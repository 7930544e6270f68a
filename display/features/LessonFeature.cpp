#include "LessonFeature.h"

#include "AnalysisFeature.h"
#include "FaultReport.h"
#include "FeatureHost.h"
#include "FeatureMenu.h"
#include "LessonLayout.h"
#include "TextSizes.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace {

QSettings Settings() { return QSettings(QStringLiteral("Zerthane"), QStringLiteral("Zerthane")); }


}  // namespace

TLessonFeature::TLessonFeature(TFeatureHost& host, TArrangeableWindow& window, std::function<qint64()> clock)
    : host_(host), window_(window), clock_(std::move(clock)) {
    textPercent_ = SteppedTextPercent(Settings().value(TextPercentKey(), 100).toInt(), 0);
    // The remembered layout is taken at the first show, when the window's
    // controls are all made and its screen is known.
    host.Window().installEventFilter(this);
}

TLessonFeature::~TLessonFeature() { layout_.reset(); }

QString TLessonFeature::OnKey() { return QStringLiteral("Lesson/on"); }
QString TLessonFeature::TextPercentKey() { return QStringLiteral("Lesson/textPercent"); }
QString TLessonFeature::SidesKey() { return QStringLiteral("Lesson/sides"); }
QString TLessonFeature::ColumnKey() { return QStringLiteral("Lesson/column"); }
QString TLessonFeature::FrameKey() { return QStringLiteral("Lesson/frame"); }
QString TLessonFeature::MaximisedKey() { return QStringLiteral("Lesson/maximised"); }

namespace {

// Whole numbers apart by commas, each within [least, most]; none otherwise.
std::optional<QList<int>> NumbersIn(const QVariant& kept, qsizetype count, int least, int most) {
    // A value written by hand without quotes reads as a list of its parts.
    QStringList parts;
    if (kept.typeId() == QMetaType::QStringList)
        parts = kept.toStringList();
    else if (kept.typeId() == QMetaType::QString || kept.typeId() == QMetaType::QByteArray)
        parts = kept.toString().split(u',');
    else
        return std::nullopt;
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < least || n > most)
            return std::nullopt;
        numbers << n;
    }
    return numbers;
}

QString NumbersText(const QList<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(u',');
}

constexpr int MostPaneSize = 100000;  // px: no screen is wider
constexpr int MostFrameSide = 200;    // px: a title bar or a border, never more

}  // namespace

std::optional<QList<int>> TLessonFeature::SplitterSizes(const QVariant& kept) {
    return NumbersIn(kept, 2, 1, MostPaneSize);
}

std::optional<QMargins> TLessonFeature::FrameMargins(const QVariant& kept) {
    const std::optional<QList<int>> sides = NumbersIn(kept, 4, 0, MostFrameSide);
    if (!sides)
        return std::nullopt;
    return QMargins((*sides)[0], (*sides)[1], (*sides)[2], (*sides)[3]);
}

void TLessonFeature::KeepSplitters() {
    // Where the teacher left the splitters, as far as this screen and the
    // panes' least sizes allow; each move is kept for the next time. Only
    // the two sizes are kept: the splitter's own saved state carries its
    // handle and orientation too, which a damaged value would set wrong (or
    // its restoring never finish).
    const QSettings settings = Settings();
    for (const auto& [splitter, key] : {std::pair{layout_->SidesSplitter(), SidesKey()},
                                        std::pair{layout_->ColumnSplitter(), ColumnKey()}}) {
        if (const std::optional<QList<int>> sizes = SplitterSizes(settings.value(key)))
            splitter->setSizes(*sizes);
        connect(splitter, &QSplitter::splitterMoved, this,
                [splitter, key] { Settings().setValue(key, NumbersText(splitter->sizes())); });
    }
}

void TLessonFeature::AddEntries(QMenu& menu) {
    // Letters chosen here that no other entry of the menu wants.
    toggle_ = host_.AddEntry(menu, TCommandId::LessonLayout, [this] { SetOn(!IsOn()); });
    toggle_->setCheckable(true);
    // Its tick follows the layout, also when a drag in progress held the entry back.
    connect(toggle_, &QAction::triggered, this, [this] { toggle_->setChecked(IsOn()); });
    textMenu_ = AddSubmenu(menu, TCommandId::LargerText);
    larger_ = host_.AddEntry(*textMenu_, TCommandId::LargerText, [this] { StepTextScale(1); });
    // Ctrl+= is the same key as Ctrl++ without Shift on many keyboards.
    larger_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    smaller_ = host_.AddEntry(*textMenu_, TCommandId::SmallerText, [this] { StepTextScale(-1); });
    normal_ = host_.AddEntry(*textMenu_, TCommandId::NormalText, [this] { ResetTextScale(); });
    ShowTextEntries(false);  // until the lesson layout is on: they size its text
}

void TLessonFeature::ShowTextEntries(bool shown) {
    // Out of the menu and off the keys while there is no lesson text to size.
    if (textMenu_)
        textMenu_->menuAction()->setVisible(shown);
    for (QAction* a : {larger_.data(), smaller_.data(), normal_.data()}) {
        if (!a)
            continue;
        if (shown)
            host_.Window().addAction(a);
        else
            host_.Window().removeAction(a);
    }
}

bool TLessonFeature::eventFilter(QObject* watched, QEvent* event) {
    QWidget& window = host_.Window();
    if (watched == &window && event->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        if (Settings().value(OnKey(), false).toBool()) {
            const bool maximised = Settings().value(MaximisedKey(), false).toBool();
            SetOn(true);
            // As the teacher left it: maximised comes back maximised.
            if (maximised)
                window.setWindowState(window.windowState() | Qt::WindowMaximized);
        }
    }
    if (watched == &window && event->type() == QEvent::WindowStateChange && IsOn())
        Settings().setValue(MaximisedKey(), window.isMaximized());
    return QObject::eventFilter(watched, event);
}

void TLessonFeature::SetOn(bool on) {
    // Kept before the window changes on screen: a program ended at any moment
    // after that still comes back as it was left.
    Settings().setValue(OnKey(), on);
    if (on != IsOn()) {
        if (on) {
            // Its panes are in the window now: a second copy would only cost.
            TAnalysisFeature& analysis = host_.Feature<TAnalysisFeature>();
            analysis.CloseWindow();
            layout_ = std::make_unique<TLessonLayout>(host_, window_, clock_);
            analysis.ShowWithin(layout_->Analysis());
            ShowLessonMarks(true);
            layout_->SetTextScale(textPercent_ / 100.0);
            QWidget& window = host_.Window();
            const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
            if (screen) {
                // At a start the window is not framed yet: the frame it had last time stands in.
                const QMargins kept = FrameMargins(Settings().value(FrameKey())).value_or(QMargins());
                layout_->FitTo(screen->availableGeometry(), kept);
                const QMargins frame = TLessonLayout::FrameOf(window, {});
                if (!frame.isNull())
                    Settings().setValue(FrameKey(), NumbersText({frame.left(), frame.top(), frame.right(), frame.bottom()}));
            }
            Settings().setValue(MaximisedKey(), window.isMaximized());
            KeepSplitters();
        } else {
            host_.Feature<TAnalysisFeature>().ShowWithin(nullptr);
            layout_.reset();
            ShowLessonMarks(false);
        }
        // The picture is what the keys act on, in either arrangement.
        host_.DrawingArea().setFocus(Qt::OtherFocusReason);
    }
    if (toggle_)
        toggle_->setChecked(on);
    ShowTextEntries(on);
    Remember();
}

void TLessonFeature::ShowLessonMarks(bool lesson) {
    // A lesson reads positions and energies off the picture: the axes and the
    // energy ladder show in its layout, and go back to as they were after it.
    // The dotted potential is too faint for a projector: it is drawn bright there.
    TOverlayOptions overlays = host_.Session.Overlays();
    if (lesson) {
        marksBefore_ = {overlays.Axes, overlays.EnergyLadder, overlays.BrightPotential};
        overlays.Axes = overlays.EnergyLadder = overlays.BrightPotential = true;
    } else {
        overlays.Axes = marksBefore_.Axes;
        overlays.EnergyLadder = marksBefore_.EnergyLadder;
        overlays.BrightPotential = marksBefore_.BrightPotential;
    }
    RunHandler(&host_.Window(), [this, &overlays] { host_.Session.SetOverlays(overlays); });
}

void TLessonFeature::StepTextScale(int steps) {
    textPercent_ = SteppedTextPercent(textPercent_, steps);
    if (layout_)
        layout_->SetTextScale(textPercent_ / 100.0);
    Remember();
}

void TLessonFeature::ResetTextScale() {
    textPercent_ = 100;
    if (layout_)
        layout_->SetTextScale(1.0);
    Remember();
}

void TLessonFeature::Remember() const {
    QSettings settings = Settings();
    settings.setValue(OnKey(), IsOn());
    settings.setValue(TextPercentKey(), textPercent_);
}
