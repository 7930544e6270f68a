#pragma once

// The program's options. Without batch options the window starts; with them
// and a file to write the image and data are made without a window
// (BatchMode.h); with them and no file the window starts with the state asked
// for (WindowStart.h). The options, their help, their checks and their words
// are the request's (Request.h), which a link spells too.

#include "Request.h"

#include <QString>
#include <QStringList>

enum class TCommandMode { Window, Help, Version, Batch, Error };

struct TCommand {
    TCommandMode Mode = TCommandMode::Window;
    TRequest Batch;  // for Window, the state to start with (Source None: the prompt)
    QString Text;  // the help or version text for stdout, or the error line for stderr
};

// Reads the arguments (the program's name first). A bad argument gives Error
// with one line naming it.
TCommand ParseCommandLine(const QStringList& arguments);

// True when the arguments need no display: one names --png, --csv, --svg, --wigner,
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
