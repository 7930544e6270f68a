/*
 * Turns an exception caught by RunHandler into an error box, through a replaceable presenter when
 * one is set and a modal QMessageBox otherwise.
 */
#include "FaultReport.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <new>

namespace {

// Built on the first call and empty until SetFaultBoxPresenter fills it; ReportFault takes empty
// to mean the real box.
FaultBoxPresenter& Presenter() {
    static FaultBoxPresenter presenter;
    return presenter;
}

void ShowFaultBox(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace

QString FaultMessageText(const QString& text) {
    // The empty check comes first because back() needs a character. "Disk full" gains a stop;
    // "Failed!" doesn't, since '!' (0x21) sorts before '.' (0x2E).
    if (!text.isEmpty() && text.back() > QChar(u'.'))
        return text + u'.';
    return text;
}

void SetFaultBoxPresenter(FaultBoxPresenter presenter) { Presenter() = std::move(presenter); }

void ReportFault(QWidget* owner, const std::exception& fault) {
    // A drag that was cut short must not keep the pointer.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    const QString caption = QGuiApplication::applicationDisplayName();
    // The library's "std::bad_alloc" says nothing to the user.
    const QString text = dynamic_cast<const std::bad_alloc*>(&fault)
                             ? QStringLiteral("There is not enough memory for this.")
                             : FaultMessageText(QString::fromUtf8(fault.what()));
    if (Presenter())
        Presenter()(owner, caption, text);
    else
        ShowFaultBox(owner, caption, text);
}
