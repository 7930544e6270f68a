#pragma once

// What a command line or a link can ask for, in one table: each option's
// name, value, help and reader, the checks between options and every error
// text, a parser of name=value pairs and a formatter back. argv and a URL
// fragment are two spellings of the same pairs ("--release 200,150" and
// "release=200,150"), so the desktop and the page accept the same requests
// and refuse them in the same words.
//
// A state may be asked for in pixels of a drawing area (release=X,Y with
// size=WxH, coherent=X), as a user makes it, or in physical terms
// (gaussian=X0,DX in metres, coherent-at=X0 in metres, levels by number),
// which mean the same state on every screen.

#include "InitialStates.h"
#include "MeasurementChain.h"
#include "PhysicalConstants.h"
#include "ViewOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TSession;

// Where a request's state comes from: one of these, as the window makes it.
enum class TStateSource { None, Release, Gaussian, Eigenstate, Superposition, Levels, Coherent, CoherentAt };

// How option names are written in texts: "--release X,Y" or "release=X,Y".
enum class TRequestSpelling { CommandLine, Link };

struct TRequest {
    int MassPosition = 1;     // the mass scroll bar's position, 1..25
    int SpringPosition = 1;   // the spring scroll bar's position, 1..50
    int States = DefaultStateCount;  // eigenstates in the basis: 100, 200 or 400
    TStateSource Source = TStateSource::None;
    int ReleaseX = 0;         // px: drawing-area column where the button is pressed and released
    int ReleaseY = 0;         // px: drawing-area row
    double GaussianCenter = 0.0;  // m: a drawn Gaussian's centre x0
    double GaussianSpread = 0.0;  // m: its Δx = 1/(2√α)
    bool HasKick = false;
    double KickVelocity = 0.0;  // m/s: the packet's starting velocity
    int LevelN = 0;           // the eigenstate, or the first level of a superposition
    int LevelM = 0;           // the second level of a superposition
    std::vector<LevelWeight> Levels;  // chosen levels with relative amplitudes and phases
    int CoherentColumn = 0;   // px: drawing-area column of the coherent packet's centre
    double CoherentCenter = 0.0;  // m: the coherent packet's centre
    bool HasQuench = false;   // the spring changes suddenly, the state kept
    int QuenchSpringPosition = 1;  // the spring bar's position it becomes
    double QuenchTime = 0.0;  // s after the start; Time then counts from the quench
    // The measurements made one after another, each of the state the one
    // before left (measure=WHAT:SEED@T,…; measure=WHAT with seed=S and
    // time=T is the one measurement at T). Time then counts from the last.
    std::vector<TMeasurementStep> Measurements;
    int AreaWidth = 408;      // px: the drawing area's width
    int AreaHeight = 348;     // px
    bool HasSize = false;     // size was given
    double Time = 0.0;        // s after the release, or the last measurement: the instant drawn and exported
    bool HasTime = false;     // time was given, even as 0: a window holds that instant
    TDensityView View = TDensityView::Density;
    TOverlayOptions Overlays;  // the marks drawn over the picture
    TFrameTheme Theme = TFrameTheme::Normal;  // how the picture files are coloured
    std::string PngPath;      // command line only; empty: no image
    std::string CsvPath;      // command line only; empty: no data
    std::string SvgPath;      // command line only; empty: no vector image
    std::string WignerPath;   // command line only; empty: no Wigner function
    bool Stopped = false;     // link only: the page opens stopped
    bool HasReplayAt = false;  // link only: the measured state played again at other bars
    int ReplayMassPosition = 1;
    int ReplaySpringPosition = 1;

    bool operator==(const TRequest&) const = default;
    bool WritesFiles() const {
        return !PngPath.empty() || !CsvPath.empty() || !SvgPath.empty() || !WignerPath.empty();
    }
};

// Which spelling takes an option: files are the command line's, Stopped and
// replay-at a link's.
enum class TOptionScope { Both, CommandLine, Link };

struct TRequestOption {
    const char* Name;
    const char* ValueName;  // empty for an option without a value
    const char* Help;
    TOptionScope Scope;
};
// Every option, in the order the help lists them.
const std::vector<TRequestOption>& RequestOptions();
bool TakesOption(const TRequestOption& option, TRequestSpelling spelling);

struct TRequestPair {
    std::string Name;                  // without dashes
    std::optional<std::string> Value;  // none: written without a value
};

struct TParsedRequest {
    TRequest Request;
    std::string Error;  // one line naming the option, spelled as asked ("--time: …" or "time: …"); empty if good
};
// Reads the pairs in order. Every value is checked against its option, an
// option given twice is refused, and then the options are checked together.
TParsedRequest ParseRequest(const std::vector<TRequestPair>& pairs, TRequestSpelling spelling);

// The pairs that ask for `request` again, every state in the terms it was
// given in; the defaults are left out.
std::vector<TRequestPair> FormatRequest(const TRequest& request, TRequestSpelling spelling);

// "release=200,150&time=0.5&stopped", without the '#'.
std::string LinkFragment(const std::vector<TRequestPair>& pairs);

// A link's fragment (with or without its '#') as pairs, names and values
// percent-decoded; `error` says which part is not a valid part of a link.
std::vector<TRequestPair> FragmentPairs(const std::string& fragment, std::string& error);

// "0:1,1:1@90" read into levels 0 .. states − 1, each named once, with finite
// amplitudes of at least 0 (one above 0) and finite phases; the reason it is
// not, or empty.
std::string ReadLevels(const std::string& text, std::vector<LevelWeight>& levels, int states = DefaultStateCount);

// Levels a lesson starts from, ready to play or to edit: two levels in step
// and a quarter turn apart, three levels, a cat state and a coherent packet.
struct TLevelPreset {
    std::string Name;    // as a menu writes it
    std::string Levels;  // as ReadLevels reads it
};
std::vector<TLevelPreset> LevelPresets(int states = DefaultStateCount);

// The levels of a coherent packet of complex amplitude α (in the
// oscillator's units; ⟨x⟩ = √2 ℓ Re α), and of the cat state of +α and −α,
// each up to the level past which the weights are below 1e-16.
std::string CoherentLevelsText(double alphaRe, double alphaIm, int states = DefaultStateCount);
std::string CatLevelsText(double alpha, int states = DefaultStateCount);

// The quench that made the playing state, as a request asks for it again:
// the spring bar's position before and after it and the instant of the state
// before (QuenchTime); none for a state no quench made, or one made by a
// change of mass or to a spring off the bar (a request quenches the spring
// to a bar position only).
struct TRequestQuench {
    int SpringPositionBefore = 1;
    int SpringPosition = 1;
    double Time = 0.0;  // s
};
std::optional<TRequestQuench> RequestQuenchOf(const TSession& session);

struct TPlayedRequest {
    std::string Failure;  // one line naming the option at fault, spelled as asked; empty when all went
    // The measurements' outcomes, a line each: "n=3" or "x_m=0.25…"; empty without one.
    std::string Outcome;
    // The measurements as made, every seed given: the chain that makes the state again.
    std::vector<TMeasurementStep> Measured;
    double MadeShare = 1.0;  // Σ|c_n|² of the state as made, before a measurement replaced it
};
// Plays the request on the session: the oscillator at its bars, the state
// made as the window makes it, the instant gone to, the measurement made
// (and, from a link, the measured state played again at other bars). The
// view and overlays are set too. A failure leaves the session working.
TPlayedRequest PlayRequest(TSession& session, const TRequest& request, TRequestSpelling spelling);
