/*
 * Holds the one constant table of commands and answers questions about it: lookup by id or by
 * name, whether a shell offers an entry, its key there, and whether it can be chosen at the
 * moment. The table is not changed once built, so the references and pointers handed out stay good
 * while the program runs. Lookups walk it from the top and stop at the first match. Nothing here
 * runs a command: a caller fetches an entry, asks about it, and does the work itself. The fixed
 * help rows are a second list, apart from the table.
 */
#include "Commands.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

using Id = TCommandId;
using Shells = TCommandShells;
using Enabled = TCommandEnabled;
using Kind = TCommandKind;

// An '&' in a text marks the desktop menu's access letter, where the menu's
// own choice would clash; the page and the F1 lists drop it.
const std::vector<TCommandEntry> Table = {
    {Id::Analysis, "analysis", "", "Analysis", "Analysis…", "F2", Shells::Both, Enabled::Always, Kind::Action},
    {Id::LessonLayout, "lesson-layout", "", "Analysis", "&Lesson Layout", "Ctrl+L", Shells::Both, Enabled::Always,
     Kind::Toggle},
    {Id::LargerText, "larger-text", "Lesson Te&xt Size", "Analysis", "Larger Text", "Ctrl++", Shells::Both,
     Enabled::Always, Kind::Action},
    {Id::SmallerText, "smaller-text", "Lesson Te&xt Size", "Analysis", "Smaller Text", "Ctrl+-", Shells::Both,
     Enabled::Always, Kind::Action},
    {Id::NormalText, "normal-text", "Lesson Te&xt Size", "Analysis", "Normal Text Size", "Ctrl+0", Shells::Both,
     Enabled::Always, Kind::Action},
    {Id::ViewDensity, "view-density", "View", "View", "Density", "1", Shells::Both, Enabled::Always, Kind::Choice},
    {Id::ViewRealImaginary, "view-reim", "View", "View", "Real and Imaginary Parts", "2", Shells::Both, Enabled::Always,
     Kind::Choice},
    {Id::ViewPhase, "view-phase", "View", "View", "Phase as Colour", "3", Shells::Both, Enabled::Always, Kind::Choice},
    {Id::Phasors, "phasors", "View", "View", "Phasors…", "W", Shells::Both, Enabled::Always, Kind::Action},
    {Id::WignerFunction, "wigner-function", "View", "View", "Wigner Function…", "Z", Shells::Both,
     Enabled::Always, Kind::Action},
    {Id::OverlayTimeReadout, "overlay-time-readout", "", "Overlays", "Time Readout", "T", Shells::Both, Enabled::Always,
     Kind::Toggle},
    {Id::OverlayMeanPosition, "overlay-mean-position", "", "Overlays", "Mean Position and Spread", "X", Shells::Both,
     Enabled::Always, Kind::Toggle},
    {Id::OverlayClassicalParticle, "overlay-classical-particle", "", "Overlays", "Classical Particle", "C",
     Shells::Both, Enabled::Always, Kind::Toggle},
    {Id::OverlayBrightPotential, "overlay-bright-potential", "", "Overlays", "Bright Potential", "B", Shells::Both,
     Enabled::Always, Kind::Toggle},
    {Id::OverlayHideDensity, "overlay-hide-density", "", "Overlays", "Hide Density", "H", Shells::Both, Enabled::Always,
     Kind::Toggle},
    {Id::OverlayFitHeight, "overlay-fit-height", "", "Overlays", "Fit Height", "F", Shells::Both, Enabled::Always,
     Kind::Toggle},
    {Id::OverlayAxes, "overlay-axes", "", "Overlays", "Axes", "A", Shells::Both, Enabled::Always, Kind::Toggle},
    {Id::OverlayEnergyLadder, "overlay-energy-ladder", "", "Overlays", "Energy Ladder", "L", Shells::Both,
     Enabled::Always, Kind::Toggle},
    {Id::StepForward, "step-forward", "Time", "Time", "Step Forward", ".", Shells::Both, Enabled::StoppedWithPacket,
     Kind::Action},
    {Id::StepBack, "step-back", "Time", "Time", "Step Back", ",", Shells::Both, Enabled::StoppedWithPacket,
     Kind::Action},
    {Id::StepForwardEighth, "step-forward-eighth", "Time", "Time", "Step Forward T/8", "Shift+.", Shells::Both,
     Enabled::StoppedWithPacket, Kind::Action},
    {Id::StepBackEighth, "step-back-eighth", "Time", "Time", "Step Back T/8", "Shift+,", Shells::Both,
     Enabled::StoppedWithPacket, Kind::Action},
    {Id::GoToTime, "go-to-time", "Time", "Time", "Go to Time…", "Ctrl+G", Shells::Both, Enabled::Always, Kind::Action},
    // Ctrl+Home, not Home: a focused scroll bar takes Home to its end.
    {Id::BackToRelease, "back-to-release", "Time", "Time", "Back to Release", "Ctrl+Home", Shells::Both,
     Enabled::WithPacket, Kind::Action},
    {Id::Replay, "replay", "Time", "Time", "Replay", "Ctrl+R", Shells::Both, Enabled::AfterAPacket, Kind::Action},
    {Id::ChooseEigenstate, "choose-eigenstate", "Initial State", "Initial State", "Eigenstate n…", "E", Shells::Both,
     Enabled::Always, Kind::Action},
    {Id::ChooseSuperposition, "choose-superposition", "Initial State", "Initial State", "Superposition of n and m…",
     "S", Shells::Both, Enabled::Always, Kind::Action},
    {Id::ChooseLevels, "choose-levels", "Initial State", "Initial State", "Superposition of Chosen Levels…", "N",
     Shells::Both, Enabled::Always, Kind::Action},
    {Id::KeepState, "keep-state", "Initial State", "Initial State", "Keep the State When Mass or Spring Change", "K",
     Shells::Both, Enabled::Always, Kind::Toggle},
    // The basis: how many eigenstates hold the state; desktop: a submenu of Initial State.
    {Id::BasisStates100, "basis-100-states", "&Basis Size", "Initial State", "&Small: 100 States", "", Shells::Both,
     Enabled::Always, Kind::Choice},
    {Id::BasisStates200, "basis-200-states", "&Basis Size", "Initial State", "&Medium: 200 States", "", Shells::Both,
     Enabled::Always, Kind::Choice},
    {Id::BasisStates400, "basis-400-states", "&Basis Size", "Initial State", "&Large: 400 States", "", Shells::Both,
     Enabled::Always, Kind::Choice},
    {Id::ShapeWithKeys, "shape-with-keys", "", "Initial State", "Shape with the Keys", "D", Shells::Desktop,
     Enabled::Always, Kind::Action},
    {Id::MeasureEnergy, "measure-energy", "Measure", "Measure", "Energy", "M", Shells::Both, Enabled::Always,
     Kind::Action},
    {Id::MeasurePosition, "measure-position", "Measure", "Measure", "Position", "P", Shells::Both, Enabled::Always,
     Kind::Action},
    {Id::MeasureCopies, "measure-copies", "Measure", "Measure", "Energy on 1000 copies…", "", Shells::Both,
     Enabled::WithPacket, Kind::Action},
    {Id::StopAtCollapse, "stop-at-collapse", "Measure", "Measure", "Stop at a Collapse", "", Shells::Both,
     Enabled::Always, Kind::Toggle},
    {Id::SaveImage, "save-image", "", "Export", "Save Image…", "Ctrl+S", Shells::Both, Enabled::Always, Kind::Action},
    {Id::SaveHandout, "save-handout", "", "Export", "Save Handout…", "Ctrl+Shift+S", Shells::Desktop, Enabled::Always,
     Kind::Action},
    {Id::CopyImage, "copy-image", "", "Export", "Copy Image", "Ctrl+Shift+C", Shells::Both, Enabled::Always,
     Kind::Action},
    {Id::ExportData, "export-data", "", "Export", "Export Data…", "Ctrl+E", Shells::Both, Enabled::WithPacket,
     Kind::Action},
    {Id::CopyLink, "copy-link", "", "Export", "Copy link", "", Shells::Page, Enabled::Always, Kind::Action},
    {Id::SoundOfMotion, "sound-of-motion", "Pla&y as Sound", "Sound", "Sound of the Motion", "O", Shells::Both,
     Enabled::Always, Kind::Toggle},
    {Id::SoundOfDensity, "sound-of-density", "Pla&y as Sound", "Sound", "Hear the Density, Left to Right", "",
     Shells::Both, Enabled::WithPacket, Kind::Action},
    {Id::SoundOfLevels, "sound-of-levels", "Pla&y as Sound", "Sound", "Hear the Level Weights as a Chord", "",
     Shells::Both, Enabled::WithPacket, Kind::Action},
    {Id::DescribeState, "describe-state", "", "Help", "Describe the State", "I", Shells::Both, Enabled::Always,
     Kind::Action},
    {Id::KeyboardShortcuts, "keyboard-shortcuts", "", "Help", "Keyboard Shortcuts", "F1", Shells::Both, Enabled::Always,
     Kind::Action},
};

}  // namespace

// Returns the table itself, not a copy, so the row order above is the order a caller walks. The
// table is filled during static initialisation; a static object in another source file must not
// count on finding it ready.
const std::vector<TCommandEntry>& Commands() { return Table; }

// Searches by id because the enum's order is not the table's: Phasors is the second enumerator but
// the ninth row, so an id cannot serve as an index.
const TCommandEntry& CommandOf(TCommandId id) {
    const auto found = std::find_if(Table.begin(), Table.end(), [id](const TCommandEntry& c) { return c.Id == id; });
    // Every enumerator has a row now, so this throws only when a new id is added to the enum
    // without one, or when a number outside the enum is cast to an id.
    if (found == Table.end())
        throw std::out_of_range("a command without an entry");
    return *found;
}

// The shell must be Desktop or Page. Passing Both is not refused: it simply fails the test for
// Page and gets the desktop's key.
const char* KeyIn(const TCommandEntry& command, TCommandShells shell) {
    // These three are listed by id, so another command whose key a browser keeps for itself must
    // be added here; the table alone cannot express a key that differs by shell.
    const bool zoomKey = command.Id == TCommandId::LargerText || command.Id == TCommandId::SmallerText ||
                         command.Id == TCommandId::NormalText;
    // The && binds tighter than the ?:, so this reads (Page and zoom key) ? "" : Key. LargerText
    // gives "Ctrl++" on the desktop and "" on the page, while ViewDensity gives "1" on both.
    return shell == TCommandShells::Page && zoomKey ? "" : command.Key;
}

// The link between an entry and its mark is the key's letter alone, so changing an overlay's key
// in the table also changes which mark is looked up.
const TOverlayMark* OverlayOfCommand(const TCommandEntry& command) {
    // The group is compared through a string_view because == on two char pointers would compare
    // addresses. Key[0] is tested before Key[1], so an empty key is never read past its
    // terminator. "T" under Overlays passes; "W" fails on its group, and a key such as "Ctrl+L"
    // would fail on its second character.
    const bool overlay = std::string_view(command.Group) == "Overlays" && command.Key[0] != '\0' &&
                         command.Key[1] == '\0';
    return overlay ? OverlayWithLetter(command.Key[0]) : nullptr;
}

// The match is exact and case-sensitive: "step-forward" is found, "Step-Forward" is not. An
// unknown name is an ordinary answer here, null, where CommandOf throws.
const TCommandEntry* CommandNamed(const std::string& name) {
    const auto found = std::find_if(Table.begin(), Table.end(), [&](const TCommandEntry& c) { return name == c.Name; });
    // &* turns the iterator into a plain pointer into the table. The end must be ruled out first,
    // since dereferencing it is undefined.
    return found == Table.end() ? nullptr : &*found;
}

// Every '&' is dropped, not just the first, so a text has no way to show a real one. "&Small: 100
// States" becomes "Small: 100 States"; a text without the mark comes back unchanged. The pointer
// must not be null.
std::string PlainText(const char* text) {
    std::string plain;
    // Going byte by byte does not harm the "…" in UTF-8, because no byte of a multi-byte character
    // equals '&'.
    for (const char* c = text; *c; ++c)
        if (*c != '&')
            plain += *c;
    return plain;
}

// Asked with Desktop, this accepts entries marked Both or Desktop: SaveHandout passes and CopyLink
// does not. Asked with Both, it would accept only the entries marked Both.
bool OfferedIn(const TCommandEntry& command, TCommandShells shell) {
    return command.Shells == TCommandShells::Both || command.Shells == shell;
}

// Zero doubles as the answer "not a basis entry", so a caller can test the result instead of
// listing the ids again.
int StateCountOfCommand(TCommandId id) {
    switch (id) {
    case TCommandId::BasisStates100: return 100;
    case TCommandId::BasisStates200: return 200;
    case TCommandId::BasisStates400: return 400;
    // A new basis size needs its own case above as well as its table row; without the case it
    // falls through to 0 and looks like any other command.
    default: return 0;
    }
}

// The entry supplies only the rule; the three flags are the caller's view of the moment, so the
// answer holds only until one of them changes.
bool CommandEnabled(const TCommandEntry& command, bool packetReady, bool stopped, bool canReplay) {
    // There is no default, which lets a compiler that checks enum switches point out a rule added
    // without a case.
    switch (command.Enabled) {
    case TCommandEnabled::Always: return true;
    case TCommandEnabled::WithPacket: return packetReady;
    // Both flags are needed: while the animation runs, or with no packet ready, the four step
    // commands are off.
    case TCommandEnabled::StoppedWithPacket: return packetReady && stopped;
    // packetReady is not consulted, so Replay can be offered at a moment when no packet is ready,
    // as long as one was played earlier.
    case TCommandEnabled::AfterAPacket: return canReplay;
    }
    // Reached only by a value outside the enumerators; such an entry counts as disabled.
    return false;
}

// These rows are plain text with no tie to the code that handles the mouse and keys, so a change
// there has to be repeated here by hand.
const std::vector<THelpRow>& FixedHelpRows() {
    // A local static is built on the first call, and only once even when threads race to it. Later
    // calls return the same rows.
    static const std::vector<THelpRow> rows = {
        {"Left drag in the drawing area", "Shape a packet"},
        {"Release the left button", "Play the packet"},
        {"Shift+left drag in the drawing area", "Shape a coherent packet"},
        {"Ctrl+left drag in the drawing area", "Kick a packet: the drag sets its speed"},
        {"Shift+Ctrl+left drag in the drawing area", "Kick a coherent packet: the drag sets its speed"},
        {"Right click, the Menu key or Shift+F10", "This menu"},
        {"Tab, Shift+Tab", "Move between the panel's controls and the drawing area"},
        {"Arrows in the drawing area", "Shape a packet: Left, Right its centre, Up, Down its height"},
        {"Alt+arrows, Page Up, Page Down in the drawing area", "Shape it in larger steps"},
        {"Shift+arrows in the drawing area", "Shape a coherent packet"},
        {"Ctrl+Left, Ctrl+Right in the drawing area", "Set the kick of a kicked packet"},
        {"Enter, Shift+Enter, Ctrl+Enter in the drawing area",
         "Play the packet, the coherent packet, the kicked packet"},
        {"Escape in the drawing area", "Abandon the packet being shaped"},
        {"Left, Right, Up, Down on a focused bar", "Move it one step"},
        {"Page Up, Page Down on a focused bar", "Move it a tenth of its range"},
        {"Home, End on a focused bar", "Move it to its ends"},
        {"Space on Stopped", "Hold or resume the animation"},
    };
    return rows;
}
