#pragma once

// What happens when a fault escapes one of the window's handlers: the handler
// is abandoned where the fault arose, any mouse capture is released, and the
// user sees the fault's text in an error box; the program goes on with
// whatever the handler had changed before.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// The fault's text as shown: a full stop is appended when the last character
// sorts after '.', so "Floating point overflow" reads "Floating point overflow.".
QString FaultMessageText(const QString& text);

// Releases the mouse capture and shows the error box (caption: the
// application's title, critical icon, OK) owned by `owner`.
void ReportFault(QWidget* owner, const std::exception& fault);

// Runs one handler body; a std::exception escaping it is reported.
template <class Body>
void RunHandler(QWidget* owner, Body&& body) {
    try {
        body();
    } catch (const std::exception& fault) {
        ReportFault(owner, fault);
    }
}

// Where the error box is shown; tests put a recorder here instead of a modal box.
using FaultBoxPresenter = std::function<void(QWidget* owner, const QString& caption, const QString& text)>;
void SetFaultBoxPresenter(FaultBoxPresenter presenter);  // empty: the real message box
