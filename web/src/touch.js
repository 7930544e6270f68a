// A finger or a pen on the drawing area: a drag draws (the page's own
// pointer handlers shape the packet), a long press that stays put drops the
// packet being shaped and opens the menu where the finger is, as a right
// click does. A second finger does nothing: it would start a second drag.
// The browser's own long-press menu never opens over the area.
"use strict";

const ZerthaneTouch = (() => {
  const HoldMs = 550;    // a press held this long without moving is a long press
  const StillPx = 10;    // a finger wanders this far and still holds

  // `abandonDrag()`: drops the packet being shaped, as Escape does.
  function install({ area, abandonDrag }) {
    let hold = null;     // { pointerId, x, y, timer } while a press may become a long press
    let fingerDown = false;
    let held = false;    // a long press opened the menu: the finger's lifting picks nothing in it

    function clear() {
      if (hold) clearTimeout(hold.timer);
      hold = null;
    }
    function openMenuAt(x, y) {
      area.dispatchEvent(new MouseEvent("contextmenu", {
        bubbles: true, cancelable: true, button: 2, clientX: x, clientY: y,
      }));
    }

    // Capturing on the area, so these run before the page's own handlers.
    area.addEventListener("pointerdown", (event) => {
      if (event.pointerType === "mouse") return;
      if (!event.isPrimary) {
        event.stopImmediatePropagation();
        return;
      }
      fingerDown = true;
      clear();
      const { pointerId, clientX: x, clientY: y } = event;
      hold = { pointerId, x, y, timer: setTimeout(() => {
        hold = null;
        abandonDrag();
        openMenuAt(x, y);
        held = true;
      }, HoldMs) };
    }, { capture: true });

    area.addEventListener("pointermove", (event) => {
      if (!hold || event.pointerId !== hold.pointerId) return;
      if (Math.hypot(event.clientX - hold.x, event.clientY - hold.y) > StillPx) clear();
    }, { capture: true });

    for (const type of ["pointerup", "pointercancel"])
      area.addEventListener(type, (event) => {
        if (event.pointerType === "mouse") return;
        if (!event.isPrimary) {
          event.stopImmediatePropagation();
          return;
        }
        clear();
        // The browser's own menu, or a click on the entry now under the
        // finger, may follow the finger's lifting.
        setTimeout(() => { fingerDown = false; held = false; }, 300);
      }, { capture: true });

    document.addEventListener("click", (event) => {
      if (!held) return;
      held = false;
      event.preventDefault();
      event.stopImmediatePropagation();
    }, { capture: true });

    // No gestures of the browser's own from a finger on the area: a quick
    // stroke would leave a fling behind it (though nothing scrolls), and the
    // next tap anywhere would only stop that fling instead of pressing a button.
    for (const type of ["touchstart", "touchmove"])
      area.addEventListener(type, (event) => event.preventDefault(), { passive: false });

    // The browser's long-press menu: ours opens from the timer instead.
    area.addEventListener("contextmenu", (event) => {
      if (!event.isTrusted) return;
      const byFinger = fingerDown || event.pointerType === "touch" || event.pointerType === "pen";
      if (!byFinger) return;
      event.preventDefault();
      event.stopImmediatePropagation();
    }, { capture: true });
  }

  return { install };
})();
