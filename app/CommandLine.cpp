#include "CommandLine.h"

#include "FileWriting.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// The largest side a batch picture may have, px: two bitmaps of 4096 × 4096
// take 128 MB.
constexpr int MaxAreaSide = 4096;

// Columns and rows may lie anywhere, outside the area too, as the mouse's may.
constexpr int AnyPixel = std::numeric_limits<int>::max();

// An option's value is read into the request; the result is the reason it is
// bad, or empty.
using ValueReader = QString (*)(const QString& value, TBatchRequest& request);

struct BatchOption {
    const char* Name;
    const char* ValueName;
    const char* Description;
    ValueReader Read;
};

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// A whole number in [low, high], or the reason it is not.
QString ReadInteger(const QString& text, int low, int high, int& result) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("%1 is not a whole number").arg(Quoted(text));
    if (value < low || value > high)
        return QStringLiteral("%1 is out of range %2–%3").arg(value).arg(low).arg(high);
    result = value;
    return {};
}

// Two whole numbers joined by `separator`.
QString ReadPair(const QString& text, QChar separator, const QString& form, int low, int high, int& first,
                 int& second) {
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return QStringLiteral("%1 is not of the form %2").arg(Quoted(text), form);
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const int value = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("%1 is not of the form %2 with whole numbers").arg(Quoted(text), form);
        if (value < low || value > high)
            return QStringLiteral("%1 is out of range %2–%3").arg(value).arg(low).arg(high);
        (i == 0 ? first : second) = value;
    }
    return {};
}

QString ReadPath(const QString& text, QString& path) {
    if (text.isEmpty())
        return QStringLiteral("the file name is empty");
    path = text;
    return {};
}

// One of a few named choices; the refusal lists them.
template <class Value>
QString ReadChoice(const QString& text, std::initializer_list<std::pair<const char*, Value>> choices, Value& value) {
    QStringList names;
    for (const auto& [name, choice] : choices) {
        if (text == QLatin1StringView(name)) {
            value = choice;
            return {};
        }
        names << QLatin1StringView(name);
    }
    return QStringLiteral("%1 is not one of %2").arg(Quoted(text), names.join(QStringLiteral(", ")));
}

const BatchOption BatchOptions[] = {
    {"mass-position", "M", "The mass scroll bar's position, 1–25 (M × 1e-34 kg).",
     [](const QString& v, TBatchRequest& r) { return ReadInteger(v, 1, 25, r.MassPosition); }},
    {"spring-position", "K", "The spring scroll bar's position, 1–50 (K × 4e-34 N/m).",
     [](const QString& v, TBatchRequest& r) { return ReadInteger(v, 1, 50, r.SpringPosition); }},
    {"release", "X,Y", "The drawing-area pixel where the packet is shaped and released.",
     [](const QString& v, TBatchRequest& r) {
         r.Source = TStateSource::Release;
         // Any column, and rows above the area, are taken as the window takes them.
         return ReadPair(v, u',', QStringLiteral("X,Y"), -AnyPixel, AnyPixel, r.ReleaseX, r.ReleaseY);
     }},
    {"kick", "V", "With --release: the packet's starting velocity in m/s.",
     [](const QString& v, TBatchRequest& r) {
         bool ok = false;
         const double velocity = v.trimmed().toDouble(&ok);
         if (!ok || !std::isfinite(velocity))
             return QStringLiteral("%1 is not a finite velocity in m/s").arg(Quoted(v));
         r.HasKick = true;
         r.KickVelocity = velocity;
         return QString();
     }},
    {"eigenstate", "N", "Plays the eigenstate N, 0–99, instead of a released packet.",
     [](const QString& v, TBatchRequest& r) {
         r.Source = TStateSource::Eigenstate;
         return ReadInteger(v, 0, StateCount - 1, r.LevelN);
     }},
    {"superpose", "N,M", "Plays the equal superposition of the eigenstates N and M, 0–99, N ≠ M.",
     [](const QString& v, TBatchRequest& r) {
         r.Source = TStateSource::Superposition;
         if (QString reason = ReadPair(v, u',', QStringLiteral("N,M"), 0, StateCount - 1, r.LevelN, r.LevelM);
             !reason.isEmpty())
             return reason;
         if (r.LevelN == r.LevelM)
             return QStringLiteral("%1 names level %2 twice (N and M must differ)").arg(Quoted(v)).arg(r.LevelN);
         return QString();
     }},
    {"coherent", "X", "Plays a coherent packet (the ground state's width) centred at drawing-area column X.",
     [](const QString& v, TBatchRequest& r) {
         r.Source = TStateSource::Coherent;
         return ReadInteger(v, -AnyPixel, AnyPixel, r.CoherentColumn);
     }},
    {"measure", "WHAT", "Measures energy or position at --time; the collapsed state is written at its t = 0 "
                        "and the outcome printed (n=… or x_m=…).",
     [](const QString& v, TBatchRequest& r) {
         return ReadChoice(v, {{"energy", TMeasurementKind::Energy}, {"position", TMeasurementKind::Position}},
                           r.Measurement);
     }},
    {"seed", "S", "With --measure: the measurement's seed, 0–18446744073709551615 (default: from the clock, "
                  "printed as seed=…).",
     [](const QString& v, TBatchRequest& r) {
         const QString digits = v.trimmed();
         bool ok = false;
         const qulonglong seed = digits.toULongLong(&ok);
         // A minus sign is refused even where a conversion would wrap it round.
         if (!ok || digits.startsWith(u'-'))
             return QStringLiteral("%1 is not a whole number 0–%2")
                 .arg(Quoted(v))
                 .arg(std::numeric_limits<uint64_t>::max());
         r.HasSeed = true;
         r.Seed = seed;
         return QString();
     }},
    {"size", "WxH", "The drawing area's width and height in pixels (default 408x348).",
     [](const QString& v, TBatchRequest& r) {
         int width = 0;
         int height = 0;
         if (QString reason = ReadPair(v, u'x', QStringLiteral("WxH"), 0, std::numeric_limits<int>::max(), width,
                                       height);
             !reason.isEmpty())
             return reason;
         if (width < 2 || height < 3)
             return QStringLiteral("%1x%2 is too small to draw (at least 2x3)").arg(width).arg(height);
         if (width > MaxAreaSide || height > MaxAreaSide)
             return QStringLiteral("%1x%2 is larger than %3x%3").arg(width).arg(height).arg(MaxAreaSide);
         r.AreaWidth = width;
         r.AreaHeight = height;
         r.HasSize = true;
         return QString();
     }},
    {"time", "T", "The instant drawn and exported, in seconds after the release (default 0).",
     [](const QString& v, TBatchRequest& r) {
         bool ok = false;
         const double t = v.trimmed().toDouble(&ok);
         if (!ok || !std::isfinite(t))
             return QStringLiteral("%1 is not a number of seconds").arg(Quoted(v));
         r.Time = t;
         r.HasTime = true;
         return QString();
     }},
    {"view", "VIEW", "What the picture shows: density (default), reim or phase.",
     [](const QString& v, TBatchRequest& r) {
         return ReadChoice(v,
                           {{"density", TDensityView::Density},
                            {"reim", TDensityView::RealImaginary},
                            {"phase", TDensityView::Phase}},
                           r.View);
     }},
    {"overlay", "LETTERS", "Marks drawn over the picture, a comma list of: T time readout, X mean position and "
                           "spread, C classical particle, B bright potential, H hide density, F fit height, "
                           "A axes, L energy ladder.",
     [](const QString& v, TBatchRequest& r) {
         const struct {
             QChar letter;
             bool TOverlayOptions::*option;
         } overlays[] = {{u'T', &TOverlayOptions::TimeReadout},     {u'X', &TOverlayOptions::ExpectedPosition},
                         {u'C', &TOverlayOptions::ClassicalParticle}, {u'B', &TOverlayOptions::BrightPotential},
                         {u'H', &TOverlayOptions::HideDensity},     {u'F', &TOverlayOptions::FitHeight},
                         {u'A', &TOverlayOptions::Axes},            {u'L', &TOverlayOptions::EnergyLadder}};
         TOverlayOptions chosen;
         for (const QString& item : v.split(u',')) {
             const QString letter = item.trimmed().toUpper();
             bool known = false;
             for (const auto& overlay : overlays)
                 if (letter.size() == 1 && letter[0] == overlay.letter) {
                     chosen.*overlay.option = true;
                     known = true;
                 }
             if (!known)
                 return QStringLiteral("%1 is not one of T, X, C, B, H, F, A, L").arg(Quoted(item));
         }
         r.Overlays = chosen;
         return QString();
     }},
    {"theme", "THEME", "How the pictures are coloured: normal (default, the window's) or handout (dark on white "
                       "with the axes and a title line, for paper).",
     [](const QString& v, TBatchRequest& r) {
         return ReadChoice(v, {{"normal", TFrameTheme::Normal}, {"handout", TFrameTheme::Handout}}, r.Theme);
     }},
    {"png", "FILE", "Writes the drawing area's picture to FILE as PNG.",
     [](const QString& v, TBatchRequest& r) { return ReadPath(v, r.PngPath); }},
    {"svg", "FILE", "Writes the drawing area's picture to FILE as SVG.",
     [](const QString& v, TBatchRequest& r) { return ReadPath(v, r.SvgPath); }},
    {"csv", "FILE", "Writes the state at that instant to FILE as CSV.",
     [](const QString& v, TBatchRequest& r) { return ReadPath(v, r.CsvPath); }},
};

QString ErrorLine(const QString& text) { return QStringLiteral("zerthane: ") + text; }

QString OptionError(const char* name, const QString& reason) {
    return ErrorLine(QStringLiteral("--%1: %2").arg(QLatin1StringView(name), reason));
}

// The options that each make the whole state; a run takes exactly one.
constexpr const char* StateSourceOptions[] = {"release", "eigenstate", "superpose", "coherent"};

// The second state source named, in the order given, or empty.
QString CheckOneStateSource(const QStringList& namesInOrder) {
    QString first;
    for (const QString& name : namesInOrder) {
        bool isSource = false;
        for (const char* source : StateSourceOptions)
            isSource = isSource || name == QLatin1StringView(source);
        if (!isSource || name == first)
            continue;
        if (first.isEmpty()) {
            first = name;
            continue;
        }
        return ErrorLine(QStringLiteral("--%1: the state is already made by --%2 (give one of --release, "
                                        "--eigenstate, --superpose, --coherent)")
                             .arg(name, first));
    }
    return {};
}

// Checks between options, once each has been read.
QString CheckRequest(const TBatchRequest& r) {
    if (r.HasKick && r.Source != TStateSource::Release)
        return OptionError("kick", QStringLiteral("needs --release X,Y, the packet it kicks"));
    if (r.HasSeed && r.Measurement == TMeasurementKind::None)
        return OptionError("seed", QStringLiteral("needs --measure energy or --measure position"));
    // The window may start without a state, with the prompt; a file needs one.
    if (r.Source == TStateSource::None && r.WritesFiles())
        return ErrorLine(QStringLiteral("batch mode needs a state: --release X,Y, --eigenstate N, --superpose N,M "
                                        "or --coherent X"));
    // Either spelling of one file would have the second file replace the first.
    const struct {
        const char* option;
        const QString& path;
    } files[] = {{"png", r.PngPath}, {"svg", r.SvgPath}, {"csv", r.CsvPath}};
    for (std::size_t later = 1; later < std::size(files); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (!files[earlier].path.isEmpty() && !files[later].path.isEmpty() &&
                NameOneFile(files[earlier].path, files[later].path))
                return OptionError(files[later].option, QStringLiteral("%1 is also the --%2 file (give each its own "
                                                                       "file)")
                                                            .arg(files[later].path,
                                                                 QLatin1StringView(files[earlier].option)));
    // The window is always drawn in its own colours.
    if (r.Theme == TFrameTheme::Handout && r.PngPath.isEmpty() && r.SvgPath.isEmpty())
        return OptionError("theme", QStringLiteral("handout colours a picture: give --png FILE or --svg FILE"));
    // The bottom two rows would give a packet of zero or negative height; the window ignores them.
    if (r.Source == TStateSource::Release && r.ReleaseY > r.AreaHeight - 3)
        return OptionError("release", QStringLiteral("row %1 is in the bottom two rows of a %2-pixel-high area "
                                                     "(rows up to %3 shape a packet)")
                                          .arg(r.ReleaseY)
                                          .arg(r.AreaHeight)
                                          .arg(r.AreaHeight - 3));
    return {};
}

}  // namespace

QString VersionText() {
    return QStringLiteral("Zerthane %1").arg(QStringLiteral(ZERTHANE_VERSION));
}

namespace {

bool NamesOptionWithoutWindow(const char* argument) {
    for (const char* name : {"--help", "-h", "--help-all", "--version", "-v"})
        if (std::strcmp(argument, name) == 0)
            return true;
    if (std::strncmp(argument, "--", 2) != 0)
        return false;
    // A file to write makes a batch run; the other batch options alone start the window.
    for (const char* option : {"png", "csv", "svg"}) {
        const std::size_t length = std::strlen(option);
        if (std::strncmp(argument + 2, option, length) == 0 &&
            (argument[2 + length] == '\0' || argument[2 + length] == '='))
            return true;
    }
    return false;
}

}  // namespace

bool NeedsNoDisplay(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && NamesOptionWithoutWindow(argv[i]))
            return true;
        // Qt's choice of platform is Qt's to take, with one dash or two.
        if (i > 0 && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)) {
            ++i;
            continue;
        }
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    // Without a display the window could not open anyway: a bad argument is
    // then reported as one, not as a missing display. Qt's other options
    // (such as -style) look bad here too.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return noDisplay && ParseCommandLine(arguments).Mode == TCommandMode::Error;
}

bool NoDisplayChosen(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Qt takes its options with one dash or two.
        const char* option = std::strncmp(argv[i], "--", 2) == 0 ? argv[i] + 1 : argv[i];
        if (std::strcmp(option, "-platform") == 0)
            return false;
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QString NoDisplayLine() {
    return ErrorLine(QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the window "
                                    "cannot open; make pictures and data without one, e.g. zerthane --release "
                                    "200,200 --png FILE (see zerthane --help), or run it in xvfb-run"));
}

TCommand ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates a one-dimensional quantum harmonic oscillator. Without options the window starts; "
        "with a state (--release, --eigenstate, --superpose or --coherent) and --png, --svg or --csv the picture and "
        "data are made without a window; with a state and no file the window starts with that state."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const BatchOption& option : BatchOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.Name), QString::fromUtf8(option.Description),
                                            QString::fromLatin1(option.ValueName)));

    TCommand command;
    if (!parser.parse(arguments)) {
        command.Mode = TCommandMode::Error;
        command.Text = ErrorLine(parser.errorText());
        return command;
    }
    if (parser.isSet(help)) {
        command.Mode = TCommandMode::Help;
        command.Text = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.Mode = TCommandMode::Version;
        command.Text = VersionText() + u'\n';
        return command;
    }
    if (!parser.positionalArguments().isEmpty()) {
        command.Mode = TCommandMode::Error;
        command.Text = ErrorLine(QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments()[0])));
        return command;
    }
    if (const QString error = CheckOneStateSource(parser.optionNames()); !error.isEmpty()) {
        command.Mode = TCommandMode::Error;
        command.Text = error;
        return command;
    }
    bool batch = false;
    for (const BatchOption& option : BatchOptions) {
        const QString name = QString::fromLatin1(option.Name);
        if (!parser.isSet(name))
            continue;
        batch = true;
        // A second value would otherwise silently replace the first.
        if (parser.values(name).size() > 1) {
            command.Mode = TCommandMode::Error;
            command.Text = OptionError(option.Name, QStringLiteral("given more than once (give it once)"));
            return command;
        }
        if (const QString reason = option.Read(parser.value(name), command.Batch); !reason.isEmpty()) {
            command.Mode = TCommandMode::Error;
            command.Text = OptionError(option.Name, reason);
            return command;
        }
    }
    if (!batch)
        return command;
    if (const QString error = CheckRequest(command.Batch); !error.isEmpty()) {
        command.Mode = TCommandMode::Error;
        command.Text = error;
        return command;
    }
    // Without a file to write, the window starts with the state asked for.
    command.Mode = command.Batch.WritesFiles() ? TCommandMode::Batch : TCommandMode::Window;
    return command;
}
