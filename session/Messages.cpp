/*
 * Keeps the fixed messages as pairs of shell name and text in one constant table, which is read by
 * position for an enum value and searched for a name. Two further functions build a sentence
 * around a computed period or around a reason the caller passes in.
 */
#include "Messages.h"

#include "NumberText.h"
#include "OscillatorScales.h"

#include <array>
#include <utility>

namespace {

// The enum value is the row's index, so a new message needs its row at the same place as its
// enumerator. The assertion below compares the counts alone: two rows swapped would still compile
// and show each other's text.
constexpr std::array<std::pair<const char*, const char*>, 14> Table = {{
    {"no-time-to-go-to", "Draw a packet first: there is no time to go to."},
    {"no-image-to-save", "The drawing area has no size: there is no image to save."},
    {"no-image-to-copy", "The drawing area has no size: there is no image to copy."},
    {"no-state-to-export", "Draw a packet first: there is no state to export."},
    {"no-state-plays", "No state plays: draw a packet."},
    {"shaping-abandoned", "Shaping abandoned."},
    {"clipboard-refused", "The browser did not allow the picture on the clipboard: use Save Image instead."},
    {"no-packet-yet", "Draw a packet first."},
    {"picture-saved", "The picture is saved as zerthane.png."},
    {"picture-copied", "The picture is copied."},
    {"readouts-copied", "Readouts copied."},
    {"readouts-selected", "Readouts selected: press Ctrl+C to copy them."},
    {"link-copied", "Link copied:"},
    {"copy-this-link", "Copy this link:"},
}};
// One row a message, in the enum's order.
static_assert(Table.size() == static_cast<size_t>(TMessage::CopyThisLink) + 1);

}  // namespace

const char* MessageText(TMessage message) { return Table[static_cast<size_t>(message)].second; }

const char* MessageName(TMessage message) { return Table[static_cast<size_t>(message)].first; }

std::string MessageNamed(const std::string& name) {
    for (const auto& [known, text] : Table)
        if (name == known)
            return text;
    return {};
}

std::string PeriodNoteText(double mass, double springConstant) {
    return "One period T is " + GeneralText(ScalesOf(mass, springConstant).Period, 6) +
           " s at this mass and spring. A unit may follow the number: 2.5 s, 2 T.";
}

// One full stop at most is taken off, so "no such state." and "no such state" give the same
// sentence. An empty reason is tested first because back() needs a character.
std::string LinkRefusalText(const std::string& reason) {
    // A reason may end a sentence of its own: one full stop closes it.
    std::string said = reason;
    if (!said.empty() && said.back() == '.')
        said.pop_back();
    return "This link could not be opened: " + said + ". The default window is shown.";
}
