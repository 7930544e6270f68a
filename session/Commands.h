#pragma once

// Every menu entry and shortcut a user has, in one table: the desktop's
// context menu and the page's, both F1 lists and the keys are built from it,
// so the two editions offer the same commands under the same names and keys.
// An entry says what it does; each shell binds its id to its own handler.

#include "ViewOptions.h"

#include <string>
#include <vector>

enum class TCommandId {
    Analysis,
    Phasors,
    WignerFunction,
    LessonLayout,
    LargerText,
    SmallerText,
    NormalText,
    ViewDensity,
    ViewRealImaginary,
    ViewPhase,
    OverlayTimeReadout,
    OverlayMeanPosition,
    OverlayClassicalParticle,
    OverlayBrightPotential,
    OverlayHideDensity,
    OverlayFitHeight,
    OverlayAxes,
    OverlayEnergyLadder,
    StepForward,
    StepBack,
    StepForwardEighth,
    StepBackEighth,
    GoToTime,
    BackToRelease,
    Replay,
    ChooseEigenstate,
    ChooseSuperposition,
    ChooseLevels,
    KeepState,
    BasisStates100,
    BasisStates200,
    BasisStates400,
    ShapeWithKeys,
    MeasureEnergy,
    MeasurePosition,
    MeasureCopies,
    StopAtCollapse,
    SaveImage,
    SaveHandout,
    CopyImage,
    ExportData,
    CopyLink,
    SoundOfMotion,
    SoundOfDensity,
    SoundOfLevels,
    DescribeState,
    KeyboardShortcuts,
};

// Which editions have the entry: some need what only one of them has (a
// file dialog for handouts, a window layout; an address bar for links).
enum class TCommandShells { Both, Desktop, Page };

// When an entry can be chosen; the shells ask with what they know.
enum class TCommandEnabled { Always, WithPacket, StoppedWithPacket, AfterAPacket };

// How it shows its state: a plain action, one of a group of choices, or on/off.
enum class TCommandKind { Action, Choice, Toggle };

struct TCommandEntry {
    TCommandId Id;
    const char* Name;   // the id as a shell's own table names it: "step-forward"
    const char* Menu;   // the submenu that holds it on the desktop ("" for the menu itself);
                        // the page's heading is Group
    const char* Group;  // the heading it stands under: "View", "Time", "Export", ...
    const char* Text;   // as the menu and the F1 list write it
    const char* Key;    // "F2", "T", "Ctrl+S", "Shift+.", or "" for none
    TCommandShells Shells;
    TCommandEnabled Enabled;
    TCommandKind Kind;
};

// Every entry, in the menu's order.
const std::vector<TCommandEntry>& Commands();
const TCommandEntry& CommandOf(TCommandId id);
bool OfferedIn(const TCommandEntry& command, TCommandShells shell);  // shell: Desktop or Page

// The entry's key in that shell (Desktop or Page), or "": the browser keeps
// its own zoom keys, so the page's text sizes are in the menu only.
const char* KeyIn(const TCommandEntry& command, TCommandShells shell);

// The overlay mark an entry switches (its key is the mark's letter), or null.
const TOverlayMark* OverlayOfCommand(const TCommandEntry& command);
const TCommandEntry* CommandNamed(const std::string& name);

// The text without the desktop's access-letter mark: "Lesson Layout".
std::string PlainText(const char* text);

// The F1 list's rows that no entry carries, after the entries' keys: the
// pointer's drags and the controls' own keys.
struct THelpRow {
    const char* Keys;  // or the mouse action
    const char* What;
};
const std::vector<THelpRow>& FixedHelpRows();

// The basis entries' counts: BasisStates100 → 100, ...; 0 for any other entry.
int StateCountOfCommand(TCommandId id);

// `canReplay`: a state has been played since the start.
bool CommandEnabled(const TCommandEntry& command, bool packetReady, bool stopped, bool canReplay);
