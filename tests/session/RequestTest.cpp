// The request a command line or a link makes: written and read back to the
// same request, refused in one set of words in both spellings, and played on
// a session so that a state in physical terms is the same on every screen.

#include "Request.h"

#include "Observables.h"
#include "OscillatorScales.h"
#include "Readouts.h"
#include "DataExport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts from a default request, so each test names only the fields that differ from the defaults
// and a new field with a default needs no edit here.
TRequest Made(const std::function<void(TRequest&)>& change) {
    TRequest request;
    change(request);
    return request;
}

// A null value becomes nullopt, an option with no value at all, which the parser tells apart from
// a given one. Order and duplicates are kept, because the "given more than once" and "already made
// by" refusals depend on them.
std::vector<TRequestPair> Pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<TRequestPair> pairs;
    for (const auto& [name, value] : list)
        pairs.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    return pairs;
}

}  // namespace

// Every kind of state, view, overlay, instant and measurement survives being
// written and read back, in both spellings.
TEST(Request, WrittenAndReadBackIsTheSameRequest) {
    // Each entry must equal its parsed copy as a whole, so an entry is useful for the fields it
    // moves off their defaults. The first one moves none: an empty request has to survive too.
    const TRequest requests[] = {
        Made([](TRequest&) {}),
        Made([](TRequest& r) {
            // The column is negative on purpose: a release may lie left of the area. Row 120 is
            // well within the 477 rows that a 480-pixel-high area allows, so the size given here
            // does not cause a refusal.
            r.MassPosition = 3, r.SpringPosition = 20, r.Source = TStateSource::Release, r.ReleaseX = -40;
            r.ReleaseY = 120, r.HasSize = true, r.AreaWidth = 640, r.AreaHeight = 480;
        }),
        Made([](TRequest& r) {
            // Neither -0.1 nor 0.3 has an exact binary form, and the comparison allows no
            // tolerance, so the text must carry enough digits to give back the very same double.
            r.Source = TStateSource::Gaussian, r.GaussianCenter = -0.1, r.GaussianSpread = 0.3;
            r.HasKick = true, r.KickVelocity = -3.25, r.HasTime = true, r.Time = 0.7;
        }),
        Made([](TRequest& r) { r.Source = TStateSource::Eigenstate, r.LevelN = 99, r.View = TDensityView::Phase; }),
        Made([](TRequest& r) {
            r.Source = TStateSource::Eigenstate, r.HasQuench = true, r.QuenchSpringPosition = 16, r.QuenchTime = 0.25;
        }),
        Made([](TRequest& r) {
            r.Source = TStateSource::Superposition, r.LevelN = 4, r.LevelM = 9;
            r.Overlays.TimeReadout = r.Overlays.Axes = r.Overlays.EnergyLadder = true;
        }),
        Made([](TRequest& r) { r.Source = TStateSource::Coherent, r.CoherentColumn = 300; }),
        Made([](TRequest& r) {
            // The amplitude 1e-3 and the phase -12.5 make the level list carry a very small
            // number, a sign and a fraction next to its own separators.
            r.Source = TStateSource::Levels, r.Levels = {{0, 1.0, 0.0}, {1, 0.5, 90.0}, {7, 1e-3, -12.5}};
        }),
        Made([](TRequest& r) {
            // A third never ends in decimal, so this passes only if the number is written with
            // enough digits to round back to the same double.
            r.Source = TStateSource::CoherentAt, r.CoherentCenter = 1.0 / 3.0, r.View = TDensityView::RealImaginary;
        }),
        // One measurement, at time= with seed=, and a chain of them with the instant after the last.
        Made([](TRequest& r) {
            // The seed is 2^64 − 1, the largest that fits; a detour through double would round it
            // to another number. The instant 1.5 belongs to the measurement, while Time itself
            // keeps its default.
            r.Source = TStateSource::Eigenstate, r.LevelN = 2, r.HasTime = true;
            r.Measurements = {{TMeasurementKind::Position, true, 18446744073709551615u, 1.5}};
        }),
        Made([](TRequest& r) {
            // The second measurement has no seed. That must come back as HasSeed false, not as a
            // given seed of 0, because a missing seed means one is drawn when the request plays.
            r.Source = TStateSource::Superposition, r.LevelN = 0, r.LevelM = 3, r.HasTime = true, r.Time = 0.1;
            r.Measurements = {{TMeasurementKind::Position, true, 42, 0.5}, {TMeasurementKind::Energy, false, 0, 0.25}};
            r.View = TDensityView::RealImaginary, r.Overlays.Axes = r.Overlays.FitHeight = true;
        }),
        Made([](TRequest& r) {
            // Two measurements at the same instant and of the same kind: the chain must keep both
            // entries, in order, each with its own seed.
            r.Source = TStateSource::Eigenstate, r.LevelN = 4, r.HasTime = true;
            r.Measurements = {{TMeasurementKind::Energy, true, 1, 0.0}, {TMeasurementKind::Energy, true, 2, 0.0}};
        }),
        // Every mark a letter names.
        Made([](TRequest& r) {
            r.Source = TStateSource::Eigenstate, r.LevelN = 1;
            // The table holds pointers to the option members, so the loop sets each flag through
            // its own entry, and a mark added to the table is tested here without an edit.
            for (const TOverlayMark& mark : OverlayMarks)
                r.Overlays.*mark.Option = true;
        }),
        Made([](TRequest& r) { r.States = 400, r.Source = TStateSource::Superposition, r.LevelN = 3, r.LevelM = 250; }),
    };
    // Each request goes through both spellings, so whatever is in the list above must be an option
    // that the command line and a link both accept.
    for (TRequestSpelling spelling : {TRequestSpelling::CommandLine, TRequestSpelling::Link})
        for (const TRequest& request : requests) {
            const std::vector<TRequestPair> pairs = FormatRequest(request, spelling);
            const TParsedRequest parsed = ParseRequest(pairs, spelling);
            // The error is checked apart from the equality, so a refusal shows its words instead
            // of a bare mismatch. The fragment in the message tells which request failed.
            EXPECT_EQ(parsed.Error, "") << LinkFragment(pairs);
            EXPECT_TRUE(parsed.Request == request) << LinkFragment(pairs);
        }
    // What only one spelling carries.
    const TRequest files = Made([](TRequest& r) {
        // The space and the ampersand in the path must come through untouched. The pairs go
        // straight from the writer to the parser, so no separator or escaping is involved at this
        // point.
        r.Source = TStateSource::Eigenstate, r.Theme = TFrameTheme::Handout, r.PngPath = "a b&c.png";
        r.CsvPath = "d.csv";
    });
    EXPECT_TRUE(ParseRequest(FormatRequest(files, TRequestSpelling::CommandLine), TRequestSpelling::CommandLine)
                    .Request == files);
    const TRequest link = Made([](TRequest& r) {
        // Energy is measured with neither a seed nor an instant, so the text below has measure=
        // but no seed= and no time=.
        r.Source = TStateSource::Eigenstate, r.LevelN = 2, r.Measurements = {{TMeasurementKind::Energy}};
        r.HasReplayAt = true;
        r.ReplayMassPosition = 4, r.ReplaySpringPosition = 9, r.Stopped = true;
    });
    EXPECT_TRUE(ParseRequest(FormatRequest(link, TRequestSpelling::Link), TRequestSpelling::Link).Request == link);
    // Pins the exact text: options in a fixed order, commas left unescaped, and stopped written
    // without an equals sign because it carries no value.
    EXPECT_EQ(LinkFragment(FormatRequest(link, TRequestSpelling::Link)),
              "eigenstate=2&measure=energy&replay-at=4,9&stopped");
    // A chain reads in the order it was made, the instant shown after it.
    const TRequest chain = Made([](TRequest& r) {
        r.Source = TStateSource::Superposition, r.LevelN = 0, r.LevelM = 3, r.HasTime = true, r.Time = 0.1;
        r.Measurements = {{TMeasurementKind::Position, true, 42, 0.5}, {TMeasurementKind::Energy, true, 7, 0.25}};
        r.Overlays.Axes = r.Overlays.EnergyLadder = true, r.Stopped = true;
    });
    EXPECT_EQ(LinkFragment(FormatRequest(chain, TRequestSpelling::Link)),
              "superpose=0,3&measure=position:42@0.5,energy:7@0.25&time=0.1&overlay=A,L&stopped");
    // One measurement written as a chain reads back as the same request.
    const TParsedRequest single = ParseRequest(
        Pairs({{"eigenstate", "2"}, {"measure", "energy:7@0.25"}}), TRequestSpelling::Link);
    // A chain of one is written in the short form. Its 0.25 becomes time=, placed before measure=
    // because here it is the instant of the measurement, and its 7 becomes seed=.
    EXPECT_EQ(LinkFragment(FormatRequest(single.Request, TRequestSpelling::Link)),
              "eigenstate=2&time=0.25&measure=energy&seed=7");
}

// Each refusal, in the words both spellings share: a link's is the command
// line's with "name=value" for "--name value".
TEST(Request, RefusesInOneSetOfWords) {
    // The range cases also pin the hint: it names the next basis that holds the level, so 100
    // points to 200 and 250 on a basis of 200 points to 400. There is no hint for 400 on a basis
    // of 400, nor for -1. One case gives states= after levels=, so the range check must not depend
    // on the order of the options.
    const struct {
        std::vector<TRequestPair> Pairs;
        const char* CommandLine;
        // An empty string differs from null: it expects the link to parse without an error, as
        // with release row 346, which only the command line refuses at this stage.
        const char* Link;  // null: the command line's without its leading "--"
    } cases[] = {
        {Pairs({{"mass-position", "26"}}), "--mass-position: 26 is out of range 1–25", nullptr},
        {Pairs({{"spring-position", "x"}}), "--spring-position: \"x\" is not a whole number", nullptr},
        {Pairs({{"release", "1x5,20"}}), "--release: \"1x5,20\" is not of the form X,Y with whole numbers", nullptr},
        {Pairs({{"release", "10"}}), "--release: \"10\" is not of the form X,Y", nullptr},
        {Pairs({{"release", "10,20"}, {"release", "30,40"}}), "--release: given more than once (give it once)",
         nullptr},
        {Pairs({{"release", "10,20"}, {"eigenstate", "3"}}),
         "--eigenstate: the state is already made by --release (give one of --release, --gaussian, --eigenstate, "
         "--superpose, --levels, --coherent, --coherent-at)",
         "eigenstate: the state is already made by release (give one of release, gaussian, eigenstate, superpose, "
         "levels, coherent, coherent-at)"},
        {Pairs({{"levels", "0:1,1"}}), "--levels: \"1\" is not of the form N:A or N:A@DEG", nullptr},
        {Pairs({{"levels", "0:1,100:1"}}), "--levels: 100 is out of range 0–99 (--states 200 holds it)",
         "levels: 100 is out of range 0–99 (states=200 holds it)"},
        {Pairs({{"levels", "0:1,3:-2"}}), "--levels: \"-2\" is not an amplitude (a finite number, at least 0)",
         nullptr},
        {Pairs({{"levels", "0:1@east"}}), "--levels: \"east\" is not a phase in degrees", nullptr},
        {Pairs({{"levels", "2:1,2:1@90"}}), "--levels: \"2:1,2:1@90\" names level 2 twice", nullptr},
        {Pairs({{"levels", "0:0,4:0"}}), "--levels: \"0:0,4:0\" gives no level an amplitude above 0", nullptr},
        // A link without a size is checked against the page's own area as it plays (below).
        {Pairs({{"release", "10,346"}}),
         "--release: row 346 is in the bottom two rows of a 348-pixel-high area (rows up to 345 shape a packet)",
         ""},
        {Pairs({{"gaussian", "0,0"}}), "--gaussian: \"0,0\" has no spread (DX must be above 0 m)", nullptr},
        {Pairs({{"gaussian", "0"}}), "--gaussian: \"0\" is not of the form X0,DX with finite numbers", nullptr},
        {Pairs({{"kick", "inf"}}), "--kick: \"inf\" is not a finite velocity in m/s", nullptr},
        {Pairs({{"eigenstate", "2"}, {"kick", "1"}}),
         "--kick: needs --release X,Y or --gaussian X0,DX, the packet it kicks",
         "kick: needs release=X,Y or gaussian=X0,DX, the packet it kicks"},
        {Pairs({{"superpose", "3,3"}}), "--superpose: \"3,3\" names level 3 twice (N and M must differ)", nullptr},
        {Pairs({{"eigenstate", "100"}}), "--eigenstate: 100 is out of range 0–99 (--states 200 holds it)",
         "eigenstate: 100 is out of range 0–99 (states=200 holds it)"},
        {Pairs({{"measure", "spin"}}), "--measure: \"spin\" is not one of energy, position", nullptr},
        {Pairs({{"states", "300"}}), "--states: \"300\" is not one of 100, 200, 400", nullptr},
        {Pairs({{"states", "0"}}), "--states: \"0\" is not one of 100, 200, 400", nullptr},
        {Pairs({{"states", "many"}}), "--states: \"many\" is not a whole number", nullptr},
        {Pairs({{"states", "200"}, {"superpose", "0,250"}}),
         "--superpose: 250 is out of range 0–199 (--states 400 holds it)",
         "superpose: 250 is out of range 0–199 (states=400 holds it)"},
        {Pairs({{"levels", "0:1,400:1"}, {"states", "400"}}), "--levels: 400 is out of range 0–399", nullptr},
        {Pairs({{"eigenstate", "-1"}}), "--eigenstate: -1 is out of range 0–99", nullptr},
        {Pairs({{"measure", "spin@1"}}), "--measure: \"spin\" is not one of energy, position", nullptr},
        {Pairs({{"measure", "energy,position@1"}}),
         "--measure: \"energy\" is not of the form WHAT:SEED@T or WHAT@T (in a chain each measurement needs its "
         "instant)",
         nullptr},
        {Pairs({{"measure", "energy:x@1"}}), "--measure: \"x\" is not a whole number 0–18446744073709551615",
         nullptr},
        {Pairs({{"measure", "energy:1@-2"}}), "--measure: \"-2\" is not a number of seconds, at least 0", nullptr},
        {Pairs({{"eigenstate", "1"}, {"measure", "energy:1@0.5"}, {"seed", "3"}}),
         "--seed: a chain's seeds are in its entries (--measure WHAT:SEED@T,…)",
         "seed: a chain's seeds are in its entries (measure=WHAT:SEED@T,…)"},
        {Pairs({{"seed", "-1"}}), "--seed: \"-1\" is not a whole number 0–18446744073709551615", nullptr},
        {Pairs({{"seed", "18446744073709551616"}}),
         "--seed: \"18446744073709551616\" is not a whole number 0–18446744073709551615", nullptr},
        {Pairs({{"eigenstate", "1"}, {"seed", "5"}}), "--seed: needs --measure energy or --measure position",
         "seed: needs measure=energy or measure=position"},
        {Pairs({{"size", "1x5"}}), "--size: 1x5 is too small to draw (at least 2x3)", nullptr},
        {Pairs({{"size", "5000x5"}}), "--size: 5000x5 is larger than 4096x4096", nullptr},
        {Pairs({{"time", "2.5 s"}}), "--time: \"2.5 s\" is not a number of seconds", nullptr},
        {Pairs({{"view", "wigner"}}), "--view: \"wigner\" is not one of density, reim, phase", nullptr},
        {Pairs({{"overlay", "T,Q"}}), "--overlay: \"Q\" is not one of T, X, C, B, H, F, A, L", nullptr},
        {Pairs({{"time", nullptr}}), "--time: needs a value (--time T)", "time: needs a value (time=T)"},
        {Pairs({{"eigenstate", "0"}, {"quench", "51,1"}}), "--quench: 51 is out of range 1–50", nullptr},
        {Pairs({{"eigenstate", "0"}, {"quench", "9,-1"}}), "--quench: \"-1\" is not a number of seconds, at least 0",
         nullptr},
        {Pairs({{"eigenstate", "0"}, {"quench", "9"}}), "--quench: \"9\" is not of the form K,T", nullptr},
        {Pairs({{"quench", "9,1"}}),
         "--quench: needs a state (--release X,Y, --gaussian X0,DX, --eigenstate N, --superpose N,M or --coherent X)",
         "quench: needs a state (release=X,Y, gaussian=X0,DX, eigenstate=N, superpose=N,M or coherent=X)"},
        {{{"time", std::string(300, '7') + "s"}},
         "--time: \"7777777777777777777777777777777777777777…\" is not a number of seconds", nullptr},
    };
    for (const auto& c : cases) {
        // The whole sentence is compared, so changing any word of a refusal means changing it here
        // too. An overlong value is quoted only by its beginning and an ellipsis.
        EXPECT_EQ(ParseRequest(c.Pairs, TRequestSpelling::CommandLine).Error, c.CommandLine);
        // Adding 2 steps over the leading dashes. That gives the link's words only when the rest
        // of the sentence names no other option; a case that does must spell out its Link text.
        EXPECT_EQ(ParseRequest(c.Pairs, TRequestSpelling::Link).Error, c.Link ? c.Link : c.CommandLine + 2);
    }
}

// The files belong to the command line, Stopped and replay-at to a link.
TEST(Request, EachSpellingTakesItsOwnOptions) {
    // Only the beginning is pinned, enough to show the option's name in this spelling and that it
    // was refused as not belonging to it.
    EXPECT_EQ(ParseRequest(Pairs({{"png", "a.png"}}), TRequestSpelling::Link).Error.substr(0, 22),
              "png: not an option (ma");
    EXPECT_EQ(ParseRequest(Pairs({{"stopped", nullptr}}), TRequestSpelling::CommandLine).Error.substr(0, 27),
              "--stopped: not an option (m");
    // The opposite of an option that lacks its value: stopped is a bare word, and even a
    // harmless-looking 1 is refused.
    EXPECT_EQ(ParseRequest(Pairs({{"stopped", "1"}}), TRequestSpelling::Link).Error,
              "stopped: takes no value, not \"1\"");
    // An output file alone is a well-formed option, but there is no state to draw into it, so the
    // refusal is about the request as a whole and begins with no option name.
    EXPECT_EQ(ParseRequest(Pairs({{"png", "a.png"}}), TRequestSpelling::CommandLine).Error,
              "batch mode needs a state: --release X,Y, --gaussian X0,DX, --eigenstate N, --superpose N,M or "
              "--coherent X");
    EXPECT_EQ(ParseRequest(Pairs({{"measure", "energy"}}), TRequestSpelling::Link).Error,
              "measure: needs a state (release=X,Y, gaussian=X0,DX, eigenstate=N, superpose=N,M or coherent=X)");
    // This request is wrong in two ways, since it has no measurement either. The range is reported
    // first; the next check, with 2 in range, gets the complaint about the missing measurement.
    EXPECT_EQ(ParseRequest(Pairs({{"eigenstate", "1"}, {"replay-at", "26,4"}}), TRequestSpelling::Link).Error,
              "replay-at: 26 is out of range 1–25 for the mass position");
    EXPECT_EQ(ParseRequest(Pairs({{"eigenstate", "1"}, {"replay-at", "2,4"}}), TRequestSpelling::Link).Error,
              "replay-at: needs measure=energy or measure=position, the state it replays");
}

namespace {

// Plays the request on a fresh session of the given size and returns its readouts. The failure is
// checked with EXPECT because gtest's ASSERT macros return without a value and so cannot be used
// in a function that returns one.
AnalysisReadouts PlayedOn(int width, int height, const TRequest& request) {
    TSession session;
    // The area comes before the request, since a request given in pixels is checked against the
    // area it plays on.
    session.ResizeArea(width, height);
    const TPlayedRequest played = PlayRequest(session, request, TRequestSpelling::Link);
    EXPECT_EQ(played.Failure, "") << width << "x" << height;
    // The readouts are taken from the snapshot, so it must be taken after the request has set its
    // instant.
    session.TakeFrameSnapshot();
    return ReadoutsAt(session.State.Mass, session.State.SpringConstant, session.State.PacketReady,
                      session.State.Coefficients, session.Snapshot, session.Initial);
}

}  // namespace

// A state in metres is the same on every screen: a link made on a laptop
// opens the same readouts on a projector and a phone.
TEST(Request, PhysicalStatesAreTheSameOnEveryScreen) {
    // One packet with a kick and one coherent state, each with one bar moved and at a time other
    // than zero, so the comparison covers the motion and not only the start.
    const TRequest requests[] = {
        Made([](TRequest& r) {
            r.MassPosition = 2, r.Source = TStateSource::Gaussian, r.GaussianCenter = 0.2, r.GaussianSpread = 0.25;
            r.HasKick = true, r.KickVelocity = 1.5, r.HasTime = true, r.Time = 1.03;
        }),
        Made([](TRequest& r) {
            r.SpringPosition = 9, r.Source = TStateSource::CoherentAt, r.CoherentCenter = -1.1, r.HasTime = true;
            r.Time = 0.4;
        }),
    };
    for (const TRequest& request : requests) {
        const AnalysisReadouts laptop = PlayedOn(1121, 600, request);
        // The first pair fixes the element type and the plain braces after it follow. The last
        // area is taller than it is wide, unlike the reference one.
        for (const auto& [width, height] : {std::pair{408, 348}, {865, 500}, {231, 700}}) {
            const AnalysisReadouts other = PlayedOn(width, height, request);
            // Compared as a ratio, so the tolerance is relative and does not depend on how large
            // an energy is in its unit.
            EXPECT_NEAR(other.State.Energy / laptop.State.Energy, 1.0, 1e-12) << width;
            // The mean position and momentum may lie near zero, where a ratio would say nothing,
            // so their tolerances are fractions of the oscillator's own length and momentum units.
            EXPECT_NEAR(other.State.XMean, laptop.State.XMean, 1e-12 * laptop.Scales.Length) << width;
            EXPECT_NEAR(other.State.PMean, laptop.State.PMean, 1e-12 * laptop.Scales.MomentumUnit) << width;
            EXPECT_NEAR(other.State.XSd, laptop.State.XSd, 1e-12 * laptop.Scales.Length) << width;
            EXPECT_NEAR(other.State.BasisShare, laptop.State.BasisShare, 1e-12) << width;
        }
    }
}

// A release in pixels and the Gaussian it makes, given in metres, play the
// same coefficients; a measurement's outcome comes back, and a time past the
// phases' reach is refused under its option.
TEST(Request, PlaysAsTheWindowMakesTheState) {
    TSession pixels;
    pixels.ResizeArea(408, 348);
    ASSERT_EQ(PlayRequest(pixels, Made([](TRequest& r) { r.Source = TStateSource::Release, r.ReleaseX = 150, r.ReleaseY = 200; }),
                          TRequestSpelling::CommandLine)
                  .Failure,
              "");
    // For ψ ∝ e^(−α(x − x₀)²) the density falls as e^(−2α(x − x₀)²), so its variance is 1/(4α) and
    // its spread 1/(2√α). With α = 25 per square metre the spread is 0.1 m.
    const double spread = 1.0 / (2.0 * std::sqrt(pixels.Initial.Alpha));
    TSession metres;
    // The size differs from the first session's on purpose: if pixels still played a part in a
    // state given in metres, the coefficients would differ.
    metres.ResizeArea(300, 300);
    const double centre = pixels.Initial.Center;
    ASSERT_EQ(PlayRequest(metres, Made([&](TRequest& r) {
                              r.Source = TStateSource::Gaussian, r.GaussianCenter = centre, r.GaussianSpread = spread;
                          }),
                          TRequestSpelling::CommandLine)
                  .Failure,
              "");
    // The difference is taken between complex numbers before its magnitude, so a wrong phase fails
    // as well as a wrong weight. Neither request asks for a basis, hence the default count.
    for (int n = 0; n < DefaultStateCount; ++n)
        EXPECT_NEAR(std::abs(metres.State.Coefficients[n] - pixels.State.Coefficients[n]), 0.0, 1e-13) << n;

    TSession measured;
    measured.ResizeArea(408, 348);
    // The superposition holds only levels 2 and 5, so an energy measurement can give no other
    // result.
    const TPlayedRequest outcome = PlayRequest(measured, Made([](TRequest& r) {
                                                   r.Source = TStateSource::Superposition, r.LevelN = 2, r.LevelM = 5;
                                                   r.Measurements = {{TMeasurementKind::Energy, true, 99, 0.0}};
                                               }),
                                               TRequestSpelling::CommandLine);
    EXPECT_EQ(outcome.Failure, "");
    // The seed makes the draw repeatable, but either level is accepted, so the test does not rest
    // on which one the random generator happens to pick.
    EXPECT_TRUE(outcome.Outcome == "n=2" || outcome.Outcome == "n=5") << outcome.Outcome;
    // After a measurement the session's initial state is the collapsed one, no longer the
    // superposition that the request named.
    EXPECT_EQ(measured.Initial.Kind, TInitialKind::MeasuredEnergy);

    TSession late;
    late.ResizeArea(408, 348);
    // 1e300 is a finite number, so nothing is wrong with its form; it is refused only when the
    // session is asked to go there.
    const TPlayedRequest beyond = PlayRequest(late, Made([](TRequest& r) {
                                                  r.Source = TStateSource::Eigenstate, r.HasTime = true, r.Time = 1e300;
                                              }),
                                              TRequestSpelling::Link);
    EXPECT_EQ(beyond.Failure.substr(0, 6), "time: ") << beyond.Failure;
    // The state was made before the move in time failed, so the session is left with a packet
    // ready. A failure therefore does not mean that the session is as it was before the call.
    EXPECT_TRUE(late.State.PacketReady);
}

// A request's basis: the state is made on it, the data name it, and a later
// request without it goes back to the default.
TEST(Request, PlaysOnTheBasisItAsksFor) {
    TSession session;
    session.ResizeArea(408, 348);
    const TParsedRequest parsed = ParseRequest(Pairs({{"states", "400"}, {"levels", "0:1,250:1@90"}}),
                                               TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    // The phase of level 0 is zero and is left out when written, while the 90 degrees of level 250
    // are kept.
    EXPECT_EQ(LinkFragment(FormatRequest(parsed.Request, TRequestSpelling::Link)), "states=400&levels=0:1,250:1@90");
    ASSERT_EQ(PlayRequest(session, parsed.Request, TRequestSpelling::Link).Failure, "");
    // The session's count, the coefficients and the eigenstate table must all agree on 400, since
    // code that walks one of them by the size of another would otherwise run past its end.
    EXPECT_EQ(session.StateCount(), 400);
    ASSERT_EQ(session.State.Coefficients.States(), 400);
    // std::norm is the squared magnitude, so this is a probability: amplitudes 1 and 1 are
    // normalised to 1/(1 + 1) = 0.5 each.
    EXPECT_NEAR(std::norm(session.State.Coefficients[250]), 0.5, 1e-15);
    EXPECT_EQ(session.State.EigenTable.States, 400);
    const std::string csv = DataCsv(session.State, session.Initial, session.Snapshot);
    EXPECT_NE(csv.find("# basis: 400 eigenstates\n"), std::string::npos);
    // Levels count from 0, so 399 is the last row of 400. The newline in front ties the match to
    // the start of a row, so the digits cannot be found inside another number.
    EXPECT_NE(csv.find("\n399,"), std::string::npos) << "a row per state of the basis";
    EXPECT_EQ(session.PlanFrame().BasisNotice, "") << "the basis holds the whole state";

    // The same session is used again, so the larger basis is still in place when a request that
    // says nothing about it arrives.
    ASSERT_EQ(PlayRequest(session, Made([](TRequest& r) { r.Source = TStateSource::Eigenstate, r.LevelN = 4; }),
                          TRequestSpelling::Link)
                  .Failure,
              "");
    EXPECT_EQ(session.StateCount(), DefaultStateCount);
    EXPECT_EQ(session.State.Coefficients.States(), DefaultStateCount);
    // The basis line appears only when the basis is not the default, so its absence is what shows
    // the return to the default here.
    EXPECT_EQ(DataCsv(session.State, session.Initial, session.Snapshot).find("# basis:"), std::string::npos);
}

// (ψ₀ + iψ₁)/√2 as a link writes it: ⟨x⟩(t) = (ℓ/√2) sin ωt, where (ψ₀ + ψ₁)/√2
// swings as (ℓ/√2) cos ωt: the phase alone moves the packet a quarter period on.
TEST(Request, LevelsPlayTheirClosedForm) {
    // The shift is in turns: 90 degrees is a quarter, 0.25. The second list uses amplitudes 2 and
    // 2, which must be normalised to the same halves, 4/(4 + 4).
    for (const auto& [levels, shift] : {std::pair{"0:1,1:1@90", 0.25}, {"0:2,1:2", 0.0}}) {
        TSession session;
        session.ResizeArea(408, 348);
        const TParsedRequest parsed = ParseRequest(Pairs({{"levels", levels}}), TRequestSpelling::Link);
        ASSERT_EQ(parsed.Error, "");
        ASSERT_EQ(PlayRequest(session, parsed.Request, TRequestSpelling::Link).Failure, "");
        EXPECT_EQ(session.Initial.Kind, TInitialKind::Levels);
        EXPECT_NEAR(std::norm(session.State.Coefficients[0]), 0.5, 1e-15);
        EXPECT_NEAR(std::norm(session.State.Coefficients[1]), 0.5, 1e-15);
        const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
        std::vector<double> times;
        // Nine instants run from 0 to 8/8 of a period, so both ends are included and the motion
        // must close on itself.
        for (int i = 0; i < 9; ++i)
            times.push_back(i * scales.Period / 8.0);
        const auto history =
            ObservablesOverTime(session.State.Coefficients, session.State.Mass, session.State.SpringConstant, times);
        for (std::size_t i = 0; i < times.size(); ++i) {
            // With a shift of 0.25 the phase is ωt − π/2, whose cosine is sin ωt. At i = 2, a
            // quarter period, the phase is 0 and the mean is at its greatest, ℓ/√2.
            const double phase = scales.AngularFrequency * times[i] - 2.0 * M_PI * shift;
            EXPECT_NEAR(history[i].XMean, scales.Length / std::sqrt(2.0) * std::cos(phase), 1e-12 * scales.Length)
                << levels << " at " << i << "/8 T";
        }
        // Played again at another spring, the same levels.
        session.ChangeOscillator(session.State.Mass, SpringConstantAtPosition(5));
        ASSERT_TRUE(session.Replay());
        // The weights are given per level and not in metres, so they stay at one half although the
        // new spring changes the length scale.
        EXPECT_NEAR(std::norm(session.State.Coefficients[1]), 0.5, 1e-15);
    }
}

// A quench asked for in a request: the ground state of spring 1 made to
// breathe by spring 16 at 0.2 s, and the time counted from the change.
TEST(Request, AQuenchKeepsTheStateAndCountsTimeFromIt) {
    TSession session;
    session.ResizeArea(408, 348);
    // The two times run on different clocks: 0.2 counts from the start of the ground state, 0.1
    // from the quench, so the state shown is 0.3 s after the beginning.
    const TParsedRequest parsed =
        ParseRequest(Pairs({{"eigenstate", "0"}, {"quench", "16,0.2"}, {"time", "0.1"}}), TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    ASSERT_EQ(PlayRequest(session, parsed.Request, TRequestSpelling::Link).Failure, "");
    EXPECT_EQ(session.Initial.Kind, TInitialKind::Quenched);
    EXPECT_EQ(session.State.SpringConstant, SpringConstantAtPosition(16));
    // QuenchedAt keeps the instant on the clock before the change, while SimTime has started again
    // from zero and stands at the request's 0.1.
    EXPECT_DOUBLE_EQ(session.Initial.QuenchedAt, 0.2);
    EXPECT_DOUBLE_EQ(session.State.SimTime.load(), 0.1);
    // σ²(τ) = σ₁² [cos²(ω₂τ) + (ω₁/ω₂)² sin²(ω₂τ)] with ω₂ = 4ω₁.
    const double w1 = ScalesOf(session.State.Mass, SpringConstantAtPosition(1)).AngularFrequency;
    const double w2 = ScalesOf(session.State.Mass, session.State.SpringConstant).AngularFrequency;
    // The frequency goes as the square root of the spring constant, so a ratio of 4 means a
    // constant sixteen times as large. It is asserted because the 16 in the closed form below
    // depends on it.
    ASSERT_NEAR(w2 / w1, 4.0, 1e-12);
    session.TakeFrameSnapshot();
    const StateObservables now = ObservablesOf(session.Snapshot.Amplitudes(), session.State.Mass,
                                               session.State.SpringConstant);
    // The variance of the ground state of the first spring, ħ/(2mω₁), which is the width the
    // packet still has at the moment of the quench.
    const double sigma1Squared = static_cast<double>(HBar) / (2.0 * session.State.Mass * w1);
    // The angle uses the new frequency and the time since the quench, 0.1 s, not the 0.3 s since
    // the start.
    const double c = std::cos(w2 * 0.1), s = std::sin(w2 * 0.1);
    // The 1/16 is (ω₁/ω₂)². A quarter period after the quench the cosine is 0 and the sine 1, so
    // the packet is narrowest there, at a quarter of its first width.
    EXPECT_NEAR(now.XSd * now.XSd / (sigma1Squared * (c * c + s * s / 16.0)), 1.0, 1e-9);
}

// A quench made by a spring change that keeps the state is asked for again
// as the spring before it and quench=K,T: that request plays the same state.
// A change of mass, or no quench, is not one a request can ask for.
TEST(Request, AQuenchMadeByHandIsOneARequestAsksForAgain) {
    TSession session;
    session.ResizeArea(408, 348);
    EXPECT_FALSE(RequestQuenchOf(session)) << "nothing plays";
    session.ChangeOscillator(MassAtPosition(3), SpringConstantAtPosition(2));
    session.PlayLevels({{0, 1.0, 0.0}, {1, 0.5, 90.0}});
    // 0.3125 is 5/16, exact in binary, so the quench's time can be compared below without a
    // tolerance.
    session.SetTime(0.3125);
    ASSERT_TRUE(session.TakeFrameSnapshot());
    EXPECT_FALSE(RequestQuenchOf(session)) << "no quench made it";
    session.SetKeepsStateOnChange(true);
    // Only the spring moves, from position 2 to 18, and the mass position stays 3. That is what
    // lets quench=K,T describe the change, for it has no place for a mass.
    session.ChangeOscillator(MassAtPosition(3), SpringConstantAtPosition(18));
    const std::optional<TRequestQuench> quench = RequestQuenchOf(session);
    // Asserted, not merely expected, because the lines below read through the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(quench);
    EXPECT_EQ(quench->SpringPositionBefore, 2);
    EXPECT_EQ(quench->SpringPosition, 18);
    EXPECT_EQ(quench->Time, 0.3125);
    // Counted from the quench, so the request below asks for time 0.05 and not 0.3625.
    session.SetTime(0.05);
    ASSERT_TRUE(session.TakeFrameSnapshot());

    const TParsedRequest parsed = ParseRequest(
        Pairs({{"mass-position", "3"}, {"spring-position", "2"}, {"levels", "0:1,1:0.5@90"}, {"quench", "18,0.3125"},
               {"time", "0.05"}}),
        TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    TSession again;
    again.ResizeArea(408, 348);
    ASSERT_EQ(PlayRequest(again, parsed.Request, TRequestSpelling::Link).Failure, "");
    ASSERT_TRUE(again.TakeFrameSnapshot());
    // Amplitudes are compared as complex numbers, so the two sessions must agree in the phase of
    // each level and not only in its probability.
    for (int n = 0; n < session.State.States; ++n)
        EXPECT_LT(std::abs(again.Snapshot.Amplitude(n) - session.Snapshot.Amplitude(n)), 1e-12) << "n = " << n;

    // The spring stays at 18 and only the mass moves. The session still counts this as a quench,
    // but it can no longer be written as one in a request, so the two checks below give different
    // answers.
    session.ChangeOscillator(MassAtPosition(5), SpringConstantAtPosition(18));
    EXPECT_EQ(session.Initial.Kind, TInitialKind::Quenched);
    EXPECT_FALSE(RequestQuenchOf(session)) << "a change of mass";
}

// A fragment is read as a browser writes it, percent-encoding and all, and a
// release is checked against the area it plays on.
TEST(Request, LinksAreReadAsBrowsersWriteThem) {
    std::string error;
    // The leading # is dropped, %2C becomes a comma, and the empty piece between the two
    // ampersands is skipped, which leaves three pairs.
    const std::vector<TRequestPair> pairs = FragmentPairs("#release=10%2C20&&stopped&time=0.5", error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].Name, "release");
    EXPECT_EQ(pairs[0].Value, std::optional<std::string>("10,20"));
    // Without an equals sign the pair has no value at all. This is what later lets stopped be told
    // apart from stopped=1.
    EXPECT_FALSE(pairs[1].Value.has_value());
    // Writing the pairs back gives a tidier fragment than the one read: no #, no empty piece and a
    // plain comma.
    EXPECT_EQ(LinkFragment(pairs), "release=10,20&stopped&time=0.5");
    // In turn: an escape cut short at the end, one that is not hexadecimal, and a lone UTF-8 lead
    // byte. The last stands in the name, so names are checked as well as values.
    for (const char* bad : {"eigenstate=%E0%A4%A", "eigenstate=%ZZ", "x%C3=1"}) {
        FragmentPairs(bad, error);
        EXPECT_NE(error.find("is not a valid part of a link"), std::string::npos) << bad;
    }
    TSession small;
    small.ResizeArea(300, 200);
    // Row 198 passes the parser because the link gives no size; it is refused only when played on
    // an area 200 pixels high, where 197 is the last allowed row.
    const TParsedRequest parsed = ParseRequest(Pairs({{"release", "10,198"}}), TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(PlayRequest(small, parsed.Request, TRequestSpelling::Link).Failure,
              "release: row 198 is in the bottom two rows of a 200-pixel-high area (rows up to 197 shape a packet)");
}

// The presets read as levels; a coherent packet by its α sits at ⟨x⟩ = √2 ℓ Re α,
// ⟨p⟩ = √2 (ħ/ℓ) Im α with the least uncertainty, and the cat state holds
// only even levels, centred.
TEST(Request, LevelPresetsAreTheStatesTheySay) {
    // ReadLevels fills this list and returns its complaint, empty on success. The list is used
    // again for the coherent and the cat state below.
    std::vector<LevelWeight> levels;
    for (const TLevelPreset& preset : LevelPresets())
        EXPECT_EQ(ReadLevels(preset.Levels, levels), "") << preset.Name;
    TSession session;
    session.ResizeArea(408, 348);
    // The arguments are the real and imaginary parts, α = 1.5 + i, so the mean position is √2 ·
    // 1.5 ≈ 2.12 lengths and the mean momentum √2 ≈ 1.41 of its unit.
    ASSERT_EQ(ReadLevels(CoherentLevelsText(1.5, 1.0), levels), "");
    session.PlayLevels(levels);
    const OscillatorScales scales = ScalesOf(session.State.Mass, session.State.SpringConstant);
    const StateObservables coherent = ObservablesOf(session.State.Coefficients, session.State.Mass,
                                                    session.State.SpringConstant);
    // The tolerance is wider than elsewhere: a coherent state spreads over infinitely many levels,
    // while the text lists a finite number of them.
    EXPECT_NEAR(coherent.XMean / scales.Length, std::sqrt(2.0) * 1.5, 1e-6);
    EXPECT_NEAR(coherent.PMean / scales.MomentumUnit, std::sqrt(2.0) * 1.0, 1e-6);
    EXPECT_NEAR(coherent.UncertaintyRatio, 1.0, 1e-6);
    ASSERT_EQ(ReadLevels(CatLevelsText(2.0), levels), "");
    // In the sum of the packets at α and −α the odd powers of α cancel, so no odd level may appear
    // in the list.
    for (const LevelWeight& level : levels)
        EXPECT_EQ(level.N % 2, 0);
    session.PlayLevels(levels);
    const StateObservables cat = ObservablesOf(session.State.Coefficients, session.State.Mass,
                                               session.State.SpringConstant);
    // Position links only neighbouring levels. With even levels alone no two are neighbours, so
    // the mean is zero.
    EXPECT_NEAR(cat.XMean, 0.0, 1e-12 * scales.Length);
    // The packets sit at ±2√2 ≈ ±2.83 lengths, which gives a spread of about 2.9. A single packet
    // would have only 1/√2 ≈ 0.71.
    EXPECT_GT(cat.XSd / scales.Length, 2.0) << "two packets far apart";
}

// A request's own changes of the oscillator (its bars, replay-at) make the
// state it names, whatever the user's switch to keep the state says; the
// switch is as it was afterwards.
TEST(Request, PlaysItsOwnOscillatorChangesWithoutQuenching) {
    TSession session;
    session.ResizeArea(408, 348);
    // Something must already play before the switch is turned on; otherwise the request's first
    // change of the spring would have no state to keep and the test would show nothing.
    session.PlayEigenstate(2);
    session.SetKeepsStateOnChange(true);
    // The request changes the oscillator twice: its bar sets the spring to 4 before the state is
    // made, and replay-at moves it to 9 after the measurement.
    const TParsedRequest parsed = ParseRequest(
        Pairs({{"spring-position", "4"}, {"superpose", "0,3"}, {"measure", "energy"}, {"seed", "5"}, {"replay-at", "2,9"}}),
        TRequestSpelling::Link);
    ASSERT_EQ(parsed.Error, "");
    ASSERT_EQ(PlayRequest(session, parsed.Request, TRequestSpelling::Link).Failure, "");
    EXPECT_EQ(session.Initial.Kind, TInitialKind::MeasuredEnergy) << "the measured state played again, not a quench";
    // The spring is the one from replay-at, so the second change did take place and the missing
    // quench is not due to its being skipped.
    EXPECT_EQ(session.State.SpringConstant, SpringConstantAtPosition(9));
    EXPECT_TRUE(session.KeepsStateOnChange());
}

// A chain measures each state the one before left, at its own instant, and
// then goes to the instant after the last: the same as measuring by hand.
// The chain as played carries every seed, so its link makes the state again,
// an outcome drawn from the clock included; one measurement in the form of
// before chains plays as its one-step chain.
TEST(Request, AChainPlaysEachMeasurementOnWhatTheOneBeforeLeft) {
    // The instants add up, since each collapse starts the clock again: position at 0.5 s, energy
    // 0.25 s later, and the state shown 0.1 s after that.
    const TRequest chain = Made([](TRequest& r) {
        r.Source = TStateSource::Superposition, r.LevelN = 0, r.LevelM = 3, r.HasTime = true, r.Time = 0.1;
        r.Measurements = {{TMeasurementKind::Position, true, 42, 0.5}, {TMeasurementKind::Energy, false, 0, 0.25}};
    });
    TSession played;
    played.ResizeArea(408, 348);
    const TPlayedRequest outcome = PlayRequest(played, chain, TRequestSpelling::Link);
    ASSERT_EQ(outcome.Failure, "");
    ASSERT_EQ(outcome.Measured.size(), 2u);
    EXPECT_EQ(outcome.Measured, played.MeasurementChain());
    // The request gave no seed for the energy. The one drawn while playing is reported here, and
    // without it the outcome could not be made again.
    EXPECT_TRUE(outcome.Measured[1].HasSeed);
    // The outcome has one line per measurement in the order made, position first and energy after
    // the line break.
    EXPECT_EQ(outcome.Outcome.substr(0, 4), "x_m=");
    EXPECT_NE(outcome.Outcome.find("\nn="), std::string::npos) << outcome.Outcome;

    TSession byHand;
    byHand.ResizeArea(408, 348);
    byHand.PlaySuperposition(0, 3);
    // The steps repeat for each measurement: go to the instant, take the snapshot there, set the
    // seed, then measure. The seed must be set before the measurement that is to use it.
    ASSERT_EQ(byHand.GoToTime(0.5), "");
    byHand.TakeFrameSnapshot();
    byHand.SetMeasurementSeed(42);
    ASSERT_TRUE(byHand.MeasurePosition());
    ASSERT_EQ(byHand.GoToTime(0.25), "");
    byHand.TakeFrameSnapshot();
    // Uses the seed that the chain reported for its unseeded step; a seed drawn anew could give
    // another level.
    byHand.SetMeasurementSeed(outcome.Measured[1].Seed);
    ASSERT_TRUE(byHand.MeasureEnergy());
    EXPECT_EQ(played.Initial.Kind, TInitialKind::MeasuredEnergy);
    EXPECT_EQ(played.Initial.N, byHand.Initial.N);
    // No tolerance, since the same steps in the same order must give the same doubles. The two
    // sessions stand at different times, 0.1 s and the collapse, so the passing of time alone does
    // not change Coefficients.
    EXPECT_EQ(played.State.Coefficients, byHand.State.Coefficients);
    EXPECT_EQ(played.State.SimTime.load(), 0.1);

    // Its link, seeds and all, opens the same state on another screen.
    TRequest again = chain;
    // Replaces the measurements as asked for by those as played, which differ in the seed that was
    // drawn.
    again.Measurements = outcome.Measured;
    const TParsedRequest link = ParseRequest(FormatRequest(again, TRequestSpelling::Link), TRequestSpelling::Link);
    ASSERT_EQ(link.Error, "");
    TSession elsewhere;
    // The area differs from the first one, yet the coefficients must match exactly, so no step of
    // the chain may depend on the size in pixels.
    elsewhere.ResizeArea(1024, 700);
    ASSERT_EQ(PlayRequest(elsewhere, link.Request, TRequestSpelling::Link).Failure, "");
    EXPECT_EQ(elsewhere.Initial.N, played.Initial.N);
    EXPECT_EQ(elsewhere.State.Coefficients, played.State.Coefficients);
    EXPECT_EQ(elsewhere.MeasurementChain(), played.MeasurementChain());

    // time=0.4&measure=position&seed=9 is the chain position:9@0.4, shown at the collapse.
    const auto play = [](const std::vector<TRequestPair>& pairs) {
        const TParsedRequest parsed = ParseRequest(pairs, TRequestSpelling::CommandLine);
        EXPECT_EQ(parsed.Error, "");
        // The session is created on the heap so that the lambda can hand it out without copying or
        // moving it.
        auto session = std::make_unique<TSession>();
        session->ResizeArea(408, 348);
        EXPECT_EQ(PlayRequest(*session, parsed.Request, TRequestSpelling::CommandLine).Failure, "");
        return session;
    };
    // Here time= is the instant of the measurement and not one shown afterwards, which is why both
    // clocks below read zero, the moment of the collapse.
    const auto single = play(Pairs({{"release", "300,150"}, {"time", "0.4"}, {"measure", "position"}, {"seed", "9"}}));
    const auto chained = play(Pairs({{"release", "300,150"}, {"measure", "position:9@0.4"}}));
    EXPECT_EQ(single->State.Coefficients, chained->State.Coefficients);
    EXPECT_EQ(single->State.SimTime.load(), 0.0);
    EXPECT_EQ(chained->State.SimTime.load(), 0.0);

    // An instant past the phases' reach is refused under the option that gave it.
    TSession late;
    late.ResizeArea(408, 348);
    // The first measurement, at 0, can be made; the second, at 1e300, cannot be reached. HasTime
    // is set as well, so the prefix shows that the blame goes to measure= and not to time=.
    EXPECT_EQ(PlayRequest(late, Made([](TRequest& r) {
                              r.Source = TStateSource::Eigenstate, r.HasTime = true;
                              r.Measurements = {{TMeasurementKind::Energy, true, 1, 0.0},
                                                {TMeasurementKind::Energy, true, 2, 1e300}};
                          }),
                          TRequestSpelling::Link)
                  .Failure.substr(0, 9),
              "measure: ");
}
