#pragma once

// The program's options. Without batch options the window starts; with them
// and a file to write the image and data are made without a window
// (BatchMode.h); with them and no file the window starts with the state asked
// for (WindowStart.h). Every batch
// option is declared, described and read in one table in CommandLine.cpp.

#include "PhysicalConstants.h"
#include "ViewOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Where a batch run's state comes from: one of these, as the window makes it.
enum class TStateSource { None, Release, Eigenstate, Superposition, Coherent };

// What is measured at the instant asked for, as the window's Measure entries do.
enum class TMeasurementKind { None, Energy, Position };

// What a batch run makes, in the window's own terms.
struct TBatchRequest {
    int MassPosition = 1;     // the mass scroll bar's position, 1..25
    int SpringPosition = 1;   // the spring scroll bar's position, 1..50
    TStateSource Source = TStateSource::None;
    int ReleaseX = 0;         // px: drawing-area column where the button is pressed and released
    int ReleaseY = 0;         // px: drawing-area row
    bool HasKick = false;
    double KickVelocity = 0.0;  // m/s: the released packet's starting velocity
    int LevelN = 0;           // the eigenstate, or the first level of a superposition
    int LevelM = 0;           // the second level of a superposition
    int CoherentColumn = 0;   // px: drawing-area column of the coherent packet's centre
    TMeasurementKind Measurement = TMeasurementKind::None;
    bool HasSeed = false;
    uint64_t Seed = 0;        // the measurement generator's seed
    int AreaWidth = 408;      // px: the drawing area's width
    int AreaHeight = 348;     // px
    bool HasSize = false;     // --size was given: a window opens at it, whatever layout was remembered
    double Time = 0.0;        // s: the instant drawn and exported
    bool HasTime = false;     // --time was given, even as 0: a window holds that instant
    TDensityView View = TDensityView::Density;
    TOverlayOptions Overlays;  // the marks drawn over the picture
    TFrameTheme Theme = TFrameTheme::Normal;  // how the picture files are coloured
    QString PngPath;          // empty: no image
    QString CsvPath;          // empty: no data
    QString SvgPath;          // empty: no vector image

    bool WritesFiles() const { return !PngPath.isEmpty() || !CsvPath.isEmpty() || !SvgPath.isEmpty(); }
};

enum class TCommandMode { Window, Help, Version, Batch, Error };

struct TCommand {
    TCommandMode Mode = TCommandMode::Window;
    TBatchRequest Batch;  // for Window, the state to start with (Source None: the prompt)
    QString Text;  // the help or version text for stdout, or the error line for stderr
};

// Reads the arguments (the program's name first). A bad argument gives Error
// with one line naming it.
TCommand ParseCommandLine(const QStringList& arguments);

// True when the arguments need no display: one names --png, --csv, --svg,
// --help or --version, or there is no display and the arguments are bad. Checked
// before the application exists, so the offscreen platform can be chosen.
bool NeedsNoDisplay(int argc, const char* const* argv);

// True when the window has nowhere to open: neither DISPLAY nor
// WAYLAND_DISPLAY is set and no platform is chosen (QT_QPA_PLATFORM or
// -platform).
bool NoDisplayChosen(int argc, const char* const* argv);

// The line that says so and how to run without a window.
QString NoDisplayLine();

QString VersionText();  // "Zerthane 1.0.0"
