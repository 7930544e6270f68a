#pragma once

// Sends a top-level window the window manager's polite close request
// (WM_DELETE_WINDOW), which a bare Xvfb has no window manager to send.
// Kept apart because Xlib's macros clash with C++ libraries' names.
bool AskWindowToClose(unsigned long window);
