#pragma once

// The lines a user is shown when an action cannot be done, and the few notes
// both editions give, in one place so the desktop and the page say them alike.

#include <string>

enum class TMessage {
    NoTimeToGoTo,      // Go to Time with nothing playing
    NoImageToSave,     // the drawing area has no pixels
    NoImageToCopy,
    NoStateToExport,   // Export Data with nothing playing
    NoStatePlays,      // nothing plays yet: the invitation to draw
    ShapingAbandoned,  // Escape while the keys shape a packet
    ClipboardRefused,  // a browser that keeps the picture off its clipboard
    NoPacketYet,       // what needs a packet, asked for without one
    PictureSaved,      // the page's downloads and clipboard, said once done
    PictureCopied,
    ReadoutsCopied,
    ReadoutsSelected,  // a clipboard the page may not write: the text selected to copy by hand
    LinkCopied,        // followed by the link
    CopyThisLink,      // followed by the link, where the clipboard refused it
};

// The message's text; `name` is a shell's own name for it: "no-time-to-go-to".
const char* MessageText(TMessage message);
const char* MessageName(TMessage message);
// The text of the message named `name`, or "" for none.
std::string MessageNamed(const std::string& name);

// Go to Time's note: "One period T is 6.28319 s at this mass and spring. A
// unit may follow the number: 2.5 s, 2 T."
std::string PeriodNoteText(double mass, double springConstant);

// A link, or a command line's request, that could not be opened, with the
// reason the request gave: the default window is shown instead.
std::string LinkRefusalText(const std::string& reason);
