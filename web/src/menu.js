// The drawing area's context menu and the shortcuts of its entries, built
// from a table of entries: { group, text, key, run, enabled?, checked? (one
// of a group), toggle? (on or off) }. Right click, the Menu key or Shift+F10
// on the area opens it. A key with Ctrl or a function key works anywhere on
// the page, except those a focused control uses itself; a key that types a
// character works on the drawing area, and elsewhere with Alt. In the menu,
// the arrows, Home, End and an entry's first letter move. F1 lists the keys.
"use strict";

const ZerthaneMenu = (() => {
  // Keys a focused control uses itself, unless Ctrl is held with them.
  const ControlKeys = ["Home", "End", "PageUp", "PageDown", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", " "];

  // The symbols Shift makes of "." and "," on the keyboards that have them
  // there; other layouts give the key's own code.
  const Shifted = { ">": ".", "<": "," };
  const SymbolOfCode = { Period: ".", Comma: "," };

  // The key of an event in the entries' terms: "Ctrl+S", "E", "Home", ".",
  // "Shift+." (whatever symbol the layout makes of it).
  function keyOf(event) {
    const ctrl = event.ctrlKey || event.metaKey;
    if (!ctrl && (Shifted[event.key] || (event.shiftKey && SymbolOfCode[event.code])))
      return `Shift+${Shifted[event.key] ?? SymbolOfCode[event.code]}`;
    const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
    // Shift is part of a key only beside Ctrl: "E" and "e" are one key.
    return (ctrl ? "Ctrl+" : "") + (ctrl && event.shiftKey ? "Shift+" : "") + key;
  }

  // `menu`: the menu's element; `area`: the element it belongs to;
  // `fixedHelp`: the help's rows after the entries', [keys, what]; `isBusy()`: true while
  // the menu may not open (a drag is under way).
  function install({ menu, area, entries, fixedHelp, isBusy }) {
    let group = "";
    for (const entry of entries) {
      if (entry.group !== group) {
        if (group) menu.append(Object.assign(document.createElement("div"), { role: "separator" }));
        group = entry.group;
        const heading = Object.assign(document.createElement("div"), { className: "group", textContent: group });
        heading.setAttribute("aria-hidden", "true");
        menu.append(heading);
      }
      const item = document.createElement("button");
      item.type = "button";
      item.setAttribute("role", entry.checked ? "menuitemradio" : entry.toggle ? "menuitemcheckbox" : "menuitem");
      item.append(entry.text);
      if (entry.key) {
        // Shown beside the name for the eye; a screen reader says it after the
        // name, as the entry's description ("Analysis…", then "F2"), not run into it.
        const key = Object.assign(document.createElement("span"), { className: "key", textContent: entry.key });
        key.setAttribute("aria-hidden", "true");
        item.append(key);
        item.setAttribute("aria-keyshortcuts", entry.key.replace("Ctrl", "Control"));
        item.setAttribute("aria-description", entry.key);
      }
      item.addEventListener("click", () => {
        if (item.getAttribute("aria-disabled") === "true") return;
        hide();
        area.focus({ preventScroll: true });
        entry.run();
      });
      entry.item = item;
      menu.append(item);
    }
    const items = () => entries.map((entry) => entry.item);

    function show(x, y) {
      for (const entry of entries) {
        entry.item.setAttribute("aria-disabled", String(entry.enabled ? !entry.enabled() : false));
        const checked = entry.checked ?? entry.toggle;
        if (checked) entry.item.setAttribute("aria-checked", String(checked()));
      }
      menu.hidden = false;
      menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth))}px`;
      menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight))}px`;
      items()[0].focus();
    }
    function hide() {
      menu.hidden = true;
    }

    area.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      if (isBusy()) return;
      const rect = area.getBoundingClientRect();
      // The keyboard's menu opens over the middle of the area.
      const fromKeyboard = event.button !== 2 || (event.clientX === 0 && event.clientY === 0);
      if (fromKeyboard) show(rect.left + rect.width / 2, rect.top + rect.height / 2);
      else show(event.clientX, event.clientY);
    });
    menu.addEventListener("keydown", (event) => {
      const all = items();
      const index = all.indexOf(document.activeElement);
      if (event.key === "Escape" || event.key === "Tab") {
        hide();
        area.focus();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        const step = event.key === "ArrowDown" ? 1 : -1;
        all[(index + step + all.length) % all.length].focus();
      } else if (event.key === "Home" || event.key === "End") {
        all[event.key === "Home" ? 0 : all.length - 1].focus();
      } else if (event.key.length === 1 && /\p{L}/u.test(event.key) && !event.ctrlKey && !event.metaKey) {
        // A letter goes to the next entry it begins, as a desktop menu does.
        const letter = event.key.toLowerCase();
        const next = [...all.slice(index + 1), ...all.slice(0, index + 1)]
          .find((item) => item.textContent.trim().toLowerCase().startsWith(letter));
        if (next) next.focus();
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
    // Focus gone elsewhere (a screen reader's own move, a click in another window) closes it.
    menu.addEventListener("focusout", (event) => {
      if (!menu.hidden && !menu.contains(event.relatedTarget)) hide();
    });
    document.addEventListener("pointerdown", (event) => {
      if (!menu.contains(event.target)) hide();
    });

    document.addEventListener("keydown", (event) => {
      if (document.querySelector("dialog:modal") || menu.contains(event.target)) return;
      const modified = event.ctrlKey || event.metaKey;
      if (event.target instanceof HTMLInputElement && !modified && ControlKeys.includes(event.key)) return;
      // A key that types a character is a shortcut only on the drawing area,
      // so a focused control keeps its own letters; elsewhere Alt goes with it.
      const typed = event.key.length === 1 || Object.keys(Shifted).includes(event.key);
      if (typed && !modified && !event.altKey && event.target !== area) return;
      if (event.altKey && !typed) return;
      const entry = entries.find((candidate) => candidate.key && candidate.key === keyOf(event));
      if (!entry) return;
      event.preventDefault();
      hide();
      if (entry.enabled && !entry.enabled()) return;
      entry.run();
    });

    function showHelp() {
      // The desktop's order: the entries' keys, then the drags and the controls' keys.
      const rows = [...entries.filter((entry) => entry.key).map((entry) => [entry.key, entry.text]), ...fixedHelp];
      const body = document.getElementById("help-table").tBodies[0];
      body.replaceChildren(...rows.map(([keys, what]) => {
        const row = document.createElement("tr");
        for (const text of [keys, what]) row.append(Object.assign(document.createElement("td"), { textContent: text }));
        return row;
      }));
      document.getElementById("help-box").showModal();
    }

    return { hide, showHelp };
  }

  return { install };
})();
